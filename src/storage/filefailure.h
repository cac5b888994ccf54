#pragma once

#include <QString>
#include <optional>

// Why a file or folder could not be written, as a value: the wording layer says it in the
// user's language (FileWording), with the system's own words where it gave any.
struct FileFailure
{
    enum class Kind {
        CannotWrite,      // the file, or the copy that is to replace it, could not be created or written
        Incomplete,       // not all of its bytes reached the disk: it may be full
        CannotReplace,    // the copy written could not be put in the file's place
        CannotMakeFolder, // the folder that is to hold it could not be made
        NamesTaken,       // every name a new file may take is taken by a file already there
    };

    Kind kind = Kind::CannotWrite;
    QString path;        // the file or folder it concerns
    QString systemError; // what the system said, where it said anything
    qint64 size = 0;     // Incomplete: the bytes that were to be written; NamesTaken: the names tried
};

// What writing a file came to: true when it is written, else the failure says why.
struct Written
{
    std::optional<FileFailure> failure;

    explicit operator bool() const { return !failure; }
};
