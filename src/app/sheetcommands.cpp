/*
 * Carries the programming out to other files and back: a CSV import that replaces the whole editor
 * state in one edit, a CSV export, and a channel sheet exported as PDF or printed. Each export
 * builds its table or sheet from the document's state before any dialog opens. Outcomes and
 * failures are told through WindowPrompts in the current language.
 */
#include "app/sheetcommands.h"

#include "app/askedcommand.h"
#include "app/filecommands.h"
#include "app/functionsettingspanel.h"
#include "app/windowprompts.h"
#include "document/programmingdocument.h"
#include "i18n/captions.h"
#include "i18n/celltexts.h"
#include "interchange/csvchanneltable.h"
#include "rules/bands.h"
#include "rules/settingsrules.h"
#include "storage/inputfile.h"
#include "storage/wholefile.h"
#include "wording/csvwording.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>

SheetCommands::SheetCommands(ProgrammingDocument &document, WindowPrompts &prompts, QWidget *window)
    : QObject(window)
    , m_document(document)
    , m_prompts(prompts)
    , m_window(window)
{}

// Replaces the channels with those of a CSV file, in one step, as an edit: the band and the
// settings stay, and the change counts as unsaved. The report says what was skipped.
void SheetCommands::importCsv()
{
    if (!m_document.allows(Command::ImportCsv))
        return;
    // The command is taken as asked now; after the file dialog closes, stillStands decides whether
    // it may still go on.
    const AskedCommand asked(m_document, Command::ImportCsv);
    const QString path = m_prompts.desktop().chooseFile(m_window, DataFileDialog::Kind::ImportCsv);
    if (path.isEmpty() || !asked.stillStands(m_prompts))
        return;
    // A missing file passes on to read, so that its failure is told with the reader's own error
    // text; any other kind than a regular file is refused here.
    if (const auto kind = InputFile::kindOf(path);
        kind != InputFile::Kind::Regular && kind != InputFile::Kind::Missing) {
        m_prompts.tellError(Messages::NotRegularFile, path);
        return;
    }
    const InputFile::Contents contents = InputFile::read(path);
    // Too large a file is told by its name alone, as a critical message.
    if (contents.status == InputFile::Contents::Status::TooLarge) {
        m_prompts.tell(m_prompts.text(Messages::InputTooLarge).arg(QFileInfo(path).fileName()),
                       {MessageButtons::Ok, MessageIcon::Critical});
        return;
    }
    if (contents.status != InputFile::Contents::Status::Ok) {
        m_prompts.tellError(Messages::CannotOpen, path + "\n" + contents.error);
        return;
    }
    // Without a usable state the programming is left untouched; otherwise the state as a whole,
    // band and settings included as importTable returns them, replaces the current one in one
    // edit.
    const CsvChannelTable::Import import = CsvChannelTable::importTable(contents.bytes, m_document.state(), false);
    if (import.state)
        m_document.edit(Command::ImportCsv, [&](EditorState &state) { state = *import.state; });
    // No state gives Critical, everything imported gives Information, and some rows skipped gives
    // Exclamation.
    const MessageIcon icon = !import.state ? MessageIcon::Critical
        : import.skipped.isEmpty()         ? MessageIcon::Information
                                           : MessageIcon::Exclamation;
    // The language is captured by value, so the report is worded in the language in force when it
    // is built.
    const LanguageMode mode = m_prompts.language();
    m_prompts.tell(
        CsvWording::reportText(import, QFileInfo(path).fileName(), [mode](const Message &m) { return m.text(mode); }),
        {MessageButtons::Ok, icon});
}

void SheetCommands::exportCsv()
{
    // Built before the dialog, so the file holds the programming as it stood when Export was
    // chosen.
    const CsvChannelTable::Export table = CsvChannelTable::exportTable(m_document.state());
    const QString path = chooseSavePath(m_window, m_prompts, DataFileDialog::Kind::ExportCsv);
    if (path.isEmpty())
        return;
    if (const Written written = WholeFile::write(path, table.text.toUtf8()); !written) {
        m_prompts.tellError(Messages::CannotSave, *written.failure);
        return;
    }
    // The warning comes only after a successful write; channels 3 and 17 left out would be told as
    // "3, 17" after the message text.
    QStringList leftOut;
    for (int channel : table.leftOut)
        leftOut << QString::number(channel);
    if (!leftOut.isEmpty())
        m_prompts.tell(m_prompts.text(Messages::CsvChannelsLeftOut) + leftOut.join(QStringLiteral(", ")),
                       {MessageButtons::Ok, MessageIcon::Exclamation});
}

