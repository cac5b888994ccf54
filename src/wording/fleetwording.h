#pragma once

#include "fleet/cableworker.h"
#include "fleet/fleetrow.h"
#include "wording/messages.h"

// What a fleet job says of its cables and rows, in the words of one language. The log's result
// words (OK, CUT_OFF, ...) are a file's vocabulary and stay as they are in every language.
namespace FleetWording {

// clang-format off
inline constexpr Message WaitingForCable {"等待写频线", "waiting for the cable"};
inline constexpr Message Unavailable     {"无法打开：%1", "cannot be opened: %1"};
inline constexpr Message WaitingForRadio {"等待对讲机", "waiting for a radio"};
inline constexpr Message Reading         {"正在读取", "reading"};
inline constexpr Message Writing         {"正在写入", "writing"};
inline constexpr Message WritingPercent  {"正在写入 %1%", "writing %1 %"};
inline constexpr Message Verifying       {"正在校验", "verifying"};
inline constexpr Message VerifyingPercent {"正在校验 %1%", "verifying %1 %"};
inline constexpr Message NotAnswering    {"对讲机停止应答，正在重试", "the radio stopped answering; asking again"};
inline constexpr Message TakeOff         {"完成，请取下对讲机（第 %1 行）", "OK, take the radio off (row %1)"};
inline constexpr Message Failed          {"失败，见第 %1 行", "failed, see row %1"};
inline constexpr Message Held            {"失败，见第 %1 行；请取下对讲机", "failed, see row %1; take the radio off"};
inline constexpr Message Stopped         {"已停止", "stopped"};
// What each result means, beside its word.
inline constexpr Message ResultOk           {"已写入并校验", "written and verified"};
inline constexpr Message ResultNotThere     {"写频线已拔出", "the cable went away"};
inline constexpr Message ResultPortBusy     {"写频线被其他程序占用", "another program held the cable"};
inline constexpr Message ResultNoAnswer     {"对讲机停止应答", "the radio stopped answering"};
inline constexpr Message ResultCutOff       {"写入中断：对讲机存有部分新数据", "cut off: the radio holds part of the new programming"};
inline constexpr Message ResultBandMismatch {"频段不符，未写入", "another band; nothing was written"};
inline constexpr Message ResultDiffers      {"写入两次后校验仍不符", "still differs after two writes"};
inline constexpr Message ResultSameRadio    {"刚完成的同一台，未再写入", "the radio just done; not written again"};
inline constexpr Message ResultAlreadyDone  {"本批次已完成过，未再写入", "done earlier in this job; not written again"};
inline constexpr Message ResultSwapped      {"校验时换成了另一台：已写入，未校验", "another radio answered the read back: written, not verified"};

// The window's setup dialog. %1: a file's name, or NotSavedToFile; %2: its band.
inline constexpr Message ProgrammingSummary {"%1，频段 %2", "%1, band %2"};
inline constexpr Message NotSavedToFile     {"未保存为文件", "not saved to a file"};
// A cable that cannot be used: %1 its slot, %2 why.
inline constexpr Message CableUnusable      {"%1：%2", "%1: %2"};
inline constexpr Message NoDataFile         {"请选择要写入的数据文件。", "Choose the data file to write."};
inline constexpr Message NoCable            {"请至少选择一条写频线。", "Choose at least one cable."};
inline constexpr Message NoLog              {"请填写日志文件的名称。", "Name the log file."};
inline constexpr Message LogNotNew          {"日志文件已有内容：%1\n请另取一个新的日志文件名，以免两批记录混在一起。",
                                             "The log already holds something: %1\nName a new log, so that the rows of two jobs never mix."};
// %1: the file or folder, %2: why.
inline constexpr Message CannotStart        {"无法开始批量写频：%1\n%2", "The job could not start: %1\n%2"};
// The job window. %1: the programming's file or NotSavedToFile, %2: its band, %3: the log,
// %4: the folder of the kept copies.
inline constexpr Message JobSummary         {"写入 %1（频段 %2）。日志：%3。原数据保存在：%4",
                                             "Writing %1 (band %2). Log: %3. Kept copies: %4"};
inline constexpr Message JobRunning         {"批量写频进行中，无需按键：请按各写频线的提示更换对讲机。",
                                             "The job is running; no key is needed: swap the radios when a cable says so."};
inline constexpr Message JobEnded           {"批量写频已结束。", "The job has ended."};
// %1: the file, %2: why.
inline constexpr Message JobEndedBecause    {"批量写频已中止：%1：%2", "The job ended: %1: %2"};
// A cable's line as it is said: %1 the cable, %2 its state.
inline constexpr Message CableSays          {"%1：%2", "%1: %2"};
inline constexpr Message NoRows             {"尚无记录。", "No rows yet."};
// %1: the rows, %2: how many ended with each result ("OK 2, CUT_OFF 1").
inline constexpr Message Counts             {"共 %1 行（%2）", "Rows: %1 (%2)"};
// A row's result: %1 its word in the log, %2 what it means.
inline constexpr Message ResultCell         {"%1（%2）", "%1 (%2)"};
// A row that needs attention: %1 the row, %2 its cable, %3 what happened.
inline constexpr Message AttentionItem      {"第 %1 行，%2：%3", "Row %1, %2: %3"};
// What a row's note says (the log's message column, in English there).
inline constexpr Message NoteVerified        {"已写入并校验", "written and verified"};
inline constexpr Message NoteNotReadBack     {"已写入，未回读校验", "written; not read back"};
inline constexpr Message NoteJustDone        {"刚在此写频线上完成的那台（第 %1 行），已存有该数据；未写入",
                                              "the radio just done on this cable (row %1), holding the programming; nothing was written"};
inline constexpr Message NoteDoneEarlier     {"本批次早先完成的一台（第 %1 行），已存有该数据；未写入",
                                              "a radio done earlier in this job (row %1), holding the programming; nothing was written"};
inline constexpr Message NoteOtherBand       {"对讲机在%1，数据是%2的；未写入", "the radio is on %1, the programming on %2; nothing was written"};
inline constexpr Message NoteBand            {"频段 %1（%2）", "band %1 (%2)"};
inline constexpr Message NoteNoBand          {"未知频段", "a band code outside the band list"};
inline constexpr Message NoteAnotherAnswered {"回读时应答的是另一台（%1）；这台已写入全部数据，但未校验",
                                              "another radio (%1) answered the read back; this one was written whole but not verified"};
inline constexpr Message NoteStillDiffers    {"写入两次后，对讲机与写入的数据仍有 %1 字节不同",
                                              "written twice, the radio still differs from what was sent at %1 bytes"};
inline constexpr Message NoteCableCutOff     {"写入 %1/%2 块后写频线消失；对讲机存有部分新数据",
                                              "the cable went away after %1 of %2 blocks; the radio holds part of the new programming"};
inline constexpr Message NoteRadioCutOff     {"写入 %1/%2 块后对讲机停止应答；对讲机存有部分新数据",
                                              "the radio fell silent after %1 of %2 blocks; the radio holds part of the new programming"};
inline constexpr Message NoteStoppedInWrite  {"写入 %1/%2 块时批量写频被停止；对讲机存有部分新数据",
                                              "the job was stopped during the write, after %1 of %2 blocks; the radio holds part of the new programming"};
inline constexpr Message NoteStoppedBeforeReadBack {"回读前批量写频被停止；对讲机已写入全部数据，但未校验",
                                              "the job was stopped before the read back; the radio was written whole but not verified"};
inline constexpr Message NoteCableGone       {"写频线消失 %1 秒", "the cable went away for %1 s"};
inline constexpr Message NoteRadioSilent     {"对讲机 %1 秒无应答", "the radio stopped answering for %1 s"};
inline constexpr Message NoteNothingWritten  {"%1；未写入任何数据", "%1; nothing was written"};
inline constexpr Message NoteNotVerified     {"%1；已写入全部数据，但未校验", "%1; it was written whole but not verified"};
inline constexpr Message NoteHeldBy          {"另一程序一直占用写频线：%1（进程 %2）", "another program held the cable to the end: %1 (process %2)"};
inline constexpr Message NoteHeld            {"另一程序一直占用写频线", "another program held the cable to the end"};
// clang-format on

// A row's note in the words of a language: "the radio fell silent after 20 of 46 blocks; …".
QString noteText(const FleetNote &note, const MessageWording &wording);
// The log's message column of a row: its note in English, whatever the window speaks.
QString logMessage(const FleetRow &row);

// A cable's line: "writing 45 %", "OK, take the radio off (row 3)".
QString statusText(const CableStatus &status, const MessageWording &wording);
const Message &resultMessage(FleetResult result);

} // namespace FleetWording
