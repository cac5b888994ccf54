/*
 * Holds each message the user sees as a pair of UTF-8 literals, Simplified Chinese first and
 * English second. Message::text picks one by LanguageMode, and Message::inEnglish always picks the
 * English. Callers fill the %1, %2 and %3 placeholders with QString::arg after the wording is
 * chosen. For that reason both wordings of a message must use the same placeholder numbers, though
 * the two sentences may place them in different orders. MessageWording lets report code take
 * either choice without knowing the language.
 */
#pragma once

#include "wording/languagemode.h"

#include <QString>
#include <functional>

// A message the user sees, in its two wordings. Simplified Chinese mode shows the Chinese one,
// Traditional Chinese mode its conversion, every other mode the English one.
struct Message
{
    // Both pointers refer to string literals with static storage, which is what lets every table
    // entry below be a constexpr constant.
    const char *simplified;
    // inEnglish decodes this as UTF-8, which the English texts need for the "…" and typographic
    // quotes some of them contain.
    const char *english;

    // The wording of a language; Traditional Chinese is converted at run time (OpenCC), which
    // programs that speak English only need not link.
    QString text(LanguageMode mode) const;
    // Ignores the language mode entirely and needs no conversion library.
    QString inEnglish() const { return QString::fromUtf8(english); }
};

// The program's name where a title names it, the same in every language: message boxes without
// a title of their own, the main window's title before a file's path, the data files' type.
inline constexpr char ProgramName[] = "Lumeo";

// How a report picks the wording of its messages: Message::text for the window's language,
// Message::inEnglish for the command-line tool.
using MessageWording = std::function<QString(const Message &)>;

