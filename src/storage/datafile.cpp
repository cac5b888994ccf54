/*
 * Turns data files into images and back: reading by path opens the file and hands it to the device
 * overload, which reads at most 855 bytes and passes them to imageOfContents; writing puts the
 * signature before the encoded image and writes the file whole.
 */
#include "storage/datafile.h"

#include "storage/inputfile.h"
#include "storage/wholefile.h"

#include <QFile>

namespace DataFile {

namespace {
// A saved file holds 853 bytes; reading takes two more, which decoding never uses.
constexpr int BytesRead = FileSize + 2;
} // namespace

std::optional<RadioImage> imageOfContents(const QByteArray &contents)
{
    if (contents.size() < MinimumSize || !contents.startsWith(Signature))
        return std::nullopt;
    // The image takes the bytes after the signature, at most 850 of them, so a file of 821 to 855
    // bytes gives all it holds.
    return RadioImage(contents.mid(SignatureSize, BytesRead - SignatureSize));
}

ReadResult read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {ReadStatus::CannotOpen, {}, file.errorString()};
    return read(file);
}

ReadResult read(QFileDevice &file)
{
    QByteArray contents;
    if (QString error; !InputFile::readUpTo(file, BytesRead, contents, error))
        return {ReadStatus::CannotOpen, {}, error};
    if (const auto image = imageOfContents(contents))
        return {ReadStatus::Ok, *image, {}, contents.size()};
    // A file that starts with the signature but holds fewer than 821 bytes is too short, not a
    // file of another kind.
    const bool hasSignature = contents.startsWith(Signature);
    return {hasSignature ? ReadStatus::TooShort : ReadStatus::NotDataFile, {}, {}, contents.size()};
}

QByteArray contentsOf(const RadioImage &image)
{
    Q_ASSERT(image.size() == RadioImage::EncodedSize);
    return QByteArray(Signature) + image.bytes();
}

Written write(const QString &path, const RadioImage &image)
{
    return WholeFile::write(path, contentsOf(image));
}

} // namespace DataFile
