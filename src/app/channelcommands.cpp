/*
 * Carries out the channel grid's editing commands on the programming. Each command reads the
 * grid's selection and current cell, makes its change as one edit of the document, then reselects
 * what changed and speaks a notice, or tells through the prompts why nothing happened. Whether
 * something changed is judged by the document's revision before and after the edit, or by
 * comparing the channels row by row. Drops, and pastes in the program's own format, go through the
 * model's dropMimeData, which answers through the signals and question callbacks wired in the
 * constructor.
 */
#include "app/channelcommands.h"

#include "app/channelgrid.h"
#include "app/channeltablemodel.h"
#include "app/statusbarnotice.h"
#include "app/windowprompts.h"
#include "document/programmingdocument.h"
#include "i18n/captions.h"
#include "i18n/celltexts.h"
#include "interchange/channelclipboard.h"
#include "interchange/csvtext.h"
#include "rules/bands.h"
#include "rules/channellist.h"
#include "rules/channelrules.h"
#include "storage/inputfile.h"
#include "widgets/accessibility.h"
#include "widgets/dragrunner.h"
#include "wording/commandwording.h"
#include "wording/csvwording.h"

#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMimeData>
#include <QRegularExpression>

using Column = EditorState::Column;

namespace {

// A signed decimal number as an integer of 10^-decimals of its unit ("-0.6" with 5 decimals:
// -60000); nothing for any other text or more decimals.
std::optional<qint64> decimalUnits(QString text, int decimals)
{
    // Example: "12.5" with 2 decimals gives scale 100 and fraction "50", so 12 * 100 + 50 = 1250.
    // At most five integer digits are accepted, which keeps the product well inside qint64.
    text = text.trimmed();
    static const QRegularExpression number(QStringLiteral("^([+-]?)([0-9]{1,5})(?:[.]([0-9]*))?$"));
    const QRegularExpressionMatch match = number.match(text);
    // Capture 3 is empty when there is no point or nothing after it, so "5" and "5." both pass.
    // "12.345" with 2 decimals is refused because it has three decimals.
    if (!match.hasMatch() || match.captured(3).size() > decimals)
        return std::nullopt;
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Pads on the right, so a short fraction is read in the right place: "5" becomes "50" for 2
    // decimals, meaning .50 and not .05.
    const QString fraction = match.captured(3).leftJustified(decimals, u'0');
    // With no decimals there is no fraction to add; the regular expression already refused any
    // digits after the point.
    const qint64 units = match.captured(2).toLongLong() * scale + (decimals > 0 ? fraction.toLongLong() : 0);
    return match.captured(1) == u"-" ? -units : units;
}

// Plain row numbers for messages: {3, 7} gives "3, 7", or "3 = 7" with the separator used for
// duplicate groups.
QString rowList(const QList<int> &rows, QLatin1StringView separator = QLatin1StringView(", "))
{
    QStringList numbers;
    for (int row : rows)
        numbers << QString::number(row);
    return numbers.join(separator);
}

// The rows whose channel differs between two states.
QList<int> changedRows(const EditorState &before, const EditorState &after)
{
    QList<int> rows;
    // Rows are numbered from 1 to ChannelCount, as the grid numbers them.
    for (int row = 1; row <= ChannelCount; ++row)
        if (after.channel(row) != before.channel(row))
            rows << row;
    return rows;
}

// Consecutive rows: rowsFrom(4, 3) gives {4, 5, 6}.
QList<int> rowsFrom(int first, int count)
{
    QList<int> rows;
    for (int i = 0; i < count; ++i)
        rows << first + i;
    return rows;
}

} // namespace

