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
