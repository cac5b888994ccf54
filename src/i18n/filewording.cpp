/*
 * Words why a file could not be written: each failure kind's message filled with the system error,
 * the written size or the folder path.
 */
#include "i18n/filewording.h"

namespace FileWording {

QString reasonText(const FileFailure &failure, const MessageWording &wording)
{
    switch (failure.kind) {
    case FileFailure::Kind::CannotWrite: return wording(Messages::FileCannotWrite).arg(failure.systemError);
    case FileFailure::Kind::Incomplete: return wording(Messages::FileIncomplete).arg(failure.size);
    case FileFailure::Kind::CannotReplace: return wording(Messages::FileCannotReplace).arg(failure.systemError);
    case FileFailure::Kind::CannotMakeFolder: return wording(Messages::FolderCannotBeMade).arg(failure.path);
    }
    // A kind outside the switch shows the bare system error.
    return failure.systemError;
}

} // namespace FileWording
