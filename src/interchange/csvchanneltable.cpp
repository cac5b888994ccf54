/*
 * Turns an editor state's channels into CSV rows and reads CSV rows back into channels, both by
 * way of the editor's own rules. An export starts each row from the default cells, fills in the
 * frequencies, the Duplex and Offset, the tone mode and the option words, then writes the cells in
 * ColumnNames order. An import maps the header's lowercased names to column indexes and reads each
 * record through RowCells. It checks the Location, then RowReader types the row into channel 1 of
 * a scratch EditorState. Placement gives the ready rows their channel numbers, and SkippedRows
 * keeps the reasons for rows it turns away. readRows reads a paste the same way, except that each
 * row's line, not its Location, fixes its place.
 */
#include "interchange/csvchanneltable.h"

#include "image/fields.h"
#include "interchange/channelwords.h"
#include "interchange/csvtext.h"
#include "rules/bands.h"
#include "rules/channelrules.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <limits>
#include <variant>

using Column = EditorState::Column;
using SkippedRow = CsvChannelTable::SkippedRow;
using Reason = SkippedRow::Reason;
using CsvChannelTable::Import;

namespace {

// The order of the exported cells and of columns(). Names that exportRow never sets, such as
// Comment and the URCALL group, come out as empty cells.
const char *const ColumnNames[] = {"Location",  "Name",      "Frequency", "Duplex",       "Offset",     "Tone",
                                   "rToneFreq", "cToneFreq", "DtcsCode",  "DtcsPolarity", "RxDtcsCode", "CrossMode",
                                   "Mode",      "TStep",     "Skip",      "Power",        "Comment",    "URCALL",
                                   "RPT1CALL",  "RPT2CALL",  "DVCODE",    "BusyLock"};

// The word of item (0 or 1) of grid column 5 to 8 in its CSV column.
QString csvWord(int column, int item)
{
    // The grid's option columns are taken as consecutive from Column::Power, which indexes
    // ChannelWords::Csv as Power 0, BusyLock 1, Mode 2, Skip 3. For example,
    // csvWord(Column::Bandwidth, 1) is "FM". at() throws for any other column or item.
    return QLatin1StringView(ChannelWords::Csv.at(column - Column::Power).at(item));
}

// What an empty cell or a missing column means: a new channel's values.
const QHash<QString, QString> &defaults()
{
    // These values serve twice: as the starting row of every export, and through RowCells::value
    // as the meaning of an empty import cell. An export with no tone therefore still writes 88.5
    // and 023. Columns missing here (Frequency, Duplex, Tone, Skip) have no default.
    static const QHash<QString, QString> values {{"Offset", "0"},
                                                 {"rToneFreq", "88.5"},
                                                 {"cToneFreq", "88.5"},
                                                 {"DtcsCode", "023"},
                                                 {"RxDtcsCode", "023"},
                                                 {"DtcsPolarity", "NN"},
                                                 {"CrossMode", "Tone->Tone"},
                                                 {"Mode", csvWord(Column::Bandwidth, 1)},
                                                 {"TStep", "5.00"},
                                                 {"Power", csvWord(Column::Power, 1)},
                                                 {"BusyLock", csvWord(Column::BusyLock, 0)}};
    return values;
}

constexpr qint64 UnitsPerMHz = 100'000;    // frequency fields count 10 Hz
// A typed Offset or frequency is read to eight decimals of MHz, a finer step than the 10 Hz of a
// stored field.
constexpr qint64 FinePerMHz = 100'000'000; // typed values are taken to 10^-8 MHz, as the editor does
// The largest value decimalUnits accepts here: one million MHz in 10^-8 MHz steps, that is 10^14.
constexpr qint64 FineLimit = 1'000'000 * FinePerMHz;

// "436.125000": MHz with six decimals.
QString megahertz(qint64 units)
{
    // The fraction is padded to five digits of 10 Hz, then one zero is appended. For example,
    // 43612500 units gives "436" and "12500", which becomes "436.125000".
    return QStringLiteral("%1.%2").arg(units / UnitsPerMHz).arg(units % UnitsPerMHz, 5, 10, QLatin1Char('0'))
        + QLatin1Char('0');
}

// A value in 10^-8 MHz as a plain decimal text, without trailing zeros: "505.0", "438.12345".
QString fineMegahertz(qint64 fine)
{
    // The sign is written on its own and the remainder is taken from the absolute value, since %
    // of a negative number would give a negative fraction.
    const QString sign = fine < 0 ? QStringLiteral("-") : QString();
    fine = qAbs(fine);
    // Eight digits are chopped down to at least one. For example, 50500000000 gives "00000000",
    // then "0", so "505.0". 43812345000 gives "12345000", then "12345".
    QString fraction = QStringLiteral("%1").arg(fine % FinePerMHz, 8, 10, QLatin1Char('0'));
    while (fraction.size() > 1 && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return sign + QString::number(fine / FinePerMHz) + u'.' + fraction;
}

// The CSV columns of the grid's option columns.
const std::pair<QString, int> OptionColumns[] = {
    {"Power", Column::Power}, {"BusyLock", Column::BusyLock}, {"Mode", Column::Bandwidth}, {"Skip", Column::Scan}};

// ---- Export ----------------------------------------------------------------------------------

QString ctcssText(int tenths)
{
    // A CTCSS value in tenths of a hertz, for example 885 gives "88.5".
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

QString codeText(DcsCode dcs)
{
    // The DCS code is written in base 8 with three digits, so code 19 is written "023".
    return QStringLiteral("%1").arg(dcs.code, 3, 8, QLatin1Char('0'));
}

QChar polarityLetter(const Tone &tone)
{
    // Only an inverted DCS tone gets R. A CTCSS tone or no tone counts as N.
    return tone.kind() == Tone::Kind::Dcs && tone.dcsCode().inverted ? QLatin1Char('R') : QLatin1Char('N');
}

QString crossName(Tone::Kind kind)
{
    // No tone gives an empty name, so a CrossMode such as "->DTCS" stands for a channel that sends
    // no tone.
    return kind == Tone::Kind::Ctcss ? QStringLiteral("Tone")
        : kind == Tone::Kind::Dcs    ? QStringLiteral("DTCS")
                                     : QString();
}

// The simplest tone mode that says exactly which tones the channel sends and listens for.
void writeTones(QHash<QString, QString> &row, const Tone &tx, const Tone &rx)
{
    using Kind = Tone::Kind;
    // Two DCS tones with the same code but different polarities still count as DTCS, because
    // DtcsPolarity carries each side's letter.
    const bool sameCode = tx.kind() == Kind::Dcs && rx.kind() == Kind::Dcs && tx.dcsCode().code == rx.dcsCode().code;
    // The cases are tried in this order: no tones, a CTCSS tone sent only, one shared CTCSS tone,
    // one shared DCS code, and Cross for anything else. For example, sending 88.5 and listening
    // for D023N gives Cross with "Tone->DTCS", rToneFreq 88.5 and RxDtcsCode 023.
    if (tx.isNone() && rx.isNone()) {
        row["Tone"] = QString();
    } else if (tx.kind() == Kind::Ctcss && rx.isNone()) {
        row["Tone"] = "Tone";
        row["rToneFreq"] = ctcssText(tx.tenths());
    } else if (tx.kind() == Kind::Ctcss && rx.kind() == Kind::Ctcss && tx.tenths() == rx.tenths()) {
        row["Tone"] = "TSQL";
        row["rToneFreq"] = row["cToneFreq"] = ctcssText(tx.tenths());
    } else if (sameCode) {
        row["Tone"] = "DTCS";
        row["DtcsCode"] = row["RxDtcsCode"] = codeText(tx.dcsCode());
    } else {
        row["Tone"] = "Cross";
        row["CrossMode"] = crossName(tx.kind()) + "->" + crossName(rx.kind());
        if (tx.kind() == Kind::Ctcss)
            row["rToneFreq"] = ctcssText(tx.tenths());
        if (tx.kind() == Kind::Dcs)
            row["DtcsCode"] = codeText(tx.dcsCode());
        if (rx.kind() == Kind::Ctcss)
            row["cToneFreq"] = ctcssText(rx.tenths());
        if (rx.kind() == Kind::Dcs)
            row["RxDtcsCode"] = codeText(rx.dcsCode());
    }
    // Always two letters, TX then RX, in whatever mode was written. The importer's dcs() reads
    // them at positions 0 and 1.
    row["DtcsPolarity"] = QString(polarityLetter(tx)) + polarityLetter(rx);
}

// The row of a channel; nothing when a frequency is no number.
std::optional<QStringList> exportRow(int number, const Channel &channel)
{
    const auto rx = channel.rx.units();
    if (!rx)
        return std::nullopt;
    const bool hasTx = !channel.tx.isNone();
    // With no TX, tx is 0 and Duplex becomes "off". A TX field that is not a number gives -1, and
    // the channel is left out.
    const qint64 tx = hasTx ? channel.tx.units().value_or(-1) : 0;
    if (tx < 0)
        return std::nullopt;

    QHash<QString, QString> row = defaults();
    row["Location"] = QString::number(number);
    row["Frequency"] = megahertz(*rx);
    // For example, RX 43612500 and TX 43112500 give "-" and an Offset of "5.000000".
    row["Duplex"] = !hasTx ? "off" : tx == *rx ? "" : tx > *rx ? "+" : "-";
    row["Offset"] = megahertz(hasTx ? qAbs(tx - *rx) : 0);
    writeTones(row, channel.txTone, channel.rxTone);
    // TStep is 6.25 only when the RX is off the 5 kHz grid (500 units) but on the 6.25 kHz grid
    // (625 units). For example, 43600625 gives a remainder of 125 by 500 and none by 625.
    row["TStep"] = *rx % 500 != 0 && *rx % 625 == 0 ? "6.25" : "5.00";
    // Each option column gets its word for the item the channel holds. The Power word is then
    // overwritten with watts.
    for (const auto &[name, column] : OptionColumns)
        row[name] = csvWord(column, ChannelRules::optionItem(channel, column));
    // The power in watts, which other programs read more widely than its words.
    row["Power"] = QLatin1StringView(ChannelWords::CsvPowerWatts.at(ChannelRules::optionItem(channel, Column::Power)));

    QStringList cells;
    // row.value gives an empty cell for any name the row never set.
    for (const char *name : ColumnNames)
        cells << row.value(QLatin1StringView(name));
    return cells;
}

// ---- Import ----------------------------------------------------------------------------------

// The cells of one row, found by their column's name.
class RowCells
{
public:
    // Holds references only, so the column map and the record must outlive the RowCells.
    RowCells(const QHash<QString, int> &columns, const CsvText::Record &record) : m_columns(columns), m_record(record)
    {}

    // Names are looked up in lowercase, matching the map columnsOf builds.
    bool has(const QString &name) const { return m_columns.contains(name.toLower()); }
    // The cell's text without blanks at its ends; empty when the row or the file lacks it.
    QString given(const QString &name) const
    {
        const int index = m_columns.value(name.toLower(), -1);
        // QList::value returns an empty text for a row shorter than the header.
        return index >= 0 ? m_record.cells.value(index).trimmed() : QString();
    }
    // The cell's text, or the column's default for an empty cell.
    QString value(const QString &name) const
    {
        const QString text = given(name);
        return text.isEmpty() ? defaults().value(name) : text;
    }
    int line() const { return m_record.line; }

private:
    const QHash<QString, int> &m_columns;
    const CsvText::Record &m_record;
};

using RowResult = std::variant<Channel, SkippedRow>;

// Reads one row into a channel as the editor takes typed values, or says why it cannot.
class RowReader
{
public:
    RowReader(const RowCells &cells, Bands::Limits band, const QString &bandName)
        : m_cells(cells)
        , m_band(band)
        , m_bandName(bandName)
    {}

    RowResult read()
    {
        const QString frequency = m_cells.given("Frequency");
        if (frequency.isEmpty())
            return skip(Reason::NoFrequency);
        using ChannelRules::FrequencyEdit;
        // The RX text is typed into channel 1 of m_scratch, as the editor does it. Any result
        // other than Unchanged or OutOfBand counts as accepted.
        const FrequencyEdit rx = ChannelRules::endFrequencyEdit(m_scratch, 1, Column::RxFrequency, frequency, m_band);
        if (rx == FrequencyEdit::Unchanged)
            return skip(Reason::NotANumber, "Frequency", frequency);
        if (rx == FrequencyEdit::OutOfBand)
            return skip(Reason::RxOutOfBand, "Frequency", frequency);
        if (auto problem = readTransmitFrequency(frequency))
            return *problem;

        // The channel is copied only after both frequencies have been typed. The tones and options
        // are then set on this copy, not on m_scratch.
        Channel channel = *m_scratch.channel(1);
        if (auto problem = readTones(channel))
            return *problem;
        if (auto problem = readOptions(channel))
            return *problem;
        return channel;
    }

private:
    SkippedRow skip(Reason reason, const QString &column = {}, const QString &value = {}) const
    {
        return {m_cells.line(), reason, column, value, m_bandName};
    }

    std::optional<SkippedRow> readTransmitFrequency(const QString &rxText)
    {
        // Duplex has no default: an empty cell keeps the TX the RX edit gave. Offset falls back to
        // "0".
        const QString duplex = m_cells.given("Duplex").toLower();
        const QString offset = m_cells.value("Offset");
        QString tx;
        if (duplex.isEmpty()) {
            return std::nullopt; // the new channel's TX is its RX
        } else if (duplex == u"off") {
            m_scratch.channel(1)->tx = Frequency();
            return std::nullopt;
        } else if (duplex == u"split") {
            // For split, the Offset cell holds the TX frequency itself. It is only checked to be a
            // number here, then typed like the RX.
            if (!decimalUnits(offset, 8, FineLimit))
                return skip(Reason::NotANumber, "Offset", offset);
            tx = offset;
        } else if (duplex == u"+" || duplex == u"-") {
            // A negative offset, as some lists write one, is added with its sign.
            const bool negative = offset.startsWith(u'-');
            const auto shift = decimalUnits(negative ? offset.mid(1) : offset, 8, FineLimit);
            if (!shift)
                return skip(Reason::NotANumber, "Offset", offset);
            const qint64 signedShift = negative ? -*shift : *shift;
            // Both values are in 10^-8 MHz. For example, "146.52" with "-" and "0.6" gives
            // 14652000000 - 60000000, so "145.92". An Offset of "-0.6" with "-" adds 0.6 MHz
            // instead.
            const qint64 rx = decimalUnits(rxText, 8, FineLimit).value_or(0);
            tx = fineMegahertz(duplex == u"+" ? rx + signedShift : rx - signedShift);
        } else {
            return skip(Reason::UnknownValue, "Duplex", m_cells.given("Duplex"));
        }
        using ChannelRules::FrequencyEdit;
        // A negative TX is refused before typing, and so is any edit that is not stored. The
        // reported value is the computed TX text, not the Offset cell.
        if (tx.startsWith(u'-')
            || ChannelRules::endFrequencyEdit(m_scratch, 1, Column::TxFrequency, tx, m_band) != FrequencyEdit::Stored)
            return skip(Reason::TxOutOfBand, "Offset", tx);
        return std::nullopt;
    }

    // A CTCSS tone from its column, as the tone editor takes it typed.
    std::optional<SkippedRow> ctcss(const QString &column, Tone &tone) const
    {
        const QString value = m_cells.value(column);
        // Text starting with D is the typed form of a DCS tone, so it is refused in a CTCSS column
        // instead of becoming a DCS tone.
        const auto typed = value.startsWith(u'D', Qt::CaseInsensitive) ? std::nullopt : ChannelRules::typedTone(value);
        if (!typed)
            return skip(Reason::ToneRefused, column, value);
        tone = *typed;
        return std::nullopt;
    }

    // A DCS code from its column with the polarity letter at `which` of DtcsPolarity.
    std::optional<SkippedRow> dcs(const QString &column, int which, Tone &tone) const
    {
        // An empty cell takes the default "NN". For example, "R" becomes "RN". Anything that is
        // not two letters of N and R is refused, and the reported value is the cell as given.
        QString polarity = m_cells.value("DtcsPolarity").toUpper();
        if (polarity.size() == 1) // one letter, as some lists write it: the RX code's normal
            polarity += u'N';
        if (polarity.size() != 2 || !QStringLiteral("NR").contains(polarity[0])
            || !QStringLiteral("NR").contains(polarity[1]))
            return skip(Reason::UnknownValue, "DtcsPolarity", m_cells.given("DtcsPolarity"));
        const QString code = m_cells.value(column);
        const QChar letter = polarity[which] == u'R' ? QLatin1Char('I') : QLatin1Char('N');
        // Up to four digits are the code's number, leading zeros allowed ("0023"); the editor's
        // rule then holds, a number above 777 being 777.
        const bool digits = !code.isEmpty() && code.size() <= 4
            && std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        // The digits are read as decimal text and padded back to three digits. For example, "0023"
        // becomes "023", and "999" is capped to "777". Any other text, such as "23a", is passed on
        // unchanged for typedTone to judge.
        const QString number =
            digits ? QStringLiteral("%1").arg(std::min(code.toInt(), 777), 3, 10, QLatin1Char('0')) : code;
        const auto typed = ChannelRules::typedTone(QStringLiteral("D") + number + letter);
        if (!typed)
            return skip(Reason::ToneRefused, column, code);
        tone = *typed;
        return std::nullopt;
    }

    std::optional<SkippedRow> readTones(Channel &channel) const
    {
        // Both tones are cleared first, so the channel ends up with only the tones the CSV gives,
        // whatever the typed channel held.
        const QString mode = m_cells.given("Tone").toLower();
        channel.txTone = Tone();
        channel.rxTone = Tone();
        if (mode.isEmpty())
            return std::nullopt;
        if (mode == u"tone")
            return ctcss("rToneFreq", channel.txTone);
        // TSQL reads cToneFreq and uses that one tone for both directions. It is copied to RX even
        // when refused, but the problem is returned and the row skipped.
        if (mode == u"tsql") {
            auto problem = ctcss("cToneFreq", channel.txTone);
            channel.rxTone = channel.txTone;
            return problem;
        }
        // DTCS takes both codes from DtcsCode and ignores RxDtcsCode. Only the polarity letters
        // may differ.
        if (mode == u"dtcs") {
            if (auto problem = dcs("DtcsCode", 0, channel.txTone))
                return problem;
            return dcs("DtcsCode", 1, channel.rxTone);
        }
        if (mode == u"cross")
            return readCrossTones(channel);
        if (mode == u"tsql-r" || mode == u"dtcs-r")
            return skip(Reason::Unsupported, "Tone", m_cells.given("Tone"));
        return skip(Reason::UnknownValue, "Tone", m_cells.given("Tone"));
    }

    // "A->B": A the TX tone's kind, B the RX tone's, each Tone, DTCS or nothing.
    std::optional<SkippedRow> readCrossTones(Channel &channel) const
    {
        // An empty cell means the default "Tone->Tone". Splitting "DTCS->" gives "dtcs" and "",
        // which reads as DCS sent and no tone listened for.
        const QString crossMode = m_cells.value("CrossMode");
        const QStringList kinds = crossMode.toLower().split(QStringLiteral("->"));
        const QStringList known {"", "tone", "dtcs"};
        if (kinds.size() != 2 || !known.contains(kinds[0]) || !known.contains(kinds[1]))
            return skip(Reason::UnknownValue, "CrossMode", crossMode);
        std::optional<SkippedRow> problem;
        // A side of "" leaves that tone as the none readTones set.
        if (kinds[0] == u"tone")
            problem = ctcss("rToneFreq", channel.txTone);
        else if (kinds[0] == u"dtcs")
            problem = dcs("DtcsCode", 0, channel.txTone);
        if (problem)
            return problem;
        if (kinds[1] == u"tone")
            return ctcss("cToneFreq", channel.rxTone);
        if (kinds[1] == u"dtcs")
            return dcs("RxDtcsCode", 1, channel.rxTone);
        return std::nullopt;
    }

    // Mode, Skip, Power and BusyLock, in that order: a mode other than FM's the radio cannot do.
    std::optional<SkippedRow> readOptions(Channel &channel) const
    {
        // The options are picked through the editor's rules on a fresh state, so any change
        // pickOption makes to the channel is taken along with it.
        EditorState scratch;
        scratch.channel(1) = channel;
        // The order is Mode, Skip, Power, BusyLock, so a Mode the radio cannot do is reported
        // before the other options are checked.
        for (const auto &[name, column] : {OptionColumns[2], OptionColumns[3], OptionColumns[0], OptionColumns[1]}) {
            // Skip uses the cell as given, because an empty Skip means scanned (item 1 of {"S",
            // ""}). The other columns fall back to their defaults.
            QString text = column == Column::Scan ? m_cells.given(name) : m_cells.value(name);
            if (column == Column::Scan && text.compare(u"P", Qt::CaseInsensitive) == 0)
                text.clear(); // a priority channel is scanned
            const auto item = CsvChannelTable::optionItemOf(column, text);
            if (!item)
                return skip(column == Column::Bandwidth ? Reason::Unsupported : Reason::UnknownValue, name,
                            m_cells.given(name));
            ChannelRules::pickOption(scratch, 1, column, *item);
        }
        channel = *scratch.channel(1);
        return std::nullopt;
    }

    const RowCells &m_cells;
    Bands::Limits m_band;
    QString m_bandName;
    EditorState m_scratch; // the row is typed into its channel 1 first
};

// A row that can be imported, waiting for its channel number.
struct ReadyRow
{
    int line = 0;
    // 0 also when the file is renumbered or has no Location column.
    int location = 0; // 0: the next free channel
    Channel channel;
};

struct PlacedChannel
{
    int number;
    Channel channel;
};

// The Location of a row: 1 to 16, 0 for none given.
std::variant<int, SkippedRow> locationOf(const RowCells &cells, bool numbered)
{
    // With no numbering, or an empty cell, the row waits for a free channel.
    const QString text = cells.given("Location");
    if (!numbered || text.isEmpty())
        return 0;
    // "2", "02", and "2.0" as a spreadsheet may write it: a zero fraction is the whole number.
    static const QRegularExpression whole(QStringLiteral("^(\\d{1,2})(\\.0+)?$"));
    const QRegularExpressionMatch match = whole.match(text);
    const int number = match.hasMatch() ? match.captured(1).toInt() : 0;
    if (number < 1 || number > ChannelCount)
        return SkippedRow {cells.line(), Reason::LocationOutOfRange, "Location", text, {}};
    return number;
}

// The rows skipped: the first Import::KeptSkipped by line are kept, all are counted.
class SkippedRows
{
public:
    void append(const SkippedRow &row)
    {
        ++m_count;
        m_rows.append(row);
        // The list is trimmed each time it passes twice KeptSkipped, so memory stays bounded while
        // the lowest lines survive.
        if (m_rows.size() > 2 * Import::KeptSkipped)
            keepFirst();
    }
    int count() const { return m_count; }
    QList<SkippedRow> rows()
    {
        keepFirst();
        return m_rows;
    }

private:
    void keepFirst()
    {
        // Rows can arrive out of line order, since Placement::finish skips waiting rows only after
        // the whole file is read. The stable sort keeps equal lines in arrival order.
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [](const SkippedRow &a, const SkippedRow &b) { return a.line < b.line; });
        if (m_rows.size() > Import::KeptSkipped)
            m_rows.resize(Import::KeptSkipped);
    }

    QList<SkippedRow> m_rows;
    int m_count = 0;
};

// Gives the rows their channels as they come: a numbered row takes its channel unless an
// earlier row took it; rows without a number fill the channels left free at the end, in file
// order, so only the first 16 of them can get one.
class Placement
{
public:
    explicit Placement(SkippedRows &skipped) : m_skipped(skipped) {}

    void add(const ReadyRow &row)
    {
        if (row.location == 0) {
            // At most ChannelCount waiting rows could ever find a free channel, so later
            // unnumbered rows are skipped at once and the waiting list stays small.
            if (m_waiting.size() < ChannelCount)
                m_waiting.append(row);
            else
                m_skipped.append({row.line, Reason::NoChannelLeft, {}, {}, {}});
        } else if (m_taken[row.location]) {
            m_skipped.append({row.line, Reason::LocationTaken, "Location", QString::number(row.location), {}});
        } else {
            place(row, row.location);
        }
    }

    QList<PlacedChannel> finish()
    {
        // Each waiting row takes the lowest channel still free, searched from index 1. For
        // example, rows with Location 2, none, Location 1, none end up at 2, 3, 1 and 4.
        for (const ReadyRow &row : m_waiting) {
            const auto free = std::find(m_taken.begin() + 1, m_taken.end(), false);
            if (free == m_taken.end())
                m_skipped.append({row.line, Reason::NoChannelLeft, {}, {}, {}});
            else
                place(row, int(free - m_taken.begin()));
        }
        return m_placed;
    }

private:
    void place(const ReadyRow &row, int number)
    {
        m_taken[number] = true;
        m_placed.append({number, row.channel});
    }

    SkippedRows &m_skipped;
    // Indexed by channel number 1 to ChannelCount; index 0 is never used.
    std::array<bool, ChannelCount + 1> m_taken {};
    QList<ReadyRow> m_waiting;
    QList<PlacedChannel> m_placed;
};

// A row read whole: its Location, when numbered, and its channel.
std::variant<ReadyRow, SkippedRow> readRow(const RowCells &cells, bool numbered, Bands::Limits band,
                                           const QString &bandName)
{
    // The Location is checked before the row is read, so a bad Location is reported even when the
    // row has other faults.
    const auto location = locationOf(cells, numbered);
    if (const auto *problem = std::get_if<SkippedRow>(&location))
        return *problem;
    const RowResult row = RowReader(cells, band, bandName).read();
    if (const auto *problem = std::get_if<SkippedRow>(&row))
        return *problem;
    return ReadyRow {cells.line(), std::get<int>(location), std::get<Channel>(row)};
}

QString bandNameOf(const EditorState &state)
{
    // The current band is clamped into range before it indexes the band names.
    return Bands::items().at(std::clamp(state.currentBand, 0, BandCount - 1));
}

QHash<QString, int> columnsOf(const CsvText::Record &header)
{
    QHash<QString, int> columns;
    for (int i = 0; i < header.cells.size(); ++i) {
        // When a header name repeats, the first column with it wins.
        const QString name = header.cells[i].trimmed().toLower();
        if (!columns.contains(name))
            columns.insert(name, i);
    }
    return columns;
}

} // namespace

namespace CsvChannelTable {

QStringList columns()
{
    QStringList names;
    for (const char *name : ColumnNames)
        names << QLatin1StringView(name);
    return names;
}

Export exportTable(const EditorState &state)
{
    Export result;
    // The header and every row end in CR LF.
    result.text = CsvText::line(columns()) + QStringLiteral("\r\n");
    for (int number = 1; number <= ChannelCount; ++number) {
        const auto &channel = state.channel(number);
        // Empty channels are not written and do not appear in leftOut.
        if (!channel)
            continue;
        if (const auto row = exportRow(number, *channel))
            result.text += CsvText::line(*row) + QStringLiteral("\r\n");
        else
            result.leftOut.append(number);
    }
    return result;
}

Import importTable(const QByteArray &contents, const EditorState &base, bool renumber)
{
    Import result;
    const QString text = CsvText::decode(contents);
    CsvText::Reader reader(text);
    const std::optional<CsvText::Record> header = reader.next();
    // A file with no records has no header, so no columns, and fails as NoFrequencyColumn unless a
    // quote is left open.
    const QHash<QString, int> columns = header ? columnsOf(*header) : QHash<QString, int>();
    const QString bandName = bandNameOf(base);
    const Bands::Limits band = Bands::limitsOf(bandName);
    // Location numbers the channels only without renumber and when the header has a Location
    // column.
    const bool numbered = !renumber && columns.contains(QStringLiteral("location"));
    const bool usable = columns.contains(QStringLiteral("frequency"));
    SkippedRows skipped;
    Placement placement(skipped);
    // Without a Frequency column the rows are read only to find a quote that never closes.
    while (const std::optional<CsvText::Record> record = reader.next()) {
        // The records are still drained so that an unclosed quote is found. That failure is
        // reported ahead of the missing column.
        if (!usable)
            continue;
        const RowCells cells(columns, *record);
        const auto row = readRow(cells, numbered, band, bandName);
        if (const auto *problem = std::get_if<SkippedRow>(&row))
            skipped.append(*problem);
        else
            placement.add(std::get<ReadyRow>(row));
    }
    if (reader.unclosedQuoteLine() > 0) {
        result.failure = Import::Failure::UnclosedQuote;
        result.failureLine = reader.unclosedQuoteLine();
        return result;
    }
    if (!usable) {
        result.failure = Import::Failure::NoFrequencyColumn;
        return result;
    }

    const QList<PlacedChannel> channels = placement.finish();
    result.skipped = skipped.rows();
    result.skippedCount = skipped.count();
    result.imported = int(channels.size());
    // Even when nothing could be imported, the skipped rows and their count are filled in so they
    // can be reported.
    if (channels.isEmpty()) {
        result.failure = Import::Failure::NoUsableRow;
        return result;
    }
    // The base keeps its band and settings. All its channels are cleared, so channels absent from
    // the file end up empty.
    EditorState state = base;
    ChannelRules::clearAllChannels(state);
    for (const PlacedChannel &placed : channels)
        state.placeChannel(placed.number, placed.channel);
    result.state = state;
    return result;
}

void Rows::take(int line, const std::optional<Channel> &channel)
{
    // Rows past room are counted as skipped instead of taken.
    if (channels.size() < room)
        channels.append(channel);
    else
        skip({line, Reason::PastChannel16, {}, {}, {}});
}

void Rows::skip(const SkippedRow &row)
{
    ++skippedCount;
    // Rows are kept in the order they arrive, which in readRows is line order, so no sort is
    // needed.
    if (skipped.size() < Import::KeptSkipped)
        skipped.append(row);
}

Rows readRows(QStringView text, QChar separator, const EditorState &base, int room)
{
    Rows rows(room);
    CsvText::Reader reader(text, separator);
    const std::optional<CsvText::Record> header = reader.next();
    const QHash<QString, int> columns = header ? columnsOf(*header) : QHash<QString, int>();
    const QString bandName = bandNameOf(base);
    const Bands::Limits band = Bands::limitsOf(bandName);
    // When usable is true the header had columns, so header is set for the line count below.
    const bool usable = columns.contains(QStringLiteral("frequency"));
    int linesWithin = 0; // the line ends inside the quoted cells of the records before
    while (const std::optional<CsvText::Record> record = reader.next()) {
        if (!usable)
            continue;
        // A line a channel, empty lines too; a record of several lines is one.
        const int place = record->line - header->line - 1 - linesWithin;
        linesWithin += int(record->cells.join(QString()).count(u'\n'));
        // A paste ignores Location: numbered is false, so the place comes from the line.
        const auto row = readRow(RowCells(columns, *record), false, band, bandName);
        if (const auto *problem = std::get_if<SkippedRow>(&row))
            rows.skip(*problem);
        else if (place < rows.room) {
            rows.take(record->line, std::get<ReadyRow>(row).channel);
            rows.places << place;
        } else {
            rows.skip({record->line, Reason::PastChannel16, {}, {}, {}});
        }
    }
    // An unclosed quote takes precedence. A paste with no usable row is no failure here: it just
    // has no channels.
    if (reader.unclosedQuoteLine() > 0) {
        rows.failure = Import::Failure::UnclosedQuote;
        rows.failureLine = reader.unclosedQuoteLine();
    } else if (!usable) {
        rows.failure = Import::Failure::NoFrequencyColumn;
    }
    return rows;
}

std::optional<int> optionItemOf(int column, const QString &text)
{
    // Power is matched first as a word or as watts. The other columns must match one of their two
    // words, in any case. For example, "5W" gives 1, and an empty Skip cell gives 1, meaning
    // scanned.
    if (column == Column::Power)
        if (const auto high = isHighPower(text))
            return *high ? 1 : 0;
    for (int item = 0; item < 2; ++item)
        if (text.compare(csvWord(column, item), Qt::CaseInsensitive) == 0)
            return item;
    return std::nullopt;
}

std::optional<bool> isHighPower(const QString &text)
{
    QString power = text.toLower();
    for (int item = 0; item < 2; ++item)
        if (power.compare(csvWord(Column::Power, item), Qt::CaseInsensitive) == 0)
            return item == 1;
    // A trailing w is dropped along with the blanks before it, so "0.5 w" reads as "0.5".
    if (power.endsWith(u'w'))
        power = power.chopped(1).trimmed();
    // Watts are read to three decimals as milliwatts. For example, "0.5" is 500, which is low
    // power, "2" is 2000, which is high, and "1.0W" is low.
    const auto milliwatts = decimalUnits(power, 3, std::numeric_limits<qint64>::max() / 1000);
    if (!milliwatts)
        return std::nullopt;
    return *milliwatts >= 2000;
}

} // namespace CsvChannelTable
