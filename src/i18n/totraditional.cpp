#include "i18n/totraditional.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <memory>

#include <opencc.h>

namespace {

// A conversion of our own over OpenCC's character table alone, without its phrase tables: the
// stock configurations would turn "复制" into "複製" where each character has its own first form
// ("復制"). OpenCC reads configurations from files only, so it is written to a temporary file for
// the moment of opening. The table is named by its full path: OpenCC looks a relative name up in
// the working folder and the configuration's folder (the temporary one) before its data folder,
// where any account could have put a table of its own.
constexpr char CharacterConfiguration[] = R"({
  "name": "Simplified to Traditional Chinese, character by character",
  "segmentation": {"type": "mmseg", "dict": {"type": "ocd2", "file": "%1"}},
  "conversion_chain": [{"dict": {"type": "ocd2", "file": "%1"}}]
})";

QString jsonString(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return escaped;
}

class CharacterConverter
{
public:
    explicit CharacterConverter(const QString &table)
    {
        if (!QFileInfo(table).isAbsolute() || !QFileInfo(table).isFile())
            return;
        QTemporaryFile configuration(QDir::tempPath() + QStringLiteral("/qv540-s2t-XXXXXX.json"));
        const QByteArray text = QString::fromLatin1(CharacterConfiguration).arg(jsonString(table)).toUtf8();
        if (!configuration.open() || configuration.write(text) != text.size() || !configuration.flush())
            return;
        // OpenCC throws more than its own exceptions through its C interface: a broken table
        // raises the dictionary library's, which would end the program.
        try {
            m_handle = opencc_open(QFile::encodeName(configuration.fileName()).constData());
        } catch (...) {
            m_handle = reinterpret_cast<opencc_t>(-1);
        }
    }
    ~CharacterConverter()
    {
        if (valid())
            opencc_close(m_handle);
    }
    CharacterConverter(const CharacterConverter &) = delete;
    CharacterConverter &operator=(const CharacterConverter &) = delete;

    bool valid() const { return m_handle != reinterpret_cast<opencc_t>(-1); }

    // The Traditional form of one character (as its UTF-16 units), or the character itself.
    QString convert(const QString &character)
    {
        const auto known = m_forms.constFind(character);
        if (known != m_forms.cend())
            return *known;
        const QByteArray utf8 = character.toUtf8();
        QString form = character;
        char *converted = nullptr;
        try {
            converted = opencc_convert_utf8(m_handle, utf8.constData(), size_t(utf8.size()));
        } catch (...) {
            converted = nullptr;
        }
        if (converted) {
            const QString result = QString::fromUtf8(converted);
            opencc_convert_utf8_free(converted);
            if (result.toUcs4().size() == 1)
                form = result;
        }
        m_forms.insert(character, form);
        return form;
    }

private:
    opencc_t m_handle = reinterpret_cast<opencc_t>(-1);
    QHash<QString, QString> m_forms;
};

std::unique_ptr<CharacterConverter> &converterSlot()
{
    static std::unique_ptr<CharacterConverter> converter;
    return converter;
}

CharacterConverter &converter()
{
    std::unique_ptr<CharacterConverter> &slot = converterSlot();
    if (!slot)
        slot = std::make_unique<CharacterConverter>(TraditionalConversion::tablePath());
    return *slot;
}

} // namespace

QString toTraditional(const QString &simplified)
{
    if (!converter().valid())
        return simplified;
    QString traditional;
    traditional.reserve(simplified.size());
    for (qsizetype i = 0; i < simplified.size();) {
        const qsizetype length = simplified[i].isHighSurrogate() && i + 1 < simplified.size() ? 2 : 1;
        const QString character = simplified.mid(i, length);
        traditional += character.front().unicode() < 0x80 ? character : converter().convert(character);
        i += length;
    }
    return traditional;
}

namespace TraditionalConversion {

QString tablePath()
{
    return QStringLiteral(QV540_OPENCC_DATA_DIR "/STCharacters.ocd2");
}

bool available()
{
    return converter().valid();
}

void useTable(const QString &table)
{
    converterSlot() = std::make_unique<CharacterConverter>(table);
}

} // namespace TraditionalConversion
