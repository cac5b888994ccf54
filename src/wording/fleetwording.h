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
// clang-format on

// A cable's line: "writing 45 %", "OK, take the radio off (row 3)".
QString statusText(const CableStatus &status, const MessageWording &wording);
const Message &resultMessage(FleetResult result);

} // namespace FleetWording
