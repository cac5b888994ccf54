#pragma once

// The exit statuses of qv540-cli, which scripts rely on.
namespace ExitStatus {

inline constexpr int Success = 0;
inline constexpr int RadioFailed = 1; // anything else: a port the account may not use, a slot without a port
inline constexpr int Usage = 2;
inline constexpr int FileFailed = 3;    // a file that cannot be read or written, or is no data file
inline constexpr int Refused = 4;       // the radio's band differs from the file's, no --yes
inline constexpr int Different = 5;     // verify found a difference
inline constexpr int NotThere = 6;      // the device is not there
inline constexpr int PortBusy = 7;      // another program holds the device
inline constexpr int NoAnswer = 8;      // no QV-540 answered
inline constexpr int CutOff = 9;        // the session was cut off midway: the device vanished, or the radio fell silent
inline constexpr int Interrupted = 130; // Ctrl+C or SIGTERM during a session, as shells count it

} // namespace ExitStatus
