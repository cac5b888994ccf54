/*
 * Splits decoded text into records of cells, and writes cells back as one separated line. Reader
 * walks the text with one cursor and a line counter. next skips comment and blank lines,
 * readRecord collects the cells, readQuoted reads a cell that starts with a quote, and endLine
 * steps over each line end and counts it. A quote that never closes stops the reader for good.
 * parse gathers every record together with that line.
 */
#include "interchange/csvtext.h"

#include <QStringDecoder>
#include <algorithm>

namespace CsvText {

namespace {

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// Cells of whitespace only count as empty, so a line such as " , " is blank.
bool blank(const Record &record)
{
    return std::all_of(record.cells.cbegin(), record.cells.cend(),
                       [](const QString &cell) { return cell.trimmed().isEmpty(); });
}

bool needsQuotes(const QString &cell, QChar separator)
{
    // An empty cell is written bare, with nothing between its separators.
    if (cell.isEmpty())
        return false;
    return cell.contains(separator) || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r')
        || cell.front().isSpace() || cell.back().isSpace();
}

} // namespace

QString decode(const QByteArray &bytes)
{
    // A Stateless decoder keeps no partial sequence between calls, so the whole array is decoded
    // in one go. The mark is dropped after decoding, where it is a single character.
    QStringDecoder toUtf16(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = toUtf16(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

Reader::Reader(QStringView text, QChar separator, Lines lines) : m_text(text), m_separator(separator), m_lines(lines) {}

std::optional<Record> Reader::next()
{
    // Once a quote has failed to close, every later call returns nothing.
    while (m_at < m_text.size() && m_unclosedQuoteLine == 0) {
        // A "#" counts only as the first character of a record, and in Every mode such a line is
        // an ordinary record.
        if (m_text[m_at] == u'#' && m_lines == Lines::Filled) {
            skipLine();
            continue;
        }
        // The record keeps the line it starts on, even when a quoted cell carries it over later
        // lines.
        Record record {m_line, {}};
        if (!readRecord(record.cells)) {
            m_unclosedQuoteLine = record.line;
            break;
        }
        // In Every mode an empty line is a record of one empty cell.
        if (m_lines == Lines::Every || !blank(record))
            return record;
    }
    return std::nullopt;
}

// Reads cells up to and including the record's line end; false at a quote that never closes.
bool Reader::readRecord(QStringList &cells)
{
    for (;;) {
        QString cell;
        // A quoted start is read first. Whatever follows the closing quote up to the separator is
        // appended, so "ab"c gives abc.
        if (m_at < m_text.size() && m_text[m_at] == u'"' && !readQuoted(cell))
            return false;
        const qsizetype start = m_at;
        while (m_at < m_text.size() && m_text[m_at] != m_separator && !isLineEnd(m_text[m_at]))
            ++m_at;
        cell += m_text.sliced(start, m_at - start);
        cells.append(cell);
        if (m_at < m_text.size() && m_text[m_at] == m_separator) {
            ++m_at;
            continue;
        }
        endLine();
        return true;
    }
}

bool Reader::readQuoted(QString &cell)
{
    ++m_at; // the opening quote
    while (m_at < m_text.size()) {
        const QChar c = m_text[m_at];
        if (c == u'"') {
            if (m_at + 1 < m_text.size() && m_text[m_at + 1] == u'"') {
                cell += u'"';
                m_at += 2;
                continue;
            }
            ++m_at;
            return true;
        }
        if (isLineEnd(c)) {
            endLine();
            // Any line end inside quotes, CR LF included, becomes one LF in the cell and still
            // counts as a line.
            cell += u'\n';
            continue;
        }
        cell += c;
        ++m_at;
    }
    return false;
}

void Reader::skipLine()
{
    while (m_at < m_text.size() && !isLineEnd(m_text[m_at]))
        ++m_at;
    endLine();
}

// Steps over one line end (CR LF, LF or CR), if there is one.
void Reader::endLine()
{
    if (m_at >= m_text.size())
        return;
    // Example: at "\r\nx" the cursor moves two places onto x, and the line count goes up by one.
    if (m_text[m_at] == u'\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == u'\n')
        ++m_at;
    ++m_at;
    ++m_line;
}

Document parse(QStringView text, QChar separator, Lines lines)
{
    Document document;
    Reader reader(text, separator, lines);
    while (auto record = reader.next())
        document.records.append(std::move(*record));
    document.unclosedQuoteLine = reader.unclosedQuoteLine();
    return document;
}

QString line(const QStringList &cells, QChar separator)
{
    QStringList written;
    for (const QString &cell : cells) {
        // Example: a"b is written as "a""b", and an empty cell stays empty.
        if (needsQuotes(cell, separator))
            written << u'"' + QString(cell).replace(u'"', QStringLiteral("\"\"")) + u'"';
        else
            written << cell;
    }
    return written.join(separator);
}

} // namespace CsvText
