#include "interchange/channelclipboard.h"

#include "interchange/channeljson.h"
#include "interchange/csvtext.h"
#include "rules/bands.h"
#include "rules/channelrules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cctype>
#include <variant>

using Column = EditorState::Column;
using ChannelList::Entry;
using CsvChannelTable::Rows;
using CsvChannelTable::SkippedRow;
using Reason = SkippedRow::Reason;

namespace {

// ---- Text in the grid's columns ----------------------------------------------------------------

// Pastes the records of a text into the grid's cells, a record a channel from the one pasted on
// down, its cells from the column pasted on rightwards, each cell as typing it into that cell
// does. A record of the eight columns pasted on the RX column is a whole channel; a narrower one
// changes only its cells. A record refused leaves its channel as it was.
class CellPaster
{
public:
    CellPaster(EditorState &state, const ChannelClipboard::GridWords &words)
        : m_state(state)
        , m_bandName(Bands::items().at(std::clamp(state.currentBand, 0, BandCount - 1)))
        , m_band(Bands::limitsOf(m_bandName))
        , m_words(words)
    {}

    // Record (line, cells) pasted at cell (row, column). Whether it changed the channel, or why not.
    std::variant<bool, SkippedRow> paste(int line, int row, int column, QStringList cells)
    {
        m_line = line;
        while (!cells.isEmpty() && cells.last().trimmed().isEmpty() && column + cells.size() - 1 > Column::Scan)
            cells.removeLast();
        if (column + cells.size() - 1 > Column::Scan)
            return skip(Reason::UnknownValue, 0, cells.last().trimmed());
        QList<int> fields;
        for (int i = 0; i < cells.size(); ++i)
            fields << column + i;
        return paste(line, row, fields, cells);
    }

    // Record (line, cells) pasted into channel row, cell i into fields[i] (0: a cell of no column).
    // All eight columns: a whole channel.
    std::variant<bool, SkippedRow> paste(int line, int row, const QList<int> &fields, QStringList cells)
    {
        m_line = line;
        for (QString &cell : cells)
            cell = cell.trimmed();
        for (int i = 0; i < cells.size(); ++i)
            if (fields.value(i) == 0)
                cells[i].clear();
        int columns = 0;
        for (int field = Column::RxFrequency; field <= Column::Scan; ++field)
            columns += fields.mid(0, cells.size()).contains(field) ? 1 : 0;
        const bool whole = columns == Column::Scan;
        const auto rxAt = fields.indexOf(int(Column::RxFrequency));
        const bool blank = std::all_of(cells.cbegin(), cells.cend(), [](const QString &c) { return c.isEmpty(); });
        EditorState attempt = m_state;
        if (whole) {
            ChannelRules::clearChannel(attempt, row);
            if (blank) {
                const bool changed = m_state.channelExists(row);
                m_state = attempt;
                return changed;
            }
        } else if (blank) {
            return false;
        }
        if (!attempt.channelExists(row) && (rxAt < 0 || cells.value(rxAt).isEmpty()))
            return skip(Reason::NoFrequency);
        m_order = fields;
        if (rxAt > 0 && rxAt < cells.size()) { // the RX cell first, as a new channel starts from it
            cells.move(rxAt, 0);
            m_order.move(rxAt, 0);
        }
        for (int i = 0; i < cells.size(); ++i) {
            const int field = m_order.value(i);
            if (field == 0)
                continue;
            if (cells[i].isEmpty()) {
                // An empty cell of a whole channel: no TX ("no TX" shows so), no tone, the
                // option a new channel has; of a narrower block, the cell as it was.
                if (whole && field == Column::TxFrequency)
                    attempt.channel(row)->tx = Frequency();
                continue;
            }
            if (auto problem = enter(attempt, row, field, cells[i]))
                return *problem;
        }
        const bool changed = attempt.channel(row) != m_state.channel(row);
        m_state = attempt;
        return changed;
    }

private:
    std::optional<SkippedRow> enter(EditorState &state, int row, int field, const QString &text) const
    {
        ChannelRules::CellEntry entry {text, std::nullopt};
        const bool frequency = field == Column::RxFrequency || field == Column::TxFrequency;
        if (frequency) {
            // Nothing is dropped from a pasted frequency, as typing would drop the keys it refuses.
            if (ChannelRules::frequencyEditorText(text) != text)
                return skip(Reason::NotANumber, field, text);
            if (ChannelRules::lowersOntoRaster(text))
                return skip(Reason::OffRaster, field, text);
        } else if (field == Column::RxTone || field == Column::TxTone) {
            if (const auto tone = ChannelClipboard::toneOf(text, m_words); tone && tone->isNone())
                entry.item = 0; // the Off item
        } else {
            bool number = false;
            text.toDouble(&number);
            if (number) // watts are written with their unit here: a bare number is no power
                return skip(Reason::UnknownValue, field, text);
            entry.item = ChannelClipboard::optionItemOf(field, text, m_words);
        }
        using ChannelRules::CellEdit;
        switch (ChannelRules::enterValue(state, row, field, entry, m_band)) {
        case CellEdit::Stored: return std::nullopt;
        case CellEdit::OutOfBand:
            return skip(field == Column::RxFrequency ? Reason::RxOutOfBand : Reason::TxOutOfBand, 0, text);
        case CellEdit::ToneRefused: return skip(Reason::ToneRefused, field, text);
        case CellEdit::Refused: return skip(Reason::UnknownValue, field, text);
        case CellEdit::Unchanged:
            return frequency ? std::optional(skip(Reason::NotANumber, field, text)) : std::nullopt;
        case CellEdit::Erased: return skip(Reason::NotANumber, field, text);
        }
        return std::nullopt;
    }

