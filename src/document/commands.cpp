#include "document/commands.h"

#include <array>

namespace {

// The modes in the table's column order: idle, a session running, its result held; then the
// same three under the editing lock.
constexpr int modeColumn(EditingMode mode)
{
    return int(mode.session) + (mode.locked ? 3 : 0);
}

struct Row
{
    Command command;
    std::array<bool, 6> allowed;
    FileTie file;
};

constexpr bool Y = true;
constexpr bool n = false;

// A session refuses what it would overwrite or miss: the channels, the band and the settings
// while it runs, the commands that replace or send the programming until its result has been
// shown. What only reads the programming (Save, the exports, Print) stays: it acts on the
// programming as it stood when it was chosen. The lock refuses everything that edits the
// programming; what replaces it whole (Open, Read) or changes no byte of it stays.
// clang-format off
constexpr Row Table[] = {
    //                             idle running held | locked: idle running held
    {Command::EditChannel,        {Y,   n,      Y,              n,   n,      n}, FileTie::Keeps},
    {Command::ChangeBand,         {Y,   n,      Y,              n,   n,      n}, FileTie::Keeps},
    {Command::ChangeSetting,      {Y,   n,      Y,              n,   n,      n}, FileTie::Keeps},
    {Command::NewProgramming,     {Y,   n,      n,              n,   n,      n}, FileTie::Clears},
    {Command::ImportCsv,          {Y,   n,      n,              n,   n,      n}, FileTie::Clears},
    {Command::ConfirmDialog,      {Y,   n,      Y,              n,   n,      n}, FileTie::Keeps},
    {Command::Undo,               {Y,   n,      Y,              n,   n,      n}, FileTie::Keeps},
    {Command::Redo,               {Y,   n,      Y,              n,   n,      n}, FileTie::Keeps},
    {Command::Open,               {Y,   n,      n,              Y,   n,      n}, FileTie::Sets},
    {Command::Read,               {Y,   n,      n,              Y,   n,      n}, FileTie::Keeps},
    {Command::TakeRead,           {n,   n,      Y,              n,   n,      Y}, FileTie::Clears},
    {Command::Write,              {Y,   n,      n,              Y,   n,      n}, FileTie::Keeps},
    {Command::Save,               {Y,   Y,      Y,              Y,   Y,      Y}, FileTie::Sets},
    {Command::ExportCsv,          {Y,   Y,      Y,              Y,   Y,      Y}, FileTie::Keeps},
    {Command::ExportPdf,          {Y,   Y,      Y,              Y,   Y,      Y}, FileTie::Keeps},
    {Command::Print,              {Y,   Y,      Y,              Y,   Y,      Y}, FileTie::Keeps},
    {Command::ShowDialog,         {Y,   n,      n,              Y,   n,      n}, FileTie::Keeps},
    {Command::CompareRadio,       {Y,   n,      n,              Y,   n,      n}, FileTie::Keeps},
    {Command::CompareFile,        {Y,   Y,      Y,              Y,   Y,      Y}, FileTie::Keeps},
    {Command::ChoosePort,         {Y,   n,      n,              Y,   n,      n}, FileTie::Keeps},
    {Command::SwitchLanguage,     {Y,   Y,      Y,              Y,   Y,      Y}, FileTie::Keeps},
    {Command::ToggleLock,         {Y,   Y,      Y,              Y,   Y,      Y}, FileTie::Keeps},
    {Command::Quit,               {Y,   n,      Y,              Y,   n,      Y}, FileTie::Keeps},
    {Command::AbortSession,       {n,   Y,      n,              n,   Y,      n}, FileTie::Keeps},
    {Command::UnlockDebug,        {Y,   n,      Y,              Y,   n,      Y}, FileTie::Keeps},
    {Command::RelockDebug,        {Y,   n,      Y,              Y,   n,      Y}, FileTie::Keeps},
    {Command::Toolbar,            {Y,   n,      n,              Y,   n,      n}, FileTie::Keeps},
    {Command::CopyChannels,       {Y,   Y,      Y,              Y,   Y,      Y}, FileTie::Keeps},
    {Command::CutChannels,        {Y,   n,      Y,              n,   n,      n}, FileTie::Keeps},
    {Command::PasteChannels,      {Y,   n,      Y,              n,   n,      n}, FileTie::Keeps},
    {Command::ClearChannels,      {Y,   n,      Y,              n,   n,      n}, FileTie::Keeps},
    {Command::InsertChannel,      {Y,   n,      Y,              n,   n,      n}, FileTie::Keeps},
    {Command::RemoveChannels,     {Y,   n,      Y,              n,   n,      n}, FileTie::Keeps},
    {Command::MoveChannels,       {Y,   n,      Y,              n,   n,      n}, FileTie::Keeps},
    {Command::SortChannels,       {Y,   n,      Y,              n,   n,      n}, FileTie::Keeps},
    {Command::CloseGaps,          {Y,   n,      Y,              n,   n,      n}, FileTie::Keeps},
    {Command::FillDown,           {Y,   n,      Y,              n,   n,      n}, FileTie::Keeps},
    {Command::SetTxOffset,        {Y,   n,      Y,              n,   n,      n}, FileTie::Keeps},
    {Command::ProgramFleet,       {Y,   n,      n,              Y,   n,      n}, FileTie::Keeps},
};
// clang-format on

static_assert(std::size(Table) == std::size(Commands::All), "a row for every command");

constexpr const Row &rowOf(Command command)
{
    for (const Row &row : Table)
        if (row.command == command)
            return row;
    return Table[0]; // not reached: every command has its row
}

} // namespace

namespace Commands {

bool allowed(Command command, EditingMode mode)
{
    return rowOf(command).allowed.at(modeColumn(mode));
}

FileTie fileTie(Command command)
{
    return rowOf(command).file;
}

QString name(Command command)
{
    static const char *const names[] = {
        "EditChannel",   "ChangeBand",    "ChangeSetting",  "NewProgramming", "ImportCsv",    "ConfirmDialog",
        "Undo",          "Redo",          "Open",           "Read",           "TakeRead",     "Write",
        "Save",          "ExportCsv",     "ExportPdf",      "Print",          "ShowDialog",   "CompareRadio",
        "CompareFile",   "ChoosePort",    "SwitchLanguage", "ToggleLock",     "Quit",         "AbortSession",
        "UnlockDebug",   "RelockDebug",   "Toolbar",        "CopyChannels",   "CutChannels",  "PasteChannels",
        "ClearChannels", "InsertChannel", "RemoveChannels", "MoveChannels",   "SortChannels", "CloseGaps",
        "FillDown",      "SetTxOffset",   "ProgramFleet"};
    static_assert(std::size(names) == std::size(All));
    return QString::fromLatin1(names[int(command)]);
}

} // namespace Commands
