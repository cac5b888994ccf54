/*
 * Carries out the file commands on the programming document. Each command checks that the mode
 * allows it, and where a question is asked, an AskedCommand taken beforehand decides afterwards
 * whether the command still goes ahead. Opening runs chooseFile and then openDataFile, which reads
 * through readDataFile, decodes into a copy of the shown state and replaces the document. Saving
 * runs chooseSavePath and DataFile::write, then marks the document saved, records the recent file
 * and emits fileSaved. Failures are told through the prompts.
 */
#include "app/filecommands.h"

#include "app/askedcommand.h"
#include "app/statusbarnotice.h"
#include "app/windowprompts.h"
#include "document/programmingdocument.h"
#include "image/codec.h"
#include "rules/channelrules.h"
#include "storage/backups.h"
#include "storage/datafile.h"
#include "storage/inputfile.h"
#include "storage/recentfiles.h"
#include "widgets/accessibility.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

FileCommands::FileCommands(ProgrammingDocument &document, WindowPrompts &prompts, QMainWindow *window,
                           const QString &recentStore)
    : QObject(window)
    , m_document(document)
    , m_prompts(prompts)
    , m_window(window)
    , m_recentFiles(std::make_unique<RecentFiles>(recentStore))
{}

FileCommands::~FileCommands() = default;

void FileCommands::newProgramming()
{
    if (!m_document.allows(Command::NewProgramming))
        return;
    // Taken before the question so that stillStands can judge afterwards whether the command
    // should still go ahead.
    const AskedCommand asked(m_document, Command::NewProgramming);
    const MessageStyle style {MessageButtons::OkCancel, MessageIcon::Exclamation, 1};
    if (m_prompts.ask(Messages::ClearAll, style, &Messages::ClearAllTitle) == MessageAnswer::Cancel
        || !asked.stillStands(m_prompts))
        return;
    m_document.edit(Command::NewProgramming, ChannelRules::clearAllChannels);
}

void FileCommands::openFile(DataFileDialog::Kind kind)
{
    if (!m_document.allows(Command::Open))
        return;
    const AskedCommand asked(m_document, Command::Open);
    // Unsaved changes are settled before the file dialog, so a Cancel there shows no dialog.
    if (!settleUnsavedChanges())
        return;
    const QString path = m_prompts.desktop().chooseFile(m_window, kind);
    // An empty path means the dialog was given up.
    if (!path.isEmpty() && asked.stillStands(m_prompts))
        openDataFile(path);
}

std::optional<RadioImage> FileCommands::readDataFile(const QString &path)
{
    // A pipe or a device would keep the window waiting for ever: only files are opened.
    if (const auto kind = InputFile::kindOf(path);
        kind != InputFile::Kind::Regular && kind != InputFile::Kind::Missing) {
        m_prompts.tellError(Messages::NotRegularFile, path);
        return std::nullopt;
    }
    const DataFile::ReadResult file = DataFile::read(path);
    if (file.status == DataFile::ReadStatus::CannotOpen) {
        m_prompts.tellError(Messages::CannotOpen, path + "\n" + file.error);
        return std::nullopt;
    }
    if (file.status == DataFile::ReadStatus::TooShort) {
        m_prompts.tellError(Messages::FileTooShort, path);
        return std::nullopt;
    }
    if (file.status == DataFile::ReadStatus::NotDataFile) {
        // A wrong file type is told as a failure without the path, unlike the other errors.
        m_prompts.tellFailure(Messages::WrongFileType, m_prompts.text(Messages::WrongFileType), {});
        return std::nullopt;
    }
    return file.image;
}

void FileCommands::openRecentFile(const QString &path)
{
    if (!m_document.allows(Command::Open))
        return;
    // An entry whose file is gone is dropped from the list before the user is told, so it is not
    // offered again.
    if (!QFileInfo::exists(path)) {
        m_recentFiles->remove(path);
        m_prompts.tell(m_prompts.text(Messages::RecentFileMissing) + path,
                       {MessageButtons::Ok, MessageIcon::Information});
        return;
    }
    // Asks about unsaved changes as Open does, but needs no file dialog.
    openAfterAsking(path);
}

void FileCommands::openDroppedFile(const QString &path)
{
    if (m_document.allows(Command::Open))
        openAfterAsking(path);
}

void FileCommands::openAfterAsking(const QString &path)
{
    const AskedCommand asked(m_document, Command::Open);
    if (settleUnsavedChanges() && asked.stillStands(m_prompts))
        openDataFile(path);
}

