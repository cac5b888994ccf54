#include "dialogs/datafiledialog.h"

#include "storage/backups.h"
#include "widgets/onscreen.h"
#include "wording/messages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>
#include <algorithm>

namespace DataFileDialog {

namespace {

// The columns of the file list's detail view.
enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

// The locale's short date and time. Taiwan's is "yyyy/M/d Bh:mm", whose day period "B" (morning,
// afternoon) this toolkit does not know and prints as a letter: its "AP" says the same.
QString shortDateTime(const QLocale &locale, const QDateTime &time)
{
    return locale.toString(time, locale.dateTimeFormat(QLocale::ShortFormat).replace(u'B', QStringLiteral("AP")));
}

// The file list in the program's language. The file system model writes sizes and dates in the
// system's locale: they are written again in the dialog's, which follows the language. It names
// the types of files in the default locale, the language's too, but "Folder" in a context that
// Qt 6.4's translations lack: the file dialog's own "Folder" is translated.
class FileListInLocale : public QIdentityProxyModel
{
public:
    explicit FileListInLocale(const QLocale &locale) : m_locale(locale) {}

    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant shown = QIdentityProxyModel::data(index, role);
        if (role != Qt::DisplayRole || shown.toString().isEmpty()) // a folder's size, a file not yet read
            return shown;
        const auto *files = static_cast<const QFileSystemModel *>(sourceModel());
        const QModelIndex file = mapToSource(index);
        switch (index.column()) {
        case SizeColumn: return m_locale.formattedDataSize(files->size(file));
        case TypeColumn: return files->isDir(file) ? QCoreApplication::translate("QFileDialog", "Folder") : shown;
        case DateColumn: return shortDateTime(m_locale, files->lastModified(file));
        default: return shown;
        }
    }

private:
    QLocale m_locale;
};

// Fits the detail view's columns, which the toolkit sizes for sample texts in English, to what
// they show: when the dialog opens, and each time the model has read a folder (it reads in a
// thread of its own, so a folder's files may arrive after the dialog has opened). An open dialog
// too narrow for them grows, as far as its screen has room.
class ColumnFitter : public QObject
{
public:
    ColumnFitter(QFileDialog *dialog, QTreeView *view, QFileSystemModel *files)
        : QObject(dialog)
        , m_dialog(dialog)
        , m_view(view)
    {
        dialog->installEventFilter(this);
        connect(files, &QFileSystemModel::directoryLoaded, this, &ColumnFitter::fit);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        for (int column = 0; column < m_view->header()->count(); ++column)
            m_view->resizeColumnToContents(column);
        const int missing = m_view->header()->length() - m_view->viewport()->width();
        if (missing > 0 && m_dialog->isVisible()) {
            m_dialog->resize(std::min(m_dialog->width() + missing, roomOnScreen(m_dialog).width()), m_dialog->height());
            keepOnScreen(m_dialog);
        }
    }

    QFileDialog *m_dialog;
    QTreeView *m_view;
};

// The toolkit's dialog shows its file list in the program's language.
void showFilesInLocale(QFileDialog *dialog)
{
    auto *files = dialog->findChild<QFileSystemModel *>();
    auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!files || !view) // another toolkit version's dialog: left as it is
        return;
    dialog->setProxyModel(new FileListInLocale(dialog->locale()));
    new ColumnFitter(dialog, view, files);
}

} // namespace

QString defaultSuffix(Kind kind)
{
    switch (kind) {
    case Kind::ImportCsv:
    case Kind::ExportCsv: return QStringLiteral("csv");
    case Kind::ExportPdf: return QStringLiteral("pdf");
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
    showFilesInLocale(dialog);
    if (kind == Kind::OpenBackup && QDir().mkpath(Backups::folder())) // before the first read, too
        dialog->setDirectory(Backups::folder());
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
    QFileDialog *dialog = create(parent, kind);
    QString name;
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        name = dialog->selectedFiles().constFirst();
    delete dialog;
    return name;
}

} // namespace DataFileDialog
