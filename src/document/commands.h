#pragma once

#include <QString>

// Every command that reads, changes, replaces or sends the programming being edited, and the
// modes of the window that decide which of them may run. One table (commands.cpp) holds the
// answer for each pair; the window greys what it refuses and the owner of the programming
// refuses it again, so that no key, menu, toolbar button or dialog gets past it.
enum class Command {
    EditChannel,    // a cell typed or picked in the channel grid
    ChangeBand,     // the band selector, with the channels it clears
    ChangeSetting,  // one of the six function settings
    NewProgramming, // File > New: the channels emptied
    ImportCsv,
    ConfirmDialog, // OK of a feature dialog
    Undo,
    Redo,
    Open,     // File > Open, Open Backup, a recent or dropped file, a file named at start
    Read,     // starting a read from the radio
    TakeRead, // what a completed read brought, as its session ends
    Write,
    Save,
    ExportCsv,
    ExportPdf,
    Print,
    ShowDialog,   // the feature dialogs of the Programming menu
    CompareRadio, // the programming against what the radio holds, read for the comparison only
    CompareFile,  // the programming against a data file
    ChoosePort,
    SwitchLanguage,
    ToggleLock,
    Quit,         // closing the window; while a session runs the window offers to abort it first
    AbortSession, // cutting a running session off, to quit
    UnlockDebug,  // the debug mode's gestures: what a write sends holds still while one runs
    RelockDebug,
    Toolbar, // the toolbar's buttons, held as a whole during a session and its result
    // The channel table as a list: the selected channels copied (which changes nothing), cut,
    // pasted over, cleared, empty channels inserted, channels removed with those below moving
    // up, moved by one or dragged, sorted by a column; the list tools: the gaps closed, a
    // column's value filled down the selection, the TX frequency set as an offset from RX.
    CopyChannels,
    CutChannels,
    PasteChannels,
    ClearChannels,
    InsertChannel,
    RemoveChannels,
    MoveChannels,
    SortChannels,
    CloseGaps,
    FillDown,
    SetTxOffset,
    // Programming several radios, on the window's own cables or others: while the job runs the
    // programming is held as during a session.
    ProgramFleet,
};

// Where a programming session stands: none; running; or ended, its result still shown while
// the commands are held back for a moment.
enum class SessionPhase { Idle, Running, Held };

struct EditingMode
{
    SessionPhase session = SessionPhase::Idle;
    bool locked = false; // the editing lock of the Settings menu

    friend bool operator==(const EditingMode &, const EditingMode &) = default;
};

// What a command does to the file that the title and the channel sheet name.
enum class FileTie {
    Keeps,  // what is shown still came from that file
    Clears, // what is shown no longer came from a file (New, Import CSV, a read)
    Sets,   // Open and Save name their file
};

namespace Commands {

inline constexpr Command All[] = {
    Command::EditChannel,    Command::ChangeBand,    Command::ChangeSetting, Command::NewProgramming,
    Command::ImportCsv,      Command::ConfirmDialog, Command::Undo,          Command::Redo,
    Command::Open,           Command::Read,          Command::TakeRead,      Command::Write,
    Command::Save,           Command::ExportCsv,     Command::ExportPdf,     Command::Print,
    Command::ShowDialog,     Command::CompareRadio,  Command::CompareFile,   Command::ChoosePort,
    Command::SwitchLanguage, Command::ToggleLock,    Command::Quit,          Command::AbortSession,
    Command::UnlockDebug,    Command::RelockDebug,   Command::Toolbar,       Command::CopyChannels,
    Command::CutChannels,    Command::PasteChannels, Command::ClearChannels, Command::InsertChannel,
    Command::RemoveChannels, Command::MoveChannels,  Command::SortChannels,  Command::CloseGaps,
    Command::FillDown,       Command::SetTxOffset,   Command::ProgramFleet};

bool allowed(Command command, EditingMode mode);
FileTie fileTie(Command command);
// The command's name, for messages of tests and logs.
QString name(Command command);

} // namespace Commands
