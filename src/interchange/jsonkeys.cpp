/*
 * Finds the first key that appears twice within one JSON object, which a parsed QJsonObject cannot
 * show because it holds one value per key. Scanner moves one cursor through the bytes: value
 * dispatches on the first character, object keeps the set of keys already met in that object,
 * array numbers its items, and string resolves escapes so that keys compare as a parser sees them.
 * Each level passes down a path such as channels[2].rx, which becomes the Duplicate's place. The
 * text is taken as valid JSON, and the scan ends at the first duplicate in text order.
 */
#include "interchange/jsonkeys.h"

#include "image/textconversions.h"

#include <QSet>
#include <cstring>

namespace JsonKeys {

namespace {

// Walks a valid JSON text, value by value, keeping the keys of each object it is in.
class Scanner
{
public:
    explicit Scanner(QByteArrayView text) : m_text(text) {}

    // At the end of the text, or for a string or literal, there is nothing to report; only objects
    // and arrays can hold a duplicate.
    std::optional<Duplicate> value(const QString &where)
    {
        skipBlanks();
        if (m_at >= m_text.size())
            return std::nullopt;
        switch (m_text[m_at]) {
        case '{': return object(where);
        case '[': return array(where);
        case '"': string(); return std::nullopt;
        default:
            // None of these delimiters can occur inside a number or literal, so the scan stops
            // just after it.
            while (m_at < m_text.size() && !QByteArrayView(",]} \t\r\n").contains(m_text[m_at]))
                ++m_at; // a number, true, false or null
            return std::nullopt;
        }
    }

private:
    std::optional<Duplicate> object(const QString &where)
    {
        ++m_at; // {
        // The set belongs to one object, so the same key in a sibling or nested object is no
        // duplicate.
        QSet<QString> keys;
        for (;;) {
            skipBlanks();
            if (m_at >= m_text.size() || m_text[m_at] == '}')
                break;
            if (m_text[m_at] == ',') {
                ++m_at;
                continue;
            }
            const QString key = string();
            // The place names the key as messages quote a value: a short part of it on one line.
            const QString shown = excerptOf(key);
            // Example: key k inside the first item of x has the place x[0].k. At the top level the
            // place is the key alone.
            const QString place = where.isEmpty() ? shown : where + u'.' + shown;
            if (keys.contains(key))
                return Duplicate {key, place};
            keys.insert(key);
            skipBlanks();
            // Valid JSON has only blanks before the colon, so one step passes it; value skips the
            // blanks after it.
            ++m_at; // :
            if (auto duplicate = value(place))
                return duplicate;
        }
        ++m_at;
        return std::nullopt;
    }

    std::optional<Duplicate> array(const QString &where)
    {
        ++m_at; // [
        for (int index = 0;; ++index) {
            skipBlanks();
            if (m_at >= m_text.size() || m_text[m_at] == ']')
                break;
            // The comma is taken before the item, so the index counts items, not commas.
            if (m_text[m_at] == ',')
                ++m_at;
            if (auto duplicate = value(QStringLiteral("%1[%2]").arg(where).arg(index)))
                return duplicate;
            skipBlanks();
        }
        ++m_at;
        return std::nullopt;
    }

    // A string, its escapes resolved, so that "r\u0078" is the key rx.
    QString string()
    {
        ++m_at; // the opening quote
        QByteArray utf8;
        QString text;
        while (m_at < m_text.size() && m_text[m_at] != '"') {
            if (m_text[m_at] != '\\') {
                // Plain bytes gather as UTF-8 and are decoded in one piece at the next escape or
                // at the end, so a multibyte character is never split.
                utf8 += m_text[m_at++];
                continue;
            }
            text += QString::fromUtf8(utf8);
            utf8.clear();
            const char escaped = m_text[m_at + 1];
            m_at += 2;
            if (escaped == 'u') {
                // Four hex digits give one UTF-16 unit. A surrogate pair arrives as two escapes
                // and joins up in the text.
                text += QChar(char16_t(QByteArray(m_text.sliced(m_at, 4).data(), 4).toUShort(nullptr, 16)));
                m_at += 4;
                continue;
            }
            const char *const from = "bfnrt", *const to = "\b\f\n\r\t";
            const char *special = std::strchr(from, escaped);
            // Any other escape, such as \" or \/, is taken as the character itself.
            text += QLatin1Char(special ? to[special - from] : escaped);
        }
        ++m_at; // the closing quote
        return text + QString::fromUtf8(utf8);
    }

    void skipBlanks()
    {
        while (m_at < m_text.size() && QByteArrayView(" \t\r\n").contains(m_text[m_at]))
            ++m_at;
    }

    QByteArrayView m_text;
    qsizetype m_at = 0;
};

} // namespace

std::optional<Duplicate> firstDuplicate(QByteArrayView json)
{
    // Only the first value of the text is scanned, and the empty path leaves top-level keys bare.
    return Scanner(json).value(QString());
}

} // namespace JsonKeys