    SkippedRow skip(Reason reason, int field = 0, const QString &value = {}) const
    {
        return {m_line, reason, field ? m_words.columnNames.value(field - 1) : QString(), value, m_bandName};
    }

    EditorState &m_state;
    QString m_bandName;
    Bands::Limits m_band;
    const ChannelClipboard::GridWords &m_words;
    int m_line = 0;
    QList<int> m_order; // the fields of a record's cells, in the order they are entered
};

// The fields a header line of the grid's column names (in any language, with or without the
// channel number's column first) gives its cells, 0 for the channel number's; the two tone columns
// share a name, the first being RX's. Nothing for a line that is not such a header.
std::optional<QList<int>> gridHeader(const QStringList &cells, const ChannelClipboard::GridWords &words)
{
    QList<int> fields;
    bool named = false;
    for (const QString &cell : cells) {
        const QString name = cell.trimmed();
        if (name.isEmpty()) {
            fields << -1;
            continue;
        }
        int found = -1;
        for (int field = 0; field <= Column::Scan && found < 0; ++field)
            if (words.headers[field].contains(name, Qt::CaseInsensitive) && (field == 0 || !fields.contains(field)))
                found = field;
        if (found < 0)
            return std::nullopt;
        fields << found;
        named |= found > 0;
    }
    if (!named)
        return std::nullopt;
    for (int &field : fields)
        field = std::max(field, 0);
    return fields;
}

// Whether every record's first cell is a channel number (1 to 16, "01" as the printed sheet
// writes it) before a whole row of the grid: a column the paste passes over.
bool numbered(const QList<CsvText::Record> &records)
{
    static const QRegularExpression number(QStringLiteral("^0?([1-9]|1[0-6])$"));
    bool any = false;
    for (const CsvText::Record &record : records) {
        if (std::all_of(record.cells.cbegin(), record.cells.cend(),
                        [](const QString &c) { return c.trimmed().isEmpty(); }))
            continue;
        if (record.cells.size() != Column::Scan + 1 || !number.match(record.cells.first().trimmed()).hasMatch())
            return false;
        any = true;
    }
    return any;
}

// The cells of one line; a line of a spreadsheet may quote a cell.
QStringList cellsOf(QStringView line, QChar separator)
{
    const CsvText::Document document = CsvText::parse(line, separator);
    return document.records.isEmpty() ? QStringList() : document.records.first().cells;
}

// A text without the line ends after its last line.
QStringView withoutEnd(QStringView text)
{
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

bool holds(const QStringList &words, const QString &text)
{
    return words.contains(text, Qt::CaseInsensitive);
}

// {"qv540Channels": 1, "slots": [{"channel": {...}, "fallbacks": ["C885", ""]}, ...]}: each channel
// and the tones its cells fall back on in ChannelJson's exact mode; a slot without "channel" is
// empty.
constexpr int FormatVersion = 1;

std::optional<Entry> entryOfObject(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const QJsonArray fallbacks = object["fallbacks"].toArray();
    if (!value.isObject() || fallbacks.size() != 2)
        return std::nullopt;
    Entry slot;
    for (int i = 0; i < 2; ++i) {
        const auto tone = ChannelJson::toneOf(fallbacks[i], ChannelJson::Mode::Exact);
        if (!tone)
            return std::nullopt;
        slot.toneFallbacks[i] = *tone;
    }
    if (object.contains("channel")) {
        slot.channel = ChannelJson::exactOf(object["channel"].toObject());
        if (!slot.channel)
            return std::nullopt;
    }
    return slot;
}

} // namespace

namespace ChannelClipboard {

Copied copy(const EditorState &state, const QList<int> &rows, const ShownCell &shown)
{
    Copied copied;
    EditorState selected = state; // the export's rows: the channels copied only
    ChannelRules::clearAllChannels(selected);
    for (int row : rows) {
        QStringList cells;
        for (int field = Column::RxFrequency; field <= Column::Scan; ++field)
            cells << shown(row, field);
        copied.text += cells.join(u'\t') + u'\n';
        selected.channel(row) = state.channel(row);
    }
    copied.csv = CsvChannelTable::exportTable(selected).text;
    copied.exact = exactOf(ChannelList::entriesOf(state, rows));
    return copied;
}

QByteArray exactOf(const QList<Entry> &taken)
{
    using ChannelJson::Mode;
    QJsonArray slotArray;
    for (const Entry &slot : taken) {
        QJsonObject object {{"fallbacks",
                             QJsonArray {ChannelJson::toneJson(slot.toneFallbacks[0], Mode::Exact),
                                         ChannelJson::toneJson(slot.toneFallbacks[1], Mode::Exact)}}};
        if (slot.channel)
            object["channel"] = ChannelJson::toJson(*slot.channel, Mode::Exact);
        slotArray.append(object);
    }
    return QJsonDocument(QJsonObject {{"qv540Channels", FormatVersion}, {"slots", slotArray}})
        .toJson(QJsonDocument::Compact);
}

std::optional<QList<Entry>> entriesOfExact(const QByteArray &bytes)
{
    const QJsonObject document = QJsonDocument::fromJson(bytes).object();
    const QJsonArray slotArray = document["slots"].toArray();
    if (document["qv540Channels"].toInt() != FormatVersion || slotArray.isEmpty() || slotArray.size() > ChannelCount)
        return std::nullopt;
    QList<Entry> taken;
    for (const QJsonValue &value : slotArray) {
        const auto slot = entryOfObject(value);
        if (!slot)
            return std::nullopt;
        taken << *slot;
    }
    return taken;
}

Rows pasteText(EditorState &state, int row, int column, QStringView text, const GridWords &words)
{
    text = withoutEnd(text);
    const QStringView firstLine = text.left(text.indexOf(u'\n'));
    const QChar separator = text.contains(u'\t') ? u'\t' : u',';
    const QStringList header = cellsOf(firstLine, separator);
    const bool named = std::any_of(header.cbegin(), header.cend(), [](const QString &cell) {
        return cell.trimmed().compare(u"Frequency", Qt::CaseInsensitive) == 0;
    });
    if (named) {
        // A row of a channel list is a whole channel; a row refused keeps its channel's place.
        Rows rows = CsvChannelTable::readRows(text, separator, state, ChannelCount - row + 1);
        for (int i = 0; i < rows.channels.size(); ++i)
            ChannelList::setEntry(state, row + rows.places.value(i, i), ChannelList::entryOfRead(rows.channels[i]));
        return rows;
    }
    Rows rows(ChannelCount - row + 1);
    const CsvText::Document document = CsvText::parse(text, separator, CsvText::Lines::Every);
    if (document.unclosedQuoteLine > 0) {
        rows.failure = CsvChannelTable::Import::Failure::UnclosedQuote;
        rows.failureLine = document.unclosedQuoteLine;
        return rows;
    }
    CellPaster paster(state, words);
    const int first = std::clamp(column, int(Column::RxFrequency), int(Column::Scan));
    QList<CsvText::Record> records = document.records;
    // A header line of the grid's names decides the columns; a first column of channel numbers
    // is passed over.
    const auto gridNames = records.isEmpty() ? std::nullopt : gridHeader(records.first().cells, words);
    if (gridNames)
        records.removeFirst();
    const bool skipNumbers = !gridNames && first == Column::RxFrequency && numbered(records);
    for (int i = 0; i < records.size(); ++i) {
        CsvText::Record &record = records[i];
        if (skipNumbers && !record.cells.isEmpty())
            record.cells.removeFirst();
        if (row + i > ChannelCount) {
            if (std::any_of(record.cells.cbegin(), record.cells.cend(),
                            [](const QString &c) { return !c.trimmed().isEmpty(); }))
                rows.skip({record.line, Reason::PastChannel16, {}, {}, {}});
            continue;
        }
        const auto pasted = gridNames ? paster.paste(record.line, row + i, *gridNames, record.cells)
                                      : paster.paste(record.line, row + i, first, record.cells);
        if (const auto *problem = std::get_if<SkippedRow>(&pasted))
            rows.skip(*problem);
        else if (std::get<bool>(pasted))
            rows.channels << state.channel(row + i);
    }
    return rows;
}

std::optional<SkippedRow> refusedSlot(const Entry &slot, int number, const GridWords &words)
{
    const auto refused = [&](Reason reason, int field, const QString &value) {
        return SkippedRow {number, reason, words.columnNames.value(field - 1), value, {}};
    };
    if (!slot.channel)
        return std::nullopt;
    for (int field : {Column::RxFrequency, Column::TxFrequency}) {
        const Frequency &frequency = ChannelRules::frequencyIn(*slot.channel, field);
        if (field == Column::TxFrequency && frequency.isNone())
            continue;
        if (!frequency.units())
            return refused(Reason::NotANumber, field, frequency.text());
        if (ChannelRules::lowersOntoRaster(frequency.text()))
            return refused(Reason::OffRaster, field, frequency.text());
    }
    for (int field : {Column::RxTone, Column::TxTone}) {
        const Tone &tone = ChannelRules::toneIn(*slot.channel, field);
        // A tone typing its text gives back (CTCSS 67.0 to 254.1 Hz, DCS codes in octal).
        if (!tone.isNone() && ChannelRules::typedTone(tone.text()) != std::optional(tone))
            return refused(Reason::ToneRefused, field, tone.text());
    }
    return std::nullopt;
}

bool outsideBand(const Entry &slot, Bands::Limits band)
{
    if (!slot.channel)
        return false;
    return !Bands::contains(band, slot.channel->rx)
        || (!slot.channel->tx.isNone() && !Bands::contains(band, slot.channel->tx));
}

std::optional<QString> singleValue(QStringView text)
{
    text = withoutEnd(text);
    // A number with a decimal comma ("88,5") is one value, which its cell refuses, not two cells.
    static const QRegularExpression decimalComma(QStringLiteral("^\\s*\\d+,\\d+\\s*$"));
    if (decimalComma.match(text).hasMatch())
        return text.trimmed().toString();
    if (text.contains(u'\t') || text.contains(u',') || text.contains(u'\n') || text.contains(u'\r'))
        return std::nullopt;
    return text.trimmed().toString();
}

TypedValue typeValue(EditorState &state, int row, int field, const QString &value, Bands::Limits band,
                     const GridWords &words)
{
    ChannelRules::CellEntry entry {value, std::nullopt};
    if (field == Column::RxTone || field == Column::TxTone) {
        if (const auto tone = toneOf(value, words); tone && tone->isNone())
            entry.item = 0; // the Off item
    } else if (field >= Column::Power) {
        entry.item = optionItemOf(field, value, words);
    }
    // A value refused leaves the cell as it was (a tone refused does not fall back, as typing's does).
    EditorState attempt = state;
    switch (ChannelRules::enterValue(attempt, row, field, entry, band)) {
    case ChannelRules::CellEdit::OutOfBand: return TypedValue::OutOfBand;
    case ChannelRules::CellEdit::Refused:
    case ChannelRules::CellEdit::ToneRefused: return TypedValue::Unknown;
    default: state = attempt; return TypedValue::Taken;
    }
}

std::optional<int> optionItemOf(int field, const QString &text, const GridWords &words)
{
    const auto &items = words.options.at(field - Column::Power);
    for (int item = 0; item < 2; ++item)
        if (holds(items[item], text.trimmed()))
            return item;
    return CsvChannelTable::optionItemOf(field, text.trimmed());
}

std::optional<Tone> toneOf(const QString &text, const GridWords &words)
{
    if (holds(words.toneOff, text.trimmed()))
        return Tone();
    return ChannelRules::typedTone(text.trimmed());
}

} // namespace ChannelClipboard