ChannelSheet SheetCommands::sheet() const
{
    return sheetOf(m_document.state(), m_document.filePath());
}

ChannelSheet SheetCommands::sheetOf(const EditorState &state, const QString &file) const
{
    // Every caption is looked up by key in the language in force, so the sheet matches what the
    // window shows.
    const LanguageMode mode = m_prompts.language();
    auto caption = [mode](const QString &key) { return captionText(key, mode); };
    ChannelSheet sheet;
    sheet.title = caption(QStringLiteral("Form1.title"));
    sheet.facts = {
        {caption(QStringLiteral("Sheet.file")), file.isEmpty() ? caption(QStringLiteral("Sheet.nofile")) : file},
        {caption(QStringLiteral("Label3")), Bands::items().value(state.currentBand)},
        {caption(QStringLiteral("Sheet.date")),
         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))}};
    // Headers run over columns 0 to Scan; the cells below start at RxFrequency, and row 1 is
    // stored at rows[0].
    for (int column = 0; column <= EditorState::Scan; ++column)
        sheet.header << caption(QStringLiteral("Grid1.header[%1]").arg(column));
    const CellTexts texts = CellTexts::forLanguage(mode);
    for (int row = 1; row <= ChannelCount; ++row)
        for (int column = EditorState::RxFrequency; column <= EditorState::Scan; ++column)
            sheet.rows[row - 1] << cellText(state, row, column, texts);
    sheet.settingsTitle = FunctionSettingsPanel::titleIn(mode);
    for (const auto &[label, value] : FunctionSettingsPanel::settingsOf(state, mode))
        sheet.settings << ChannelSheet::Row {label, value};
    sheet.keysTitle = caption(QStringLiteral("Form6.title"));
    // Each of the two programmable keys is named as in its combo box, through the index
    // keyFunctionShown gives for its stored function.
    const std::pair<const char *, int> keys[] = {{"PF1", state.keyFunction1}, {"PF2", state.keyFunction2}};
    for (const auto &[key, function] : keys)
        sheet.keys << ChannelSheet::Row {
            QString::fromLatin1(key),
            caption(QStringLiteral("Form6.Combo1[%1]").arg(SettingsRules::keyFunctionShown(function)))};
    sheet.textsTitle = caption(QStringLiteral("Form7.title"));
    sheet.texts = {state.embeddedTexts[0], state.embeddedTexts[1]};
    return sheet;
}

void SheetCommands::exportPdf()
{
    // The sheet is taken before the dialog opens; the document made from it is deleted when the
    // method returns.
    const ChannelSheet shown = sheet();
    const QString path = chooseSavePath(m_window, m_prompts, DataFileDialog::Kind::ExportPdf);
    if (path.isEmpty())
        return;
    const std::unique_ptr<QTextDocument> document(shown.document());
    if (const Written written = writePdf(*document, path); !written)
        m_prompts.tellError(Messages::CannotSave, *written.failure);
}

namespace {

// What Print to File proposes: the data file's name with ".pdf", beside it, or for a programming
// from no file the program's name in the home folder. (Left to itself, the print dialog makes a
// name of the document's, the window title, which holds the file's path.)
QString proposedPdfPath(const QString &dataFile)
{
    // completeBaseName keeps everything before the last dot, so "a.b.dat" becomes "a.b.pdf" in the
    // same folder.
    if (dataFile.isEmpty())
        return QDir::home().filePath(QLatin1StringView(ProgramName) + QStringLiteral(".pdf"));
    const QFileInfo file(dataFile);
    return file.dir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
}

} // namespace

void SheetCommands::print()
{
    const ChannelSheet shown = sheet();
    QPrinter printer(QPrinter::HighResolution);
    // The window title serves only as the job's name; the file name proposed comes from
    // proposedPdfPath.
    printer.setDocName(m_window->windowTitle());
    printer.setOutputFileName(proposedPdfPath(m_document.filePath()));
    // A name ending in ".pdf" chose the PDF writer: the system's printer stays the first choice,
    // and the dialog drops the name when a printer is chosen.
    printer.setOutputFormat(QPrinter::NativeFormat);
    // Nothing is printed when the printer dialog is cancelled.
    if (!m_prompts.desktop().choosePrinter(m_window, printer))
        return;
    const std::unique_ptr<QTextDocument> document(shown.document());
    document->print(&printer);
}
