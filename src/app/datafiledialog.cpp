/*
 * Builds and runs the file dialogs for data, CSV and PDF files, with the name filter, default
 * extension, starting folder and open or save mode chosen by kind. choose goes through a
 * replaceable chooser when one is set, skipping the dialog entirely; otherwise it creates, runs
 * and deletes a dialog.
 */
#include "app/datafiledialog.h"

#include "i18n/messages.h"
#include "storage/backups.h"

#include <QDir>
#include <QFileDialog>

namespace DataFileDialog {

namespace {
Chooser &chooser()
{
    // Created on first use and kept for the program's life; while it is empty, choose shows the
    // real dialog.
    static Chooser instance;
    return instance;
}
} // namespace

void setChooser(Chooser c)
{
    chooser() = std::move(c);
}

QString defaultSuffix(Kind kind)
{
    switch (kind) {
    case Kind::ImportCsv:
    case Kind::ExportCsv: return QStringLiteral("csv");
    case Kind::ExportPdf: return QStringLiteral("pdf");
    // Every other kind, including Open, Save and OpenBackup, uses the data file extension.
    default: return QStringLiteral("DAT");
    }
}

QFileDialog *create(QWidget *parent, Kind kind)
{
    auto *dialog = new QFileDialog(parent);
    const QString suffix = defaultSuffix(kind);
    // Matched without regard to case.
    dialog->setNameFilter(suffix == u"DAT" ? QStringLiteral("%1(*.DAT)").arg(QLatin1StringView(ProgramName))
                                           : QStringLiteral("%1(*.%2)").arg(suffix.toUpper(), suffix));
    dialog->setOption(QFileDialog::DontConfirmOverwrite); // the commands ask themselves
    // The toolkit's own dialog matches the filter without regard to case; a desktop's may not.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // mkpath also succeeds when the folder already exists; when it cannot be made, the dialog
    // opens in its default folder.
    if (kind == Kind::OpenBackup && QDir().mkpath(Backups::folder())) // before the first read, too
        dialog->setDirectory(Backups::folder());
    // Only these three kinds pick an existing file; every other kind may name a new one.
    if (kind == Kind::Open || kind == Kind::ImportCsv || kind == Kind::OpenBackup) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
    }
    return dialog;
}

QString choose(QWidget *parent, Kind kind)
{
    if (chooser())
        return chooser()(kind);
    QFileDialog *dialog = create(parent, kind);
    QString name;
    // A rejected dialog, or one with nothing selected, returns an empty name.
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        name = dialog->selectedFiles().constFirst();
    delete dialog;
    return name;
}

} // namespace DataFileDialog
