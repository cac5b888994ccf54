/*
 * Moves channels between the editor and the clipboard. copy writes three forms of the same rows:
 * tab-separated grid text in the shown language, a CSV export holding only those rows, and the
 * program's own JSON of whole slots, which slotsOfExact reads back. rowsOfText sends text whose
 * first line names a "Frequency" column to the CSV reader; other text goes to GridRowReader, which
 * types each row into a scratch EditorState so the editor's own rules decide what is stored.
 * singleValue and typeValue handle pasting one value into one cell, recognising words through the
 * cached cellWords.
 */
#include "i18n/channelclipboard.h"

#include "editor/bands.h"
#include "editor/channelrules.h"
#include "i18n/captions.h"
#include "interchange/csvtext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringTokenizer>
#include <algorithm>
#include <cctype>
#include <variant>

using Column = EditorState::Column;
using ChannelList::Slot;
using CsvChannelTable::Rows;
using CsvChannelTable::SkippedRow;
using Reason = SkippedRow::Reason;

namespace {

// ---- The program's own format ------------------------------------------------------------------
//
// {"qv540Channels": 1, "slots": [{"channel": {...}, "fallbacks": ["C885", ""]}, ...]}: frequencies
// as their field's four bytes in hex, tones as "" (none), "C" and the CTCSS value in tenths of a
// hertz, or "D", the DCS code in octal and its polarity letter; a slot without "channel" is empty.

constexpr int FormatVersion = 1;

// A CTCSS tone of 885 tenths becomes "C885".
QString toneCode(const Tone &tone)
{
    switch (tone.kind()) {
    case Tone::Kind::None: return {};
    case Tone::Kind::Ctcss: return u'C' + QString::number(tone.tenths());
    case Tone::Kind::Dcs: break;
    }
    // The DCS number is written as three octal digits: code 19 gives "D023N", or "D023I" when
    // inverted.
    const DcsCode code = tone.dcsCode();
    return QStringLiteral("D%1%2").arg(code.code, 3, 8, QLatin1Char('0')).arg(QChar(code.inverted ? u'I' : u'N'));
}

std::optional<Tone> toneOfCode(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString code = value.toString();
    if (code.isEmpty())
        return Tone();
    bool ok = false;
    // The length limit allows up to four digits after "C". "C" alone fails toInt, and a negative
    // value such as "C-12" fails the sign check.
    if (code.front() == u'C' && code.size() <= 5) {
        const int tenths = code.mid(1).toInt(&ok);
        return ok && tenths >= 0 ? std::optional(Tone::ctcss(tenths)) : std::nullopt;
    }
    if (code.front() == u'D' && code.size() == 5 && (code.back() == u'N' || code.back() == u'I')) {
        const int number = code.mid(1, 3).toInt(&ok, 8);
        return ok && number >= 0 ? std::optional(Tone::dcs({number, code.back() == u'I'})) : std::nullopt;
    }
    return std::nullopt;
}

QString frequencyCode(const Frequency &frequency)
{
    const FrequencyBytes &bytes = frequency.bytes();
    // Each byte becomes two hex digits, so a four-byte field gives eight characters.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes.data()), bytes.size()).toHex());
}

std::optional<Frequency> frequencyOfCode(const QJsonValue &value)
{
    const QByteArray hex = value.toString().toLatin1();
    const bool isHex = std::all_of(hex.cbegin(), hex.cend(), [](char c) { return std::isxdigit(uchar(c)); });
    // A non-string value converts to an empty string, so the length check also rejects it. The
    // check also guarantees fromHex yields exactly four bytes for the copy below.
    if (!value.isString() || hex.size() != 8 || !isHex)
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(hex);
    FrequencyBytes field;
    std::copy(bytes.cbegin(), bytes.cend(), field.begin());
    return Frequency::ofBytes(field);
}

QJsonObject channelObject(const Channel &channel)
{
    return {{"rx", frequencyCode(channel.rx)},
            {"tx", frequencyCode(channel.tx)},
            {"rxTone", toneCode(channel.rxTone)},
            {"txTone", toneCode(channel.txTone)},
            {"highPower", channel.power == Power::High},
            {"busyLock", channel.busyLock == BusyLock::Carrier},
            {"wide", channel.bandwidth == Bandwidth::Wide},
            {"scan", channel.scan}};
}

std::optional<Channel> channelOfObject(const QJsonObject &object)
{
    const auto rx = frequencyOfCode(object["rx"]);
    const auto tx = frequencyOfCode(object["tx"]);
    const auto rxTone = toneOfCode(object["rxTone"]);
    const auto txTone = toneOfCode(object["txTone"]);
    // All four flags must be real JSON booleans; a missing or numeric flag rejects the channel
    // rather than defaulting it.
    const bool flags = object["highPower"].isBool() && object["busyLock"].isBool() && object["wide"].isBool()
        && object["scan"].isBool();
    if (!rx || rx->isNone() || !tx || !rxTone || !txTone || !flags)
        return std::nullopt; // a channel always has its RX frequency
    Channel channel {*rx, *tx, *rxTone, *txTone};
    channel.power = object["highPower"].toBool() ? Power::High : Power::Low;
    channel.busyLock = object["busyLock"].toBool() ? BusyLock::Carrier : BusyLock::Off;
    channel.bandwidth = object["wide"].toBool() ? Bandwidth::Wide : Bandwidth::Narrow;
    channel.scan = object["scan"].toBool();
    return channel;
}

std::optional<Slot> slotOfObject(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const QJsonArray fallbacks = object["fallbacks"].toArray();
    // A slot needs exactly two fallback tones, even when it holds no channel.
    if (!value.isObject() || fallbacks.size() != 2)
        return std::nullopt;
    Slot slot;
    for (int i = 0; i < 2; ++i) {
        const auto tone = toneOfCode(fallbacks[i]);
        if (!tone)
            return std::nullopt;
        slot.toneFallbacks[i] = *tone;
    }
    // A missing "channel" key means an empty slot, but a present one that fails to read rejects
    // the whole slot.
    if (object.contains("channel")) {
        slot.channel = channelOfObject(object["channel"].toObject());
        if (!slot.channel)
            return std::nullopt;
    }
    return slot;
}

// ---- Text in the grid's columns ----------------------------------------------------------------

// The words a cell may hold for each value: the grid's items in the three languages, then the
// CSV columns' words.
struct CellWords
{
    QStringList toneOff;
    std::array<std::array<QStringList, 2>, 4> options; // columns 5 to 8, items 0 and 1
};

// Built once on first call and reused. The CSV words are appended after the three languages'
// items.
const CellWords &cellWords()
{
    static const CellWords words = [] {
        CellWords all;
        for (LanguageMode mode : {Language::Simplified, Language::English, Language::Traditional}) {
            const CellTexts texts = CellTexts::forLanguage(mode);
            all.toneOff << texts.toneOff;
            for (int column = Column::Power; column <= Column::Scan; ++column)
                for (int item = 0; item < 2; ++item)
                    all.options[column - Column::Power][item] << texts.option(column, item);
        }
        auto &[power, busyLock, bandwidth, scan] = all.options;
        power[0] << "Low";
        power[1] << "High";
        busyLock[0] << "off";
        busyLock[1] << "carrier";
        bandwidth[0] << "NFM";
        bandwidth[1] << "FM";
        scan[0] << "S"; // the Skip column's mark
        return all;
    }();
    return words;
}

bool holds(const QStringList &words, const QString &text)
{
    // The text must equal a whole word of the list, ignoring case, not merely contain it.
    return words.contains(text, Qt::CaseInsensitive);
}

// Reads the rows of a text without a header, a cell after another in the grid's order.
class GridRowReader
{
public:
    // currentBand is clamped, so an out-of-range band index reads rows against the first or last
    // band. The column names are kept in the report language for naming failed cells.
    GridRowReader(const EditorState &base, LanguageMode language)
        : m_bandName(Bands::items().at(std::clamp(base.currentBand, 0, BandCount - 1)))
        , m_band(Bands::limitsOf(m_bandName))
    {
        for (int field = Column::RxFrequency; field <= Column::Scan; ++field)
            m_columnNames << captionText(QStringLiteral("Grid1.header[%1]").arg(field), language);
    }