ChannelCommands::ChannelCommands(ProgrammingDocument &document, WindowPrompts &prompts, ChannelGrid &grid,
                                 QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_prompts(prompts)
    , m_grid(grid)
{
    connect(&grid, &ChannelGrid::dragStarted, this, &ChannelCommands::startDrag);
    connect(&grid, &ChannelGrid::columnHeaderClicked, this, &ChannelCommands::sortByHeading);
    ChannelTableModel *model = grid.model();
    // Connected before dropped, and Qt calls slots in connection order, so the dropped channels
    // are already selected when their notice is spoken.
    connect(model, &ChannelTableModel::channelsDropped, &m_grid, &ChannelGrid::selectChannels);
    connect(model, &ChannelTableModel::channelsDropped, this, &ChannelCommands::dropped);
    connect(model, &ChannelTableModel::dropOverflowed, this, &ChannelCommands::tellOverflow);
    // The model calls this before a drop overwrites existing channels; Yes lets the drop go on.
    model->setReplaceQuestion([this](const QList<int> &rows) {
        const QString question = m_prompts.text(Messages::DropReplaces).arg(rowList(rows));
        return m_prompts.tell(question, {MessageButtons::YesNo, MessageIcon::Question, 1}) == MessageAnswer::Yes;
    });
    // Critical when no channel of the drop could be taken, Exclamation when some were.
    connect(model, &ChannelTableModel::dropRefused, this, [this](const CsvChannelTable::Rows &report) {
        m_prompts.tell(
            CsvWording::pasteReportText(report, m_prompts.wording()),
            {MessageButtons::Ok, report.channels.isEmpty() ? MessageIcon::Critical : MessageIcon::Exclamation});
    });
    // Text dropped on a cell is pasted as Paste would paste it at that cell. A drop left of the
    // frequency columns starts at the RX frequency. The result tells the model whether the
    // programming changed.
    model->setTextDrop([this](const QMimeData &data, int row, int field) {
        const quint64 revision = m_document.revision();
        m_grid.setCurrentCell(row, std::max(field, int(Column::RxFrequency)));
        pasteData(data, row);
        return m_document.revision() != revision;
    });
    model->setOutsideBandQuestion([this] {
        return m_prompts.tell(m_prompts.text(Messages::PasteOutsideBand),
                              {MessageButtons::YesNo, MessageIcon::Exclamation, 1})
            == MessageAnswer::Yes;
    });
    connect(model, &ChannelTableModel::dropPastChannel16, this, [this] {
        m_prompts.tell(m_prompts.text(Messages::DropPastChannel16), {MessageButtons::Ok, MessageIcon::Exclamation});
    });
}

void ChannelCommands::copy(bool withNames)
{
    // Nothing selected: the clipboard keeps what it had and no notice is given.
    const QList<int> rows = m_grid.selectedChannels();
    if (rows.isEmpty())
        return;
    putOnClipboard(rows, withNames);
    Notice::of(&m_grid).say(said(Messages::ChannelsCopied, rows));
}

void ChannelCommands::putOnClipboard(const QList<int> &rows, bool withNames)
{
    // Ownership of data passes to the clipboard in setMimeData.
    QMimeData *data = m_grid.model()->mimeDataOf(rows);
    // The header line holds the captions of the columns from RX frequency to Scan, tab separated,
    // so a spreadsheet shows them above the channels. Only the text format gets it.
    if (withNames) {
        QStringList names;
        for (int field = Column::RxFrequency; field <= Column::Scan; ++field)
            names << captionText(QStringLiteral("Grid1.header[%1]").arg(field), m_prompts.language());
        data->setText(names.join(u'\t') + u'\n' + data->text());
    }
    QGuiApplication::clipboard()->setMimeData(data);
}

void ChannelCommands::cut()
{
    const QList<int> rows = m_grid.selectedChannels();
    if (!m_document.allows(Command::CutChannels) || rows.isEmpty())
        return;
    // The clipboard is filled before the edit, so a cut that clears nothing still copies. confirm
    // then reports that nothing changed.
    putOnClipboard(rows, false);
    const quint64 revision = m_document.revision();
    m_document.edit(Command::CutChannels, [&](EditorState &state) { ChannelList::clear(state, rows); });
    confirm(revision, said(Messages::ChannelsCut, rows));
}

void ChannelCommands::paste()
{
    if (!m_document.allows(Command::PasteChannels))
        return;
    // When the clipboard offers no data, an empty one is pasted, and pasteData reports that there
    // is nothing to paste.
    const QMimeData none;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // Row at least 1, so a paste with no current channel starts at the first channel.
    pasteData(data ? *data : none, std::max(m_grid.currentChannel(), 1));
}

// What the clipboard offers is asked once, and only the one format chosen is fetched: an owner
// that does not answer costs the toolkit's wait twice at most, not once for every format.
void ChannelCommands::pasteData(const QMimeData &data, int row)
{
    const QStringList formats = data.formats();
    const auto offered = [&](const char *format) { return formats.contains(QLatin1StringView(format)); };
    // Tells the user and answers true when a fetched format is larger than an input file may be;
    // the paste then stops.
    const auto tooLarge = [&](qint64 size) {
        if (size <= InputFile::MaxSize)
            return false;
        m_prompts.tell(m_prompts.text(Messages::PasteTooLarge), {MessageButtons::Ok, MessageIcon::Exclamation});
        return true;
    };
    if (offered(ChannelClipboard::ExactFormat)) {
        const QByteArray bytes = data.data(QLatin1StringView(ChannelClipboard::ExactFormat));
        if (tooLarge(bytes.size()))
            return;
        // Channels in the program's own format land as a copy dropped on the row does, their
        // values checked there.
        if (ChannelClipboard::entriesOfExact(bytes)) {
            // A fresh carrier with only the exact format, so the model's drop handling cannot fall
            // back to any text the clipboard also holds.
            QMimeData exact;
            exact.setData(QLatin1StringView(ChannelClipboard::ExactFormat), bytes);
            // Set only around this drop, so dropped() reports the channels as pasted rather than
            // dropped.
            m_pasting = true;
            m_grid.model()->dropMimeData(&exact, Qt::CopyAction, -1, -1, m_grid.indexOf(row, Column::RxFrequency));
            m_pasting = false;
            return;
        }
        // Not that format whole (damaged, or another version's): the text beside it, if any, is read.
    }
    QString text;
    // Formats are tried in this order, and only the first one offered is fetched. If it decodes to
    // blank text, the later ones are not tried and the paste reports nothing to paste.
    for (const char *format : {"text/plain;charset=utf-8", "text/plain", ChannelClipboard::CsvFormat}) {
        if (!offered(format))
            continue;
        const QByteArray bytes = data.data(QLatin1StringView(format));
        if (tooLarge(bytes.size()))
            return;
        text = CsvText::decode(bytes);
        break;
    }
    if (text.trimmed().isEmpty()) {
        m_prompts.tell(m_prompts.text(Messages::PasteNothing), {MessageButtons::Ok, MessageIcon::Information});
        return;
    }
    // A clipboard holding one value is typed into the current cell of the selected channels, not
    // read as a table of channels.
    if (const auto value = ChannelClipboard::singleValue(text); value && !value->isEmpty()) {
        pasteValue(*value);
        return;
    }
    const int field = std::max(m_grid.currentField(), int(Column::RxFrequency));
    const ChannelClipboard::GridWords words = gridWords(m_prompts.language());
    // Kept so changedRows can find which rows the paste altered, whatever pasteText itself
    // reports.
    const EditorState before = m_document.state();
    CsvChannelTable::Rows rows(0);
    m_document.edit(Command::PasteChannels,
                    [&](EditorState &state) { rows = ChannelClipboard::pasteText(state, row, field, text, words); });
    const QList<int> changed = changedRows(before, m_document.state());
    if (!changed.isEmpty())
        m_grid.selectChannels(changed);
    confirmPasted(Messages::ChannelsPasted, changed);
    // The report is shown when reading failed, when rows were skipped, or when no channel was
    // read, even if something else was pasted.
    if (rows.failure != CsvChannelTable::Import::Failure::None || rows.skippedCount > 0 || rows.channels.isEmpty()) {
        const bool nothing = rows.channels.isEmpty();
        m_prompts.tell(CsvWording::pasteReportText(rows, m_prompts.wording()),
                       {MessageButtons::Ok, nothing ? MessageIcon::Critical : MessageIcon::Exclamation});
    }
}

// One value on the current cell, as if typed into it, in every channel selected: a frequency
// through the band and raster rules, a tone or a list item as its editor takes it. In a row
// without a channel only an RX frequency starts one, as typing there does.
void ChannelCommands::pasteValue(const QString &value)
{
    const int field = m_grid.currentField();
    const Bands::Limits band = Bands::limitsOfBand(m_document.state().currentBand);
    const ChannelClipboard::GridWords words = gridWords(m_prompts.language());
    bool outOfBand = false;
    bool unknown = false;
    const QList<int> rows = m_grid.selectedChannels();
    const EditorState before = m_document.state();
    m_document.edit(Command::PasteChannels, [&](EditorState &state) {
        // The flags gather results over all rows, so each kind of problem is reported once after
        // the edit and not once per channel.
        for (int row : rows) {
            // Into several channels, a value starts no channel but from the RX column.
            if (rows.size() > 1 && field != Column::RxFrequency && !state.channelExists(row))
                continue;
            using Typed = ChannelClipboard::TypedValue;
            const Typed typed = ChannelClipboard::typeValue(state, row, field, value, band, words);
            // Either flag is set by any one row, even when the other rows took the value.
            outOfBand |= typed == Typed::OutOfBand;
            unknown |= typed == Typed::Unknown;
        }
    });
    confirmPasted(Messages::ChannelsPasted, changedRows(before, m_document.state()));
    if (outOfBand)
        m_prompts.tellFailure(Messages::BeyondRange, m_prompts.text(Messages::BeyondRange), {});
    if (unknown) {
        // The message names the current column by its caption and quotes the value exactly as
        // pasted.
        const QString column = captionText(QStringLiteral("Grid1.header[%1]").arg(field), m_prompts.language());
        m_prompts.tell(m_prompts.text(Messages::CsvUnknownValue)
                           .replace(QLatin1StringView("%1"), column)
                           .replace(QLatin1StringView("%2"), value),
                       {MessageButtons::Ok, MessageIcon::Exclamation});
    }
}

void ChannelCommands::tellOverflow(int left)
{
    m_prompts.tell(m_prompts.text(Messages::PasteOverflow).arg(left), {MessageButtons::Ok, MessageIcon::Exclamation});
}

void ChannelCommands::dropped(const QList<int> &rows, bool movedWithin)
{
    // A move within the grid is reported as a move even during a paste. m_pasting is true only for
    // the exact-format paste in pasteData.
    confirmPasted(movedWithin     ? Messages::ChannelsMoved
                      : m_pasting ? Messages::ChannelsPasted
                                  : Messages::ChannelsDropped,
                  rows);
}

void ChannelCommands::confirmPasted(const Message &message, const QList<int> &rows)
{
    // An empty list, such as a paste that matched what the channels already held, speaks
    // NothingChanged instead of naming channels.
    if (rows.isEmpty()) {
        Notice::of(&m_grid).say(m_prompts.text(Messages::NothingChanged));
        return;
    }
    QString text = said(message, rows);
    QStringList named;
    // Only groups that include pasted rows are named. Each group is written as "3 = 7", and the
    // groups are joined with the language's list separator.
    for (const QList<int> &group : ChannelList::duplicateGroups(m_document.state(), rows))
        named << rowList(group, QLatin1StringView(" = "));
    if (!named.isEmpty()) {
        const QString duplicates =
            m_prompts.text(Messages::DuplicatesPasted).arg(named.join(m_prompts.text(Messages::ListSeparator)));
        // The status bar line is shown only when the parent is the main window; the spoken notice
        // carries the duplicates either way.
        if (auto *window = qobject_cast<QMainWindow *>(parent()))
            showStatusBarNotice(window, duplicates, 15000);
        text += u' ' + duplicates;
    }
    Notice::of(&m_grid).say(text);
}

void ChannelCommands::confirm(quint64 revision, const QString &text)
{
    // Unchanged revision means the edit left the programming as it was, so the promised text would
    // be false.
    Notice::of(&m_grid).say(m_document.revision() != revision ? text : m_prompts.text(Messages::NothingChanged));
}

QString ChannelCommands::said(const Message &message, const QList<int> &rows) const
{
    // The message's %1 receives the channel list as CommandWording words it for the language.
    return m_prompts.text(message).arg(CommandWording::channels(rows, m_prompts.wording()));
}

void ChannelCommands::clear()
{
    const QList<int> rows = m_grid.selectedChannels();
    const quint64 revision = m_document.revision();
    // A refused edit says nothing. An allowed one that cleared only empty channels speaks
    // NothingChanged through confirm.
    if (m_document.edit(Command::ClearChannels, [&](EditorState &state) { ChannelList::clear(state, rows); }))
        confirm(revision, said(Messages::ChannelsCleared, rows));
}

// As many empty channels as are selected, above the first of them.
void ChannelCommands::insertEmpty()
{
    const QList<int> selected = m_grid.selectedChannels();
    if (!m_document.allows(Command::InsertChannel) || selected.isEmpty())
        return;
    // The selection may have gaps; only its size and first row count. With {4, 9} selected, two
    // empty channels go in at 4 and 5, and rows 4 and 5 are selected afterwards.
    const int row = selected.first();
    const int count = int(selected.size());
    bool inserted = false;
    m_document.edit(Command::InsertChannel,
                    [&](EditorState &state) { inserted = ChannelList::insertEmpty(state, row, count); });
    // Not inserted means there was no room for that many empty channels; the message differs for
    // one channel and for several.
    if (inserted) {
        m_grid.selectChannels(rowsFrom(row, count));
        Notice::of(&m_grid).say(said(Messages::ChannelsInserted, rowsFrom(row, count)));
    } else if (count == 1)
        m_prompts.tell(m_prompts.text(Messages::InsertChannelFull), {MessageButtons::Ok, MessageIcon::Exclamation});
    else
        m_prompts.tell(m_prompts.text(Messages::InsertChannelsFull).arg(count),
                       {MessageButtons::Ok, MessageIcon::Exclamation});
}

void ChannelCommands::removeAndMoveUp()
{
    const QList<int> rows = m_grid.selectedChannels();
    if (rows.isEmpty()
        || !m_document.edit(Command::RemoveChannels, [&](EditorState &state) { ChannelList::remove(state, rows); }))
        return;
    // The first removed row now holds the channel that moved up into it, and it becomes the
    // selection.
    m_grid.selectChannels({rows.first()});
    Notice::of(&m_grid).say(said(Messages::ChannelsRemoved, rows));
}

void ChannelCommands::move(int step)
{
    std::optional<QList<int>> moved;
    const QList<int> rows = m_grid.selectedChannels();
    // ChannelList::move gives the rows where the channels ended up, or nothing when they did not
    // move. The selection and notice follow that result.
    m_document.edit(Command::MoveChannels, [&](EditorState &state) { moved = ChannelList::move(state, rows, step); });
    if (moved) {
        m_grid.selectChannels(*moved);
        Notice::of(&m_grid).say(said(Messages::ChannelsMoved, *moved));
    }
}

void ChannelCommands::sortByColumn(bool descending)
{
    const QList<int> rows = m_grid.selectedChannels();
    // A current cell left of the frequency columns sorts by RX frequency.
    const int field = std::max(m_grid.currentField(), int(Column::RxFrequency));
    const quint64 revision = m_document.revision();
    if (m_document.edit(Command::SortChannels,
                        [&](EditorState &state) { ChannelList::sortBy(state, rows, field, descending); }))
        confirmSorted(revision, field, descending);
}

void ChannelCommands::sortByHeading(int field)
{
    if (!m_document.allows(Command::SortChannels))
        return;
    // Clicking the same heading again sorts descending, and a third click sorts ascending again,
    // but only if the programming has not changed since the last heading sort. Example: RX sorts
    // ascending and records RX, false and the revision. RX again with the same revision sorts
    // descending. Any other heading, or an edit in between, starts ascending.
    const bool descending = field == m_sortedField && !m_sortedDescending && m_sortedRevision == m_document.revision();
    const quint64 revision = m_document.revision();
    m_document.edit(Command::SortChannels,
                    [&](EditorState &state) { ChannelList::sortBy(state, {}, field, descending); });
    confirmSorted(revision, field, descending);
    m_sortedField = field;
    m_sortedDescending = descending;
    // Taken after the edit, so an ascending sort that changed nothing still leaves the revision
    // matching, and the next click sorts descending.
    m_sortedRevision = m_document.revision();
}

void ChannelCommands::confirmSorted(quint64 revision, int field, bool descending)
{
    const QString column = captionText(QStringLiteral("Grid1.header[%1]").arg(field), m_prompts.language());
    confirm(revision, m_prompts.text(descending ? Messages::ChannelsSortedDown : Messages::ChannelsSorted).arg(column));
}

void ChannelCommands::closeGaps()
{
    const quint64 revision = m_document.revision();
    if (m_document.edit(Command::CloseGaps, [](EditorState &state) { ChannelList::closeGaps(state); }))
        confirm(revision, m_prompts.text(Messages::GapsClosed));
}

std::optional<QString> ChannelCommands::askValue(const Message &question, const QStringList &items)
{
    // The grid takes focus back after the dialog, whether a value was given or not.
    const std::optional<QString> value = m_prompts.desktop().askValue(m_grid.window(), m_prompts.text(question), items);
    m_grid.takeFocus();
    return value;
}

void ChannelCommands::tellRefused(const Message &message, const QList<int> &rows)
{
    // An empty refused list means every channel took the change; nothing is shown then.
    if (!rows.isEmpty())
        m_prompts.tell(m_prompts.text(message).arg(rowList(rows)), {MessageButtons::Ok, MessageIcon::Exclamation});
}

void ChannelCommands::fillDown()
{
    const QList<int> rows = m_grid.selectedChannels();
    const int field = std::max(m_grid.currentField(), int(Column::RxFrequency));
    // At least two channels are needed, the first being the source, and that first channel must
    // exist.
    if (!m_document.allows(Command::FillDown) || rows.size() < 2 || !m_document.state().channelExists(rows.first()))
        return;
    qint64 step = 0;
    const bool frequency = field == Column::RxFrequency || field == Column::TxFrequency;
    // A step is asked only for a frequency column whose first channel has a frequency. Every other
    // case fills with step 0.
    if (frequency && ChannelRules::frequencyIn(*m_document.state().channel(rows.first()), field).units()) {
        const std::optional<QString> typed =
            askValue(Messages::FillDownStep, {QStringLiteral("12.5"), QStringLiteral("25")});
        if (!typed)
            return;
        QString text = typed->trimmed();
        // "12.5 kHz" becomes "12.5 " here, and decimalUnits trims the space and gives 1250, in
        // units of 10 Hz. "12.345" is refused for having three decimals.
        if (text.endsWith(QLatin1StringView("khz"), Qt::CaseInsensitive))
            text.chop(3);
        const std::optional<qint64> units = decimalUnits(text, 2); // kHz to units of 10 Hz
        if (!units) {
            m_prompts.tell(m_prompts.text(Messages::FillDownStepBad).arg(*typed),
                           {MessageButtons::Ok, MessageIcon::Exclamation});
            return;
        }
        step = *units;
    }
    const Bands::Limits band = Bands::limitsOfBand(m_document.state().currentBand);
    QList<int> refused;
    const quint64 revision = m_document.revision();
    m_document.edit(Command::FillDown,
                    [&](EditorState &state) { refused = ChannelList::fillDown(state, rows, field, step, band); });
    // The first row is the source and is not said to be filled. Refused rows are left out of the
    // notice and named in their own message.
    confirmChanged(revision, Messages::ChannelsFilled, rows.mid(1), refused);
    tellRefused(Messages::FillDownOutOfBand, refused);
}

void ChannelCommands::setTxOffset()
{
    const QList<int> rows = m_grid.selectedChannels();
    if (!m_document.allows(Command::SetTxOffset) || rows.isEmpty())
        return;
    const QString simplex = m_prompts.text(Messages::TxOffsetSimplex);
    const std::optional<QString> typed =
        askValue(Messages::TxOffsetAsk, {QStringLiteral("+5"), QStringLiteral("-5"), simplex});
    if (!typed)
        return;
    std::optional<qint64> offset;
    const QString text = typed->trimmed();
    // Simplex is accepted as the word in the current language, in English, or as the message's
    // simplified form. It leaves offset empty, which ChannelList::setTxOffset receives as no
    // offset.
    const bool isSimplex = text.compare(simplex, Qt::CaseInsensitive) == 0
        || text.compare(Messages::TxOffsetSimplex.inEnglish(), Qt::CaseInsensitive) == 0
        || text == QString::fromUtf8(Messages::TxOffsetSimplex.simplified);
    if (!isSimplex) {
        QString number = text;
        if (number.endsWith(QLatin1StringView("mhz"), Qt::CaseInsensitive))
            number.chop(3);
        // "+5" gives 5 * 100000 = 500000 units of 10 Hz. More than five decimals, as in
        // "5.000001", is refused.
        offset = decimalUnits(number, 5); // MHz to units of 10 Hz
        if (!offset) {
            m_prompts.tell(m_prompts.text(Messages::TxOffsetBad).arg(*typed),
                           {MessageButtons::Ok, MessageIcon::Exclamation});
            return;
        }
    }
    const Bands::Limits band = Bands::limitsOfBand(m_document.state().currentBand);
    QList<int> refused;
    const quint64 revision = m_document.revision();
    m_document.edit(Command::SetTxOffset,
                    [&](EditorState &state) { refused = ChannelList::setTxOffset(state, rows, offset, band); });
    confirmChanged(revision, Messages::TxOffsetSet, rows, refused);
    tellRefused(Messages::TxOffsetOutOfBand, refused);
}

void ChannelCommands::confirmChanged(quint64 revision, const Message &message, QList<int> rows,
                                     const QList<int> &refused)
{
    // Refused rows are removed from the named ones: rows {2, 3, 4} with {3} refused speak of 2 and
    // 4.
    rows.removeIf([&](int row) { return refused.contains(row); });
    confirm(revision, said(message, rows));
}

void ChannelCommands::selectAll()
{
    // Every row from 1 to ChannelCount is selected, including empty ones.
    m_grid.selectChannels(rowsFrom(1, ChannelCount));
    Notice::of(&m_grid).say(said(Messages::ChannelsSelected, rowsFrom(1, ChannelCount)));
}

// A drag of the selected channels: a move when this programming lets them go, else a copy. When
// another window took them as a move, they leave this one, unless the programming changed
// meanwhile: then they stay, copied rather than lost. A drop is the model's (dropMimeData).
void ChannelCommands::startDrag()
{
    const QList<int> dragged = m_grid.selectedChannels();
    if (dragged.isEmpty())
        return;
    ChannelTableModel &model = *m_grid.model();
    auto *drag = new QDrag(m_grid.view());
    drag->setMimeData(model.mimeDataOf(dragged));
    // The model is told which rows are being dragged, so endDrag can tell whether the drop landed
    // within this grid.
    model.beginDrag(dragged);
    // Move is offered only while this programming allows a cut; otherwise the channels can only be
    // copied out.
    const Qt::DropActions actions =
        m_document.allows(Command::CutChannels) ? Qt::CopyAction | Qt::MoveAction : Qt::CopyAction;
    const quint64 revision = m_document.revision();
    const Qt::DropAction done = m_prompts.desktop().runDrag(*drag, actions, Qt::MoveAction);
    const bool movedWithin = model.endDrag();
    // A move within the grid was already carried out by the model's drop. A move into another
    // window clears the dragged channels here, but only if the revision is the one from before the
    // drag.
    if (done == Qt::MoveAction && !movedWithin && m_document.revision() == revision)
        m_document.edit(Command::CutChannels, [&](EditorState &state) { ChannelList::clear(state, dragged); });
}
