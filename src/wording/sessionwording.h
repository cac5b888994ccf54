#pragma once

#include "link/sessionmessage.h"
#include "wording/messages.h"

// The wording of the texts a programming session shows.
namespace SessionWording {

// clang-format off
inline constexpr Message NoText             {"", ""};
inline constexpr Message Communicating      {"正在通信,请稍后……", "Is communication, please later……"};
inline constexpr Message ReadSuccess        {"读频成功！", "Read frequency success!"};
inline constexpr Message WriteSuccess       {"写频成功！", "Write frequency success!"};
inline constexpr Message BandMismatch       {"频段不符，是否继续？", "Frequency band with discrepancies, do you wish to continue?"};
inline constexpr Message CommunicationError {"通信出错，请检查对讲机型号、故障、连线及计算机串口的选择！",
                                             "Communication error, please check the intercom model, fault, attachment and computer serial choice!"};
inline constexpr Message PortNotOpen        {"通信端口未打开，请先选择菜单“通信端口”打开其串口！",
                                             "Communication port not open, please first selection menu 'communication port' to open its serial ports!"};
// The port chosen before is not there: %1 its slot's number, %2 its device.
inline constexpr Message PortMissing        {"通信端口 COM%1（%2）不存在，写频线可能已拔出。请插好写频线后再试，或在菜单“通信端口”中另选端口。",
                                             "The communication port COM%1 (%2) is not there: the cable may be unplugged. Plug it in and try again, or choose another port in the menu 'Communication port'."};
// The port chosen before is there but cannot be opened: %1 its slot's number, %2 its device, %3
// why (PortWording: the program holding it, say).
inline constexpr Message PortUnavailable    {"通信端口 COM%1（%2）无法打开：%3",
                                             "The communication port COM%1 (%2) cannot be opened: %3"};
// The remembered cable is absent and another stands under its old name: %1 the slot's number,
// %2 the device, %3 the remembered cable, %4 the one there now (PortWording::identityText).
inline constexpr Message PortReplaced       {"通信端口 COM%1 记住的写频线（%3）没有插着：%2 现在是另一根写频线（%4）。请插好记住的写频线后再试，或在菜单“通信端口”中另选端口。",
                                             "The cable remembered for the communication port COM%1 (%3) is not plugged in: %2 is now another cable (%4). Plug the remembered cable in and try again, or choose another port in the menu 'Communication port'."};
// Two cables alike carry the remembered one's identity: %1 the slot's number, %2 the remembered
// cable, %3 the devices alike.
inline constexpr Message PortAmbiguous      {"通信端口 COM%1 记住的写频线（%2）与同样的另一根无法区分：%3。请只插其中一根后再试，或在菜单“通信端口”中另选端口。",
                                             "The cable remembered for the communication port COM%1 (%2) cannot be told apart from another one just like it: %3. Leave only one of them plugged in and try again, or choose another port in the menu 'Communication port'."};
// No radio answered on a port nobody chose; the others are tried: %1 its slot's number, %2 its device.
inline constexpr Message LookingElsewhere   {"COM%1（%2）没有对讲机应答，正在其他端口查找……",
                                             "No radio answered on COM%1 (%2); trying the other ports…"};
// A read goes on where a radio answered, which becomes the port: %1 the slot's number, %2 its device.
inline constexpr Message ReadElsewhere      {"QV-540 在 COM%1（%2）应答，改用该端口读频。",
                                             "A QV-540 answered on COM%1 (%2): reading from it, and keeping that port."};
// A write goes on there only when the user says so: %1 the slot's number, %2 its device.
inline constexpr Message WriteElsewhere     {"QV-540 在 COM%1（%2）应答，是否向它写频？",
                                             "A QV-540 answered on COM%1 (%2); write to it?"};
// More than one radio answered: %1 their ports.
inline constexpr Message SeveralAnswered    {"有多台 QV-540 应答：%1。请在菜单“通信端口”中选择要写频的端口。",
                                             "More than one QV-540 answered: %1. Choose the port to write to in the menu 'Communication port'."};
// The port went away while a session ran: %1 its device.
inline constexpr Message PortLost           {"通信端口 %1 在通信过程中消失：写频线已拔出，或适配器已失灵。请插好写频线后再试。",
                                             "The communication port %1 went away during the session: the cable was pulled out, or its adapter stopped working. Plug the cable in and try again."};
// clang-format on

inline const Message &of(SessionMessage message)
{
    switch (message) {
    case SessionMessage::None: return NoText;
    case SessionMessage::Communicating: return Communicating;
    case SessionMessage::ReadSuccess: return ReadSuccess;
    case SessionMessage::WriteSuccess: return WriteSuccess;
    case SessionMessage::BandMismatch: return BandMismatch;
    case SessionMessage::CommunicationError: return CommunicationError;
    case SessionMessage::PortNotOpen: return PortNotOpen;
    }
    return NoText;
}

} // namespace SessionWording