    // The channel of a row; none for a row of empty cells.
    std::variant<std::optional<Channel>, SkippedRow> read(int line, const QStringList &cells)
    {
        m_line = line;
        m_cells = cells;
        // A row of blank cells yields no channel, rather than a skip, so it can clear a slot.
        if (std::all_of(cells.cbegin(), cells.cend(), [](const QString &cell) { return cell.trimmed().isEmpty(); }))
            return std::optional<Channel>();
        using ChannelRules::FrequencyEdit;
        // Typing into a scratch channel 1 applies the same frequency rules as the grid editor,
        // including band limits.
        EditorState scratch; // the row is typed into its channel 1
        const QString rx = cell(Column::RxFrequency);
        if (rx.isEmpty())
            return skip(Reason::NoFrequency);
        const FrequencyEdit rxEdit = ChannelRules::endFrequencyEdit(scratch, 1, Column::RxFrequency, rx, m_band);
        // An out-of-band frequency is reported with no column name but with its value and the
        // band's name.
        if (rxEdit != FrequencyEdit::Stored)
            return rxEdit == FrequencyEdit::OutOfBand ? skip(Reason::RxOutOfBand, 0, rx)
                                                      : skip(Reason::NotANumber, Column::RxFrequency, rx);
        const QString tx = cell(Column::TxFrequency);
        // An empty TX cell is not an error; the channel keeps whatever TX the RX edit left.
        const FrequencyEdit txEdit = tx.isEmpty()
            ? FrequencyEdit::Stored
            : ChannelRules::endFrequencyEdit(scratch, 1, Column::TxFrequency, tx, m_band);
        if (txEdit != FrequencyEdit::Stored)
            return txEdit == FrequencyEdit::OutOfBand ? skip(Reason::TxOutOfBand, 0, tx)
                                                      : skip(Reason::NotANumber, Column::TxFrequency, tx);
        Channel channel = *scratch.channel(1);
        for (int field : {Column::RxTone, Column::TxTone}) {
            // An empty tone cell means no tone, and any other text must be a known no-tone word or
            // a tone the editor accepts.
            const auto tone = cell(field).isEmpty() ? Tone() : ChannelClipboard::toneOf(cell(field));
            if (!tone)
                return skip(Reason::ToneRefused, field, cell(field));
            ChannelRules::toneIn(channel, field) = *tone;
        }
        for (int field = Column::Power; field <= Column::Scan; ++field) {
            // Empty option cells keep the option the RX edit left.
            if (cell(field).isEmpty())
                continue;
            const auto item = ChannelClipboard::optionItemOf(field, cell(field));
            if (!item)
                return skip(Reason::UnknownValue, field, cell(field));
            // pickOption works on an EditorState, so the channel is put back into scratch before
            // each pick and read out after it, keeping the tones set above.
            scratch.channel(1) = channel;
            ChannelRules::pickOption(scratch, 1, field, *item);
            channel = *scratch.channel(1);
        }
        return std::optional(channel);
    }

private:
    // value returns an empty string past the end, so a short row reads its missing trailing cells
    // as empty.
    QString cell(int field) const { return m_cells.value(field - 1).trimmed(); }

