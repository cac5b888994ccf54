#pragma once

#include "link/portslots.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The lock files by which serial programs keep off a port another one holds: "LCK..ttyUSB0" in a
// lock folder, holding the holder's process id. Programs write it in their own formats: QLockFile
// (which QSerialPort uses) its process id, program and host on lines of their own; UUCP's HDB
// format the id as ten characters padded with spaces and a newline; the older UUCP format a
// 4-byte binary int; terminal programs a line such as "      1234 minicom username".
//
// A lock is respected for as long as its process lives, however old it is (QLockFile would break
// it after 30 s), and taken over only when its process has gone. Lock files are read only when
// they are regular files, and without waiting: a folder anybody may write to can hold a FIFO under
// a lock's name.
class PortLock
{
public:
    // Garbage in a lock file this old names no holder that could still want the port: its
    // writer had all this time to write its process id.
    static constexpr int GarbageAge = 30; // seconds

    struct State
    {
        enum class Kind {
            Free,  // no lock, or only stale ones where the port's own lock is not taken
            Held,  // a living process holds it, or a lock that cannot be read says so
            Stale, // the port's own lock file is left over: its process has gone
        };
        Kind kind = Kind::Free;
        std::optional<PortSlots::Holder> holder; // Held: the holder, where the lock names a living one
        QString path;                            // Stale: the lock file to take over
    };

    // The lock file QSerialPort takes for a device, in the folder where it looks for one.
    static QString pathOf(const QString &device);
    // The locks of a device, in every folder serial programs put them in. Changes nothing.
    static State of(const QString &device);
    // Removes a stale lock, so that the port can be opened under a lock of its own; a lock
    // written anew meanwhile stays. False when the lock is still there.
    static bool takeOver(const State &state);

    // The holder a lock file's contents name: its process and, where the file says, its program.
    static std::optional<PortSlots::Holder> parse(const QByteArray &contents);
    // What the port layer says of a port another program's lock keeps: QSerialPort's words.
    static QString heldError();
};
