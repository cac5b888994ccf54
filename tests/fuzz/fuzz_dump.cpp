// Data files from outside as the command-line tool dumps them: any bytes through the file reader
// and the decoder, then `qv540-cli dump` as text and as JSON that reads back as written.

#include "fuzzcheck.h"

#include "cliimages.h"
#include "filedump.h"
#include "storage/datafile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray contents(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<RadioImage> image = DataFile::imageOfContents(contents);
    if (!image)
        return 0;
    const EditorState state = CliImages::stateOf(*image);
    FUZZ_CHECK(FileDump::text(state).startsWith(QStringLiteral("Band: ")), QString());

    const QJsonObject dump = FileDump::json(state);
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(QJsonDocument(dump).toJson(QJsonDocument::Compact), &error);
    FUZZ_CHECK(error.error == QJsonParseError::NoError, error.errorString());
    FUZZ_CHECK(parsed.object() == dump, QString::fromUtf8(QJsonDocument(dump).toJson()));
    const int band = dump["band"].toInt(-1);
    FUZZ_CHECK(band >= 0 && band < BandCount, QString::number(band));
    const QJsonArray channels = dump["channels"].toArray();
    FUZZ_CHECK(channels.size() <= ChannelCount, QString::number(channels.size()));
    for (const QJsonValue &channel : channels)
        FUZZ_CHECK(channel["rx"].toString().size() == 9, channel["rx"].toString());
    return 0;
}