    SkippedRow skip(Reason reason, int field = 0, const QString &value = {}) const
    {
        // Field 0 means no column applies; otherwise the name is the field's header in the report
        // language.
        return {m_line, reason, field ? m_columnNames.at(field - 1) : QString(), value, m_bandName};
    }

    QString m_bandName;
    Bands::Limits m_band;
    QStringList m_columnNames;
    int m_line = 0;
    QStringList m_cells;
};

// The cells of one line; a line of a spreadsheet may quote a cell.
QStringList cellsOf(QStringView line, QChar separator)
{
    const CsvText::Document document = CsvText::parse(line, separator);
    // Only the first record is used; a line that parses to nothing gives no cells.
    return document.records.isEmpty() ? QStringList() : document.records.first().cells;
}

Rows gridRows(QStringView text, QChar separator, const EditorState &base, int room, LanguageMode language)
{
    // room is passed on to Rows unchanged; the reader itself never checks it.
    Rows rows(room);
    GridRowReader reader(base, language);
    int line = 0;
    // Lines are numbered from 1, counting empty lines, so a report names the line as it appears in
    // the pasted text. A trailing CR is chopped to accept CRLF text.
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

// A value as typing it into a tone cell leaves it: the keys the tone editor refuses dropped.
QString typedToneText(const QString &value)
{
    QString typed;
    for (QChar c : value)
        if (const auto key = ChannelRules::toneKey(c))
            typed += *key;
    return typed;
}

// A text without the line ends after its last line.
QStringView withoutEnd(QStringView text)
{
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

} // namespace

namespace ChannelClipboard {

Copied copy(const EditorState &state, const QList<int> &rows, const CellTexts &shown)
{
    Copied copied;
    // All channels of the copy are cleared and only the copied rows are put back, so the CSV
    // export holds just these channels at their own row numbers.
    EditorState selected = state; // the export's rows: the channels copied only
    ChannelRules::clearAllChannels(selected);
    for (int row : rows) {
        QStringList cells;
        for (int field = Column::RxFrequency; field <= Column::Scan; ++field)
            cells << cellText(state, row, field, shown);
        // Every row, the last included, ends with a line end; withoutEnd strips it again when
        // pasting.
        copied.text += cells.join(u'\t') + u'\n';
        selected.channel(row) = state.channel(row);
    }
    copied.csv = CsvChannelTable::exportTable(selected).text;
    copied.exact = exactOf(ChannelList::slotsOf(state, rows));
    return copied;
}

QByteArray exactOf(const QList<Slot> &taken)
{
    QJsonArray slotArray;
    for (const Slot &slot : taken) {
        QJsonObject object {
            {"fallbacks", QJsonArray {toneCode(slot.toneFallbacks[0]), toneCode(slot.toneFallbacks[1])}}};
        if (slot.channel)
            object["channel"] = channelObject(*slot.channel);
        slotArray.append(object);
    }
    return QJsonDocument(QJsonObject {{"qv540Channels", FormatVersion}, {"slots", slotArray}})
        .toJson(QJsonDocument::Compact);
}

std::optional<QList<Slot>> slotsOfExact(const QByteArray &bytes)
{
    const QJsonObject document = QJsonDocument::fromJson(bytes).object();
    const QJsonArray slotArray = document["slots"].toArray();
    // Text that is not a JSON object reads as an empty object, so its version is 0 and it is
    // refused here. Between one and ChannelCount slots are accepted.
    if (document["qv540Channels"].toInt() != FormatVersion || slotArray.isEmpty() || slotArray.size() > ChannelCount)
        return std::nullopt;
    QList<Slot> taken;
    for (const QJsonValue &value : slotArray) {
        const auto slot = slotOfObject(value);
        // One unreadable slot rejects the whole paste rather than pasting part of it.
        if (!slot)
            return std::nullopt;
        taken << *slot;
    }
    return taken;
}

Rows rowsOfText(QStringView text, const EditorState &base, int room, LanguageMode language)
{
    text = withoutEnd(text);
    // With no line break, indexOf gives -1 and left returns the whole text, so a single line
    // serves as its own first line.
    const QStringView firstLine = text.left(text.indexOf(u'\n'));
    // A tab anywhere in the text makes it tab-separated; otherwise commas separate cells.
    const QChar separator = text.contains(u'\t') ? u'\t' : u',';
    const QStringList header = cellsOf(firstLine, separator);
    const bool named = std::any_of(header.cbegin(), header.cend(), [](const QString &cell) {
        return cell.trimmed().compare(u"Frequency", Qt::CaseInsensitive) == 0;
    });
    return named ? CsvChannelTable::readRows(text, separator, base, room)
                 : gridRows(text, separator, base, room, language);
}

std::optional<QString> singleValue(QStringView text)
{
    text = withoutEnd(text);
    // A value holding a separator or an inner line break is several cells, so it is refused; only
    // the trailing line ends were removed before this check.
    if (text.contains(u'\t') || text.contains(u',') || text.contains(u'\n') || text.contains(u'\r'))
        return std::nullopt;
    return text.trimmed().toString();
}

TypedValue typeValue(EditorState &state, int row, int field, const QString &value, Bands::Limits band)
{
    // A row without a channel takes any value as its RX frequency.
    const int target = state.channelExists(row) ? field : int(Column::RxFrequency);
    if (target == Column::RxFrequency || target == Column::TxFrequency) {
        // The value is first turned into the text the frequency editor accepts. Only an
        // out-of-band result is reported; any other outcome counts as taken.
        const QString typed = ChannelRules::frequencyEditorText(value);
        return ChannelRules::endFrequencyEdit(state, row, target, typed, band) == ChannelRules::FrequencyEdit::OutOfBand
            ? TypedValue::OutOfBand
            : TypedValue::Taken;
    }
    if (target == Column::RxTone || target == Column::TxTone) {
        // A no-tone word picks item 0 of the tone list. Anything else is typed into the tone
        // editor key by key, with refused keys dropped.
        if (const auto tone = toneOf(value); tone && tone->isNone())
            ChannelRules::pickTone(state, row, target, 0);
        else
            ChannelRules::endToneEdit(state, row, target, typedToneText(value), false);
        return TypedValue::Taken;
    }
    const auto item = optionItemOf(target, value);
    if (!item)
        return TypedValue::Unknown;
    ChannelRules::pickOption(state, row, target, *item);
    return TypedValue::Taken;
}

std::optional<int> optionItemOf(int field, const QString &text)
{
    // Options are kept at column minus Power, the same slots that CellTexts uses.
    const auto &items = cellWords().options.at(field - Column::Power);
    for (int item = 0; item < 2; ++item)
        if (holds(items[item], text.trimmed()))
            return item;
    // Power also accepts any spelling the CSV reader takes as high or low power.
    if (field == Column::Power)
        if (const auto high = CsvChannelTable::isHighPower(text.trimmed()))
            return *high ? 1 : 0;
    return std::nullopt;
}

std::optional<Tone> toneOf(const QString &text)
{
    if (holds(cellWords().toneOff, text.trimmed()))
        return Tone();
    return ChannelRules::typedTone(text.trimmed());
}

} // namespace ChannelClipboard