namespace Messages {

// clang-format off
inline constexpr Message BeyondRange       {"超出频段范围", "Beyond the frequency range"};
// Said to a screen reader only: a comparison's count, and what an edit made of what was typed.
inline constexpr Message OneDifference     {"共有 1 处不同。", "1 difference."};
// The count goes into %1. A count of one has its own wording, without a placeholder, in
// OneDifference above.
inline constexpr Message Differences       {"共有 %1 处不同。", "%1 differences."};
// The first line of a comparison with the radio after a write was cut off.
inline constexpr Message CompareWriteCutOff {"对讲机可能已存有部分新的频率数据：请重新比较", "The radio may hold part of the new programming: compare again"};
inline constexpr Message FrequencyLowered  {"已调整到频率步进：%1", "Lowered onto the channel raster: %1"};
inline constexpr Message ChannelCreated    {"已新建信道 %1，其余各项为默认值", "Channel %1 created, its other settings at their defaults"};
inline constexpr Message ChannelErased     {"信道 %1 已清除", "Channel %1 cleared"};
// %1 is the tone that was typed and refused, and %2 the tone the field keeps.
inline constexpr Message ToneRefused       {"亚音频 %1 无效，保留 %2", "QT/DQT %1 refused, %2 kept"};
inline constexpr Message BandChange        {"改变频段将清除频道列表，确定吗？", "Change frequency channel list will remove, sure?"};
// The title shown with BandChange.
inline constexpr Message BandChangeTitle   {"注意！", "Attention!"};
inline constexpr Message ClearAll          {"所有信道的数据将被清除！", "All channel data will be clear."};
// The title shown with ClearAll.
inline constexpr Message ClearAllTitle     {"警告", "Warnning"};
inline constexpr Message WrongFileType     {"文件类型不对，无法打开。", "Document type not to open."};
// Like CannotOpen, CannotSave and NotRegularFile, this ends in a colon (full-width in Chinese,
// with a trailing space in English), so the path or reason can be appended directly.
inline constexpr Message FileTooShort      {"文件太短，容纳不下完整的对讲机数据，无法打开：", "The file is too short to hold a whole radio image and cannot be opened: "};
inline constexpr Message Overwrite         {"该文件已存在，是否覆盖？", "This file already exists, whether to cover?"};
inline constexpr Message CannotOpen        {"无法打开文件：", "The file could not be opened: "};
inline constexpr Message CannotSave        {"无法保存文件，原有文件保持不变：", "The file could not be saved; an existing file is left as it was: "};
inline constexpr Message AbortSession      {"正在与对讲机通信，是否中止并退出？", "A session with the radio is running. Abort it and quit?"};
// Unlike AbortSession, this one says the radio is left half written, so it is the one to use while
// a write runs.
inline constexpr Message AbortWrite        {"正在写频。现在中止，对讲机将保留部分新数据和部分旧数据，使用前须重新写频。是否中止并退出？",
                                            "A write to the radio is running. Aborting it now leaves the radio with part of the new programming and part of the old, to be written again before use. Abort it and quit?"};
// CUT_OFF is quoted in both wordings as the log writes it, so both must change if the log's marker
// does.
inline constexpr Message FleetRunning      {"批量写频正在进行，是否停止并退出？正在写入的对讲机将只存有部分新数据（日志记为 CUT_OFF）。",
                                            "A job programming several radios is running. Stop it and quit? A radio in the middle of a write keeps part of the new programming (logged as CUT_OFF)."};
// Both this and ChangedMeanwhile tell the user that nothing was stored or changed.
inline constexpr Message ChangedWhileOpen  {"此窗口打开期间，它显示的数据已被改变（读频、打开文件或撤销）。窗口现在显示新的数据，本次未作任何保存。",
                                            "What this dialog shows was changed while it was open (by a read, a file opened or undo). It now shows the programming afresh; nothing was stored."};
inline constexpr Message ChangedMeanwhile  {"提问期间编程数据已被改变（如读频已完成），本操作已取消，未作任何更改。",
                                            "The programming changed while the question was open (a read completed, say); nothing was done."};
// Covers the two other things that can start while a question is open: a session with the radio,
// or the editing lock.
inline constexpr Message RefusedMeanwhile  {"提问期间已开始读写频或已锁定编辑，本操作已取消，未作任何更改。",
                                            "A session with the radio started or the editing lock was turned on while the question was open; nothing was done."};
inline constexpr Message UnsavedChanges    {"信道数据或设置已修改，是否保存？", "The channel data or settings have changed. Save them?"};
inline constexpr Message BackupFailed      {"读频成功，但未能保存备份：", "Read complete, but no backup of it could be kept: "};
// Ends in a colon so the path follows, like the other file messages.
inline constexpr Message NotRegularFile    {"无法打开，这不是普通文件（而是文件夹、管道、设备或套接字）：", "The file could not be opened: it is not a regular file but a folder, a pipe, a device or a socket: "};
// %1: the file's name.
inline constexpr Message InputTooLarge     {"%1：大于 1 MiB；16 个信道的信道列表只需几 kB", "%1: larger than 1 MiB; a channel list of 16 channels needs a few kB"};
inline constexpr Message WriteMayBePartial {"对讲机可能已写入部分新数据，使用前请重新写频。", "The radio may now hold part of the new programming and part of the old: write it again before use."};
// Why a file could not be written: %1 the system's words, or the size, or the folder.
inline constexpr Message FileCannotWrite   {"无法创建或写入：%1", "%1"};
// English starts in lower case because it follows a lead-in such as CannotSave. %1 is a byte
// count.
inline constexpr Message FileIncomplete    {"未能写入全部 %1 字节，磁盘可能已满", "not all of its %1 bytes could be written; the disk may be full"};
inline constexpr Message FileCannotReplace {"写好的文件无法替换原有文件：%1", "%1"};
inline constexpr Message FolderCannotBeMade {"无法创建文件夹 %1", "cannot create the folder %1"};
// %1 is a count of names.
inline constexpr Message FileNamesTaken    {"可用的 %1 个文件名均已被已有文件占用", "all %1 names it may take are taken by files already there"};
// In place of the system's words where it gave none.
inline constexpr Message FileNoSystemReason {"系统未说明原因", "the system gave no reason"};
// Why a serial port cannot be opened: %1 the system's words, %2 the program holding it.
inline constexpr Message PortNoDevice      {"无串口", "No serial port"};
// %1 is the system's words and %2 the holder. The two wordings place them in different orders, and
// arg fills them by number.
inline constexpr Message PortInUseBy       {"该端口正被 %2 占用（%1）。", "%1: the port is in use by %2."};
inline constexpr Message PortInUse         {"该端口正被其他程序占用（%1）。", "%1: the port is in use by another program."};
// The English begins with the system's words in %1. The Chinese puts them in parentheses.
inline constexpr Message PortNoPermission  {"当前帐户无权使用该端口（%1），须加入串口用户组（例如 dialout）。",
                                            "%1. The user's account needs the serial-port group (for example dialout) to use it."};
inline constexpr Message PortOtherProblem  {"无法打开：%1", "%1"};
// %1 the program, %2 its process number.
inline constexpr Message PortHolder        {"%1（进程 %2）", "%1 (process %2)"};
// Only %2 appears, matching PortHolder's numbering for the process. PortWording::holderText puts
// the number in by text replacement.
inline constexpr Message PortHolderUnnamed {"进程 %2", "process %2"};
// AdapterChip, AdapterSerial and AdapterUsbPort are the parts PortWording joins with
// ListSeparator.
inline constexpr Message AdapterChip       {"%1 芯片", "%1 chip"};
inline constexpr Message AdapterSerial     {"序列号 %1", "serial number %1"};
inline constexpr Message AdapterUsbPort    {"USB 端口 %1", "USB port %1"};
// A full-width comma with no space in Chinese, and a comma and space in English.
inline constexpr Message ListSeparator     {"，", ", "};
// A value named by what it is, for a screen reader: %1 the name, %2 the value.
inline constexpr Message NamedValue        {"%1：%2", "%1: %2"};
// The channel table's cells as a screen reader reads them: %1 "Channel 5", %2 the first cell.
inline constexpr Message ChannelCell       {"%1，%2", "%1, %2"};
inline constexpr Message CellBlank         {"空白", "blank"};
// Read out for a channel that holds nothing, while CellBlank is for one blank cell.
inline constexpr Message CellEmptyChannel  {"空信道", "empty channel"};
// Finding the radio in the port dialog: %1 a slot's number, %2 its device.
inline constexpr Message FindTrying        {"正在查找：COM%1（%2）……", "Trying COM%1 (%2)…"};
// FindTrying, FindFound and FindSkipped use %1 for the slot number. FindNone has no placeholder.
inline constexpr Message FindFound         {"QV-540 在 COM%1（%2）上应答，已选用此端口。", "A QV-540 answered on COM%1 (%2); that port is chosen."};
inline constexpr Message FindNone          {"没有端口上有 QV-540 应答。", "No QV-540 answered on any port."};
inline constexpr Message FindSkipped       {"已跳过 COM%1：%2", "Skipped COM%1: %2"};
// Both wordings name the same command and the same manual section, SERIAL PORTS, so they should
// change together with the manual.
inline constexpr Message BrlttyHint        {"未发现 USB 串口适配器，而 brltty（盲文显示器驱动程序）正在运行：它可能占用了写频线的适配器。"
                                            "插上写频线后，用 journalctl -k | grep -i brltty 查看；如何让 brltty 不占用适配器，见 qv540 手册（帮助主题 F1，或 man qv540）的“串口”一节。",
                                            "No USB serial adapter is present, and brltty (a braille display driver) is running: it may "
                                            "have taken the cable's adapter. With the cable plugged in, journalctl -k | grep -i brltty "
                                            "shows whether it did; the section SERIAL PORTS of the qv540 manual (man qv540, or Help Topics, "
                                            "F1, in the window) says how to keep it off the adapter."};
// Both wordings promise Simplified Chinese in place of Traditional.
inline constexpr Message TraditionalUnavailable {"繁体中文不可用：无法读取 OpenCC 的字符表（请安装 libopencc-data）。界面以简体中文显示。",
                                                "Traditional Chinese is not available: OpenCC's character table cannot be read (install libopencc-data). The texts are shown in Simplified Chinese."};
// Ends in a colon so the file's path follows.
inline constexpr Message RecentFileMissing {"该文件已不存在，已从最近的文件中删除：", "The file no longer exists and was taken off the recent files: "};
// Shown under the title FixedNeedsChannelTitle.
inline constexpr Message FixedNeedsChannel {"当设定为‘固定’时信道不可为空，请重设！", "When set to 'fixed' channel not is empty, please reset!"};
inline constexpr Message FixedNeedsChannelTitle {"提示", "Tip"};
inline constexpr Message CodeTooLong       {"存储器只能存储16位！", "存储器只能存储16位！"}; // the same wording in every language
// No placeholder; it names no channel.
inline constexpr Message EmptyChannelChosen {"不可选择空信道，请重新选择！", "Do not choose empty channel, please choose again!"};
// %1 and %2: the high-power and the low-power tuning values.
inline constexpr Message WriteCalibration  {"调试模式：是否同时写入发射功率校准值（高功率 %1，低功率 %2）？校准值因机而异，来自最近打开或读取的文件。",
                                            "Debug mode: also write the transmit-power calibration (high %1, low %2)? Calibration differs from radio to radio; these values come from the file opened or read last."};

// Channel lists as CSV files: the import report and why a row was skipped (%1 a column's name,
// %2 its value, the band as %3).
inline constexpr Message CsvImported         {"已从 %1 导入信道：%2 个。", "Channels imported from %1: %2."};
// CsvMoreRows gives the number of skipped rows not listed.
inline constexpr Message CsvRowsSkipped      {"以下各行已跳过：", "These rows were skipped:"};
inline constexpr Message CsvMoreRows         {"……另有 %1 行已跳过", "... and %1 more rows skipped"};
// %1 is a line of the file and %2 one of the row reasons below. Those reasons start in lower case
// in English so they read on after "line %1: ".
inline constexpr Message CsvSkippedRow       {"第 %1 行：%2", "line %1: %2"};
inline constexpr Message CsvCannotImport     {"无法导入 CSV 文件：", "The CSV file could not be imported: "};
// Like CsvNoUsableRow and CsvUnclosedQuote, this completes CsvCannotImport, so its English starts
// in lower case.
inline constexpr Message CsvNoFrequencyColumn {"没有 Frequency 列。", "it has no Frequency column."};
inline constexpr Message CsvNoUsableRow      {"没有可用的行。", "it has no usable row."};
// %1 is the line where the quote opens, not where the file ends.
inline constexpr Message CsvUnclosedQuote    {"第 %1 行开始的引号没有结束。", "the quote opened on line %1 is never closed."};
// Ends in a colon so the channel list follows.
inline constexpr Message CsvChannelsLeftOut  {"以下信道的频率不是数值，未导出：", "These channels hold a frequency that is no number and were not exported: "};
// Only %2, the value, appears; the column's name is written out instead of %1.
inline constexpr Message CsvLocationOutOfRange {"Location “%2” 不是 1 到 16 的信道号", "Location \"%2\" is not a channel number from 1 to 16"};
inline constexpr Message CsvLocationTaken    {"信道 %2 已由前面的行占用", "channel %2 is taken by an earlier row"};
// No placeholder: a row is refused once all 16 channels are used.
inline constexpr Message CsvNoChannelLeft    {"16 个信道已用完", "all 16 channels are taken"};
inline constexpr Message CsvNoFrequency      {"没有接收频率（Frequency）", "it has no Frequency"};
inline constexpr Message CsvNotANumber       {"%1 “%2” 不是数值", "%1 \"%2\" is not a number"};
inline constexpr Message CsvOffRaster        {"%1 “%2” 不在 5 kHz 或 6.25 kHz 步进上", "%1 \"%2\" is not on the 5 kHz or 6.25 kHz raster"};
// %2 is the frequency in MHz and %3 the band. CsvTxOutOfBand is the same for the transmit side.
inline constexpr Message CsvRxOutOfBand      {"接收频率 %2 MHz 超出频段范围 %3", "the RX frequency %2 MHz lies outside the band %3"};
inline constexpr Message CsvTxOutOfBand      {"发射频率 %2 MHz 超出频段范围 %3", "the TX frequency %2 MHz lies outside the band %3"};
// The CTCSS range, 67.0 to 254.1 Hz, is stated in both wordings.
inline constexpr Message CsvToneRefused      {"%1 “%2” 不是可用的亚音频（CTCSS 为 67.0 至 254.1 Hz，DCS 为八进制代码）",
                                              "%1 \"%2\" is not a tone the editor takes (CTCSS 67.0 to 254.1 Hz, DCS codes in octal)"};
// %1 is the column's name and %2 its value. The same holds for CsvUnknownValue.
inline constexpr Message CsvUnsupported      {"%1 “%2” 是对讲机不支持的模式", "%1 \"%2\" is a mode the radio cannot do"};
inline constexpr Message CsvUnknownValue     {"%1 “%2” 不是此列可取的值", "%1 \"%2\" is not a value of this column"};
// A row reason for paste, starting in lower case like the CSV reasons.
inline constexpr Message CsvPastChannel16    {"超出第 16 信道，未粘贴", "it would go past channel 16 and was not pasted"};
// Paste of channels from the clipboard.
inline constexpr Message PasteDone           {"已粘贴信道：%1 个。", "Channels pasted: %1."};
// Ends in a colon so the reason follows.
inline constexpr Message PasteCannot         {"无法粘贴剪贴板上的表格：", "The table on the clipboard could not be pasted: "};
// %1 is the number of channels not pasted.
inline constexpr Message PasteOverflow       {"有 %1 个信道会超出第 16 信道，未粘贴。", "%1 channels would go past channel 16 and were not pasted."};
inline constexpr Message PasteNothing        {"剪贴板上没有可粘贴的信道。", "The clipboard holds no channels to paste."};
// A question, answered before anything is pasted.
inline constexpr Message PasteOutsideBand    {"有信道超出本窗口的频段，是否仍然粘贴？", "Some channels lie outside this window's band. Take them anyway?"};
inline constexpr Message PasteTooLarge       {"剪贴板上的内容大于 1 MiB，未粘贴；16 个信道的信道列表只需几 kB。",
                                              "The clipboard holds more than 1 MiB; nothing was pasted. A list of 16 channels needs a few kB."};
// No placeholder: this concerns the one channel at the end only.
inline constexpr Message InsertChannelFull   {"第 16 信道已有内容，无法插入空信道。请先删除一个信道。",
                                              "Channel 16 is in use, so no empty channel can be inserted. Delete a channel first."};
inline constexpr Message DropPastChannel16   {"这些信道放在此处会超出第 16 信道，未移动。",
                                              "Dropped here, these channels would go past channel 16; nothing was moved."};
// The list tools: a move dropped onto channels in use, several empty channels inserted.
inline constexpr Message DropReplaces        {"移到此处会替换已有内容的信道 %1。是否替换？",
                                              "Moved here, these channels replace channels %1, which are in use. Replace them?"};
// %1 appears twice, and a single arg fills both, because QString::arg replaces every occurrence of
// the lowest placeholder number.
inline constexpr Message InsertChannelsFull  {"最后 %1 个信道中有信道已有内容，无法插入 %1 个空信道。请先删除信道。",
                                              "Fewer than %1 channels at the end are free, so %1 empty channels cannot be inserted. Delete channels first."};
// %1 is the channel this one repeats. DuplicatesPasted lists several in %1.
inline constexpr Message DuplicateChannel    {"与信道 %1 重复：接收频率和接收亚音频相同", "Duplicate of channel %1: the same RX frequency and RX tone"};
inline constexpr Message DuplicatesPasted    {"接收频率和接收亚音频相同的信道：%1。", "Channels with the same RX frequency and RX tone: %1."};
inline constexpr Message FillDownStep        {"向下每个信道增加的频率步进（kHz）：", "Step from one channel to the next (kHz):"};
// The examples include a negative step, so a step may go downward.
inline constexpr Message FillDownStepBad     {"“%1”不是频率步进。请输入 kHz 数，如 12.5 或 -25。",
                                              "\"%1\" is not a step. Type a number of kHz, such as 12.5 or -25."};
inline constexpr Message FillDownOutOfBand   {"信道 %1 会超出频段范围，未填充。", "Channels %1 would lie outside the band and were not filled."};
// The word for Simplex is quoted inside TxOffsetAsk and TxOffsetBad, so it must stay identical to
// TxOffsetSimplex in each language.
inline constexpr Message TxOffsetAsk         {"发射频率比接收频率高（+）或低（-）多少 MHz，或选“同频”：",
                                              "TX frequency above (+) or below (-) the RX frequency, in MHz, or Simplex:"};
inline constexpr Message TxOffsetSimplex     {"同频", "Simplex"};
inline constexpr Message TxOffsetBad         {"“%1”不是频差。请输入 MHz 数，如 +5 或 -0.6，或选“同频”。",
                                              "\"%1\" is not an offset. Type a number of MHz, such as +5 or -0.6, or choose Simplex."};
// %1 lists the channels left unchanged, as FillDownOutOfBand does for fill-down.
inline constexpr Message TxOffsetOutOfBand   {"信道 %1 的发射频率会超出频段范围，未更改。",
                                              "The TX frequency of channels %1 would lie outside the band; they were not changed."};
// What a command did, said to a screen reader (the grid shows it): %1 some channels as
// CommandWording::channels names them, or a column's name, or what an undo took back.
inline constexpr Message ChannelOne          {"信道 %1", "channel %1"};
// %1 is the first channel and %2 the last.
inline constexpr Message ChannelRange        {"信道 %1 至 %2", "channels %1 to %2"};
// The Chinese matches ChannelOne; only the English turns plural.
inline constexpr Message ChannelSome         {"信道 %1", "channels %1"};
inline constexpr Message ChannelsSelected    {"已选中%1。", "Selected %1."};
inline constexpr Message ChannelsCopied      {"已复制%1。", "Copied %1."};
inline constexpr Message ChannelsCut         {"已剪切%1。", "Cut %1."};
inline constexpr Message ChannelsPasted      {"已粘贴到%1。", "Pasted into %1."};
inline constexpr Message ChannelsDropped     {"已放到%1。", "Dropped on %1."};
inline constexpr Message ChannelsCleared     {"已清除%1。", "Cleared %1."};
inline constexpr Message ChannelsInserted    {"已插入空的%1，其后的信道下移。", "Inserted empty %1; the channels below moved down."};
inline constexpr Message ChannelsRemoved     {"已删除%1，其后的信道上移。", "Deleted %1; the channels below moved up."};
inline constexpr Message ChannelsMoved       {"已移到%1。", "Moved to %1."};
// %1 is a column's name. ChannelsSortedDown is the same for descending order.
inline constexpr Message ChannelsSorted      {"已按%1升序排序。", "Sorted by %1."};
inline constexpr Message ChannelsSortedDown  {"已按%1降序排序。", "Sorted by %1, descending."};
inline constexpr Message GapsClosed          {"已消除空信道间隔，空信道在最后。", "Gaps closed; the empty channels are at the end."};
inline constexpr Message ChannelsFilled      {"已向下填充%1。", "Filled down into %1."};
inline constexpr Message TxOffsetSet         {"已设置%1的发射频率。", "TX frequency set for %1."};
inline constexpr Message NothingChanged      {"没有改变。", "Nothing changed."};
// %1 is what the undo took back. Redone is its counterpart.
inline constexpr Message Undone              {"已撤销：%1", "Undone: %1"};
inline constexpr Message Redone              {"已重做：%1", "Redone: %1"};
// %1 is the first items named and %2 a count of the rest.
inline constexpr Message AndMore             {"%1 等 %2 项", "%1 and %2 more"};
inline constexpr Message EditingLocked       {"已锁定编辑。", "Editing locked."};
inline constexpr Message EditingUnlocked     {"已解除编辑锁定。", "Editing unlocked."};
// %1 is the name the file was saved as.
inline constexpr Message SavedAs             {"已保存为 %1。", "Saved as %1."};
inline constexpr Message NothingWritten      {"未写入对讲机。", "Nothing was written."};
inline constexpr Message SettingsStored      {"设置已保存。", "Settings stored."};
// clang-format on

} // namespace Messages
