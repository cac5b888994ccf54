/*
 * Maps each kind of file failure to its message, filling the placeholder with the system's words,
 * the failure's size or a folder path.
 */
#include "wording/filewording.h"

namespace FileWording {

namespace {

// What the system said; a refusal it gave no words for still says that much.
QString systemWords(const FileFailure &failure, const MessageWording &wording)
{
    // An empty system error is replaced by the language's no-reason message, so the placeholder
    // never stays blank.
    return failure.systemError.isEmpty() ? wording(Messages::FileNoSystemReason) : failure.systemError;
}

} // namespace

QString reasonText(const FileFailure &failure, const MessageWording &wording)
{
    switch (failure.kind) {
    case FileFailure::Kind::CannotWrite: return wording(Messages::FileCannotWrite).arg(systemWords(failure, wording));
    case FileFailure::Kind::Incomplete: return wording(Messages::FileIncomplete).arg(failure.size);
    case FileFailure::Kind::CannotReplace:
        return wording(Messages::FileCannotReplace).arg(systemWords(failure, wording));
    case FileFailure::Kind::CannotMakeFolder: return wording(Messages::FolderCannotBeMade).arg(failure.path);
    case FileFailure::Kind::NamesTaken: return wording(Messages::FileNamesTaken).arg(failure.size);
    }
    // A kind outside the switch gets the system's words alone.
    return systemWords(failure, wording);
}

} // namespace FileWording
