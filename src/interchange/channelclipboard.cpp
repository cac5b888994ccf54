#include "interchange/channelclipboard.h"

#include "interchange/channeljson.h"
#include "interchange/csvtext.h"
#include "rules/bands.h"
#include "rules/channelrules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringTokenizer>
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

// Reads the rows of a text without a header, a cell after another in the grid's order.
class GridRowReader
{
public:
    GridRowReader(const EditorState &base, const ChannelClipboard::GridWords &words)
        : m_bandName(Bands::items().at(std::clamp(base.currentBand, 0, BandCount - 1)))
        , m_band(Bands::limitsOf(m_bandName))
        , m_words(words)
    {}

    // The channel of a row; none for a row of empty cells.
    std::variant<std::optional<Channel>, SkippedRow> read(int line, const QStringList &cells)
    {
        m_line = line;
        m_cells = cells;
        if (std::all_of(cells.cbegin(), cells.cend(), [](const QString &cell) { return cell.trimmed().isEmpty(); }))
            return std::optional<Channel>();
        using ChannelRules::FrequencyEdit;
        EditorState scratch; // the row is typed into its channel 1
        const QString rx = cell(Column::RxFrequency);
        if (rx.isEmpty())
            return skip(Reason::NoFrequency);
        const FrequencyEdit rxEdit = ChannelRules::endFrequencyEdit(scratch, 1, Column::RxFrequency, rx, m_band);
        if (rxEdit != FrequencyEdit::Stored)
            return rxEdit == FrequencyEdit::OutOfBand ? skip(Reason::RxOutOfBand, 0, rx)
                                                      : skip(Reason::NotANumber, Column::RxFrequency, rx);
        const QString tx = cell(Column::TxFrequency);
        const FrequencyEdit txEdit = tx.isEmpty()
            ? FrequencyEdit::Stored
            : ChannelRules::endFrequencyEdit(scratch, 1, Column::TxFrequency, tx, m_band);
        if (txEdit != FrequencyEdit::Stored)
            return txEdit == FrequencyEdit::OutOfBand ? skip(Reason::TxOutOfBand, 0, tx)
                                                      : skip(Reason::NotANumber, Column::TxFrequency, tx);
        Channel channel = *scratch.channel(1);
        for (int field : {Column::RxTone, Column::TxTone}) {
            const auto tone = cell(field).isEmpty() ? Tone() : ChannelClipboard::toneOf(cell(field), m_words);
            if (!tone)
                return skip(Reason::ToneRefused, field, cell(field));
            ChannelRules::toneIn(channel, field) = *tone;
        }
        for (int field = Column::Power; field <= Column::Scan; ++field) {
            if (cell(field).isEmpty())
                continue;
            const auto item = ChannelClipboard::optionItemOf(field, cell(field), m_words);
            if (!item)
                return skip(Reason::UnknownValue, field, cell(field));
            ChannelRules::setOption(channel, field, *item);
        }
        return std::optional(channel);
    }

private:
    QString cell(int field) const { return m_cells.value(field - 1).trimmed(); }

    SkippedRow skip(Reason reason, int field = 0, const QString &value = {}) const
    {
        return {m_line, reason, field ? m_words.columnNames.value(field - 1) : QString(), value, m_bandName};
    }

    QString m_bandName;
    Bands::Limits m_band;
    const ChannelClipboard::GridWords &m_words;
    int m_line = 0;
    QStringList m_cells;
};

// The cells of one line; a line of a spreadsheet may quote a cell.
QStringList cellsOf(QStringView line, QChar separator)
{
    const CsvText::Document document = CsvText::parse(line, separator);
    return document.records.isEmpty() ? QStringList() : document.records.first().cells;
}

Rows gridRows(QStringView text, QChar separator, const EditorState &base, int room,
              const ChannelClipboard::GridWords &words)
{
    Rows rows(room);
    GridRowReader reader(base, words);
    int line = 0;
    for (QStringView row : QStringTokenizer(text, u'\n')) {
        ++line;
        if (row.endsWith(u'\r'))
            row.chop(1);
        const auto read = reader.read(line, cellsOf(row, separator));
        if (const auto *problem = std::get_if<SkippedRow>(&read))
            rows.skip(*problem);
        else
            rows.take(line, std::get<std::optional<Channel>>(read));
    }
    return rows;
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

Rows rowsOfText(QStringView text, const EditorState &base, int room, const GridWords &words)
{
    text = withoutEnd(text);
    const QStringView firstLine = text.left(text.indexOf(u'\n'));
    const QChar separator = text.contains(u'\t') ? u'\t' : u',';
    const QStringList header = cellsOf(firstLine, separator);
    const bool named = std::any_of(header.cbegin(), header.cend(), [](const QString &cell) {
        return cell.trimmed().compare(u"Frequency", Qt::CaseInsensitive) == 0;
    });
    return named ? CsvChannelTable::readRows(text, separator, base, room)
                 : gridRows(text, separator, base, room, words);
}

QList<Entry> entriesOf(const Rows &rows)
{
    QList<Entry> taken;
    for (const std::optional<Channel> &channel : rows.channels)
        taken << ChannelList::entryOfRead(channel);
    return taken;
}

std::optional<QString> singleValue(QStringView text)
{
    text = withoutEnd(text);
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
    switch (ChannelRules::enterValue(state, row, field, entry, band)) {
    case ChannelRules::CellEdit::OutOfBand: return TypedValue::OutOfBand;
    case ChannelRules::CellEdit::Refused: return TypedValue::Unknown;
    default: return TypedValue::Taken;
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