bool FileCommands::openDataFile(const QString &path)
{
    if (!m_document.allows(Command::Open))
        return false;
    const std::optional<RadioImage> image = readDataFile(path);
    if (!image)
        return false;
    // Decoding keeps a value whose byte is out of range: it starts from what is shown.
    EditorState opened = m_document.state();
    decodeImage(*image, opened);
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The absolute path is what the document and the recent files keep, so one file reached
    // through different relative names is a single entry.
    m_document.replace(Command::Open, opened, absolute);
    m_recentFiles->add(absolute);
    return true;
}

bool FileCommands::saveFile()
{
    // Save always asks for a name; nothing here saves straight to the current file.
    return m_document.allows(Command::Save) && saveImage(m_document.image());
}

// What is saved is what was shown when Save was chosen, even when a read completes while the
// file is being chosen.
bool FileCommands::saveImage(const RadioImage &image)
{
    const QString path = chooseSavePath(m_window, m_prompts, DataFileDialog::Kind::Save);
    if (path.isEmpty())
        return false;
    // A failed write leaves the document's saved state and the recent files untouched.
    if (const Written written = DataFile::write(path, image); !written) {
        m_prompts.tellError(Messages::CannotSave, *written.failure);
        return false;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_document.markSaved(absolute, image);
    m_recentFiles->add(absolute);
    Notice::of(m_window).say(m_prompts.text(Messages::SavedAs).arg(QFileInfo(absolute).fileName()));
    // Carries the image actually written, which a comparison against that file can take as its new
    // other side.
    emit fileSaved(absolute, image);
    return true;
}

bool FileCommands::settleUnsavedChanges()
{
    if (!m_document.hasUnsavedChanges())
        return true;
    // Taken before the question, so a Yes saves the programming the user was asked about even if
    // it changes while the box is open.
    const RadioImage asked = m_document.image();
    const MessageAnswer answer =
        m_prompts.ask(Messages::UnsavedChanges, {MessageButtons::YesNoCancel, MessageIcon::Exclamation});
    // A withdrawn question stops the command as Cancel does.
    if (answer == MessageAnswer::Cancel || answer == MessageAnswer::Withdrawn)
        return false;
    // No goes on without saving; Yes goes on only when the save succeeds, so giving up the save
    // dialog also stops the command.
    return answer == MessageAnswer::No || saveImage(asked);
}

// The recent files' paths, as they are: never translated, an ampersand no shortcut.
void FileCommands::showRecentFiles(QMenu *menu)
{
    menu->clear();
    for (const QString &path : m_recentFiles->paths()) {
        // Doubling each "&" keeps it literal in the menu, so "a&b.DAT" shows as written rather
        // than marking a shortcut.
        QAction *action = menu->addAction(QString(path).replace(u'&', QStringLiteral("&&")));
        // The path is captured by value, so each action opens the path it was made for.
        connect(action, &QAction::triggered, this, [this, path] { openRecentFile(path); });
    }
}

void FileCommands::keepBackup()
{
    const Backups::Result backup = Backups::keep(m_document.image(), m_document.state().currentBand);
    // A backup that was kept says nothing.
    if (!backup.failure)
        return;
    showStatusBarNotice(
        m_window,
        m_prompts.text(Messages::BackupFailed) + FileWording::reasonText(*backup.failure, m_prompts.wording()), 20000);
}

QString chooseSavePath(QWidget *parent, WindowPrompts &prompts, DataFileDialog::Kind kind)
{
    // Loops until a name is accepted: No to the overwrite question opens the dialog again, while
    // giving up the dialog returns empty.
    for (;;) {
        QString path = prompts.desktop().chooseFile(parent, kind);
        if (path.isEmpty())
            return {};
        // For Save, "radio" becomes "radio.DAT", while "radio.dat" or "a.txt" keep their own
        // extension.
        if (QFileInfo(path).suffix().isEmpty())
            path += u'.' + DataFileDialog::defaultSuffix(kind); // so that the opening dialog shows it
        const MessageStyle overwrite {MessageButtons::YesNo, MessageIcon::Question};
        // The overwrite question is asked about the path with the extension added, which is the
        // file that gets written.
        if (QFileInfo::exists(path) && prompts.ask(Messages::Overwrite, overwrite) == MessageAnswer::No)
            continue;
        return path;
    }
}
