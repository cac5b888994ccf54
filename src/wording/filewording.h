#pragma once

#include "storage/filefailure.h"
#include "wording/messages.h"

// Why a file could not be written, in the words of one language: "not all of its 853 bytes could
// be written; the disk may be full".
namespace FileWording {

QString reasonText(const FileFailure &failure, const MessageWording &wording);

} // namespace FileWording
