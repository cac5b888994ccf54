/*
 * Presents the programming's sixteen channels as a Qt table model and carries edits, drags and
 * drops back into the ProgrammingDocument. Cell texts, tints and tooltips are read from the
 * document's state on each call; only the duplicate map m_twins is cached, and refresh() rebuilds
 * it whenever the programming, the language or the greying changes. An edit runs from setData or
 * the named end and pick methods into enter(), which applies ChannelRules::enterValue to each row
 * inside one document edit, and then into say(), which turns the first row's outcome into signals.
 * A drop either moves rows within this table when beginDrag() recorded a drag, or pastes clipboard
 * entries after per-slot and band checks; endDrag() then reports whether a move happened.
 */
#include "app/channeltablemodel.h"

#include "document/programmingdocument.h"
#include "i18n/controlnames.h"
#include "interchange/channelclipboard.h"
#include "rules/bands.h"
#include "rules/channellist.h"
#include "widgets/legibility.h"
#include "wording/messages.h"

#include <QBrush>
#include <QColor>
#include <QMimeData>
#include <algorithm>
#include <utility>

namespace {

// The stripe goes on rows whose zero-based index is odd, that is channels 2, 4, … 16.
const QColor EvenRowTint(192, 192, 255);
// In data() the out-of-band tint wins over the duplicate tint, so a cell that is both shows this
// one.
const QColor OutOfBandTint(255, 200, 140);
const QColor DuplicateTint(255, 240, 150);
const QColor TintText(Qt::black);

bool isFrequencyField(int field)
{
    return field == EditorState::RxFrequency || field == EditorState::TxFrequency;
}

} // namespace

ChannelTableModel::ChannelTableModel(ProgrammingDocument &document, QObject *parent)
    : QAbstractTableModel(parent)
    , m_document(document)
    , m_texts(CellTexts::forLanguage(Language::Simplified))
{
    // Every programming change rebuilds the duplicate map and repaints all cells.
    connect(&m_document, &ProgrammingDocument::programmingChanged, this, &ChannelTableModel::refresh);
}

void ChannelTableModel::setLanguage(LanguageMode mode, const CellTexts &texts, const QStringList &headerTexts)
{
    m_language = mode;
    m_texts = texts;
    m_headerTexts = headerTexts;
    // Header texts need their own signal, because refresh() signals cell data only.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    refresh();
}

void ChannelTableModel::refresh()
{
    // Among the channels ChannelList::duplicates reports, two are twins only when both their RX
    // frequency and RX tone match: with duplicates {2, 5, 9}, where only 2 and 9 share both,
    // m_twins becomes {2: [9], 9: [2]} and 5 gets no entry.
    m_twins.clear();
    const QList<int> duplicates = ChannelList::duplicates(m_document.state());
    for (int row : duplicates)
        for (int other : duplicates)
            if (other != row && m_document.state().channel(other)->rx == m_document.state().channel(row)->rx
                && m_document.state().channel(other)->rxTone == m_document.state().channel(row)->rxTone)
                m_twins[row] << other;
    // All cells are signalled because any cell's tint or text may have moved.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ChannelTableModel::setGreyed(bool greyed)
{
    // std::exchange returns the old value, so setting the same greying again returns without
    // repainting.
    if (std::exchange(m_greyed, greyed) == greyed)
        return;
    // Row numbers carry the stripe tint too, so the vertical header repaints along with the cells.
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    refresh();
}

QVariant ChannelTableModel::tintBrush(const QColor &tint) const
{
    return QBrush(m_greyed ? disabledTint(tint) : tint);
}

QVariant ChannelTableModel::tintTextBrush() const
{
    return QBrush(m_greyed ? disabledTextColor() : TintText);
}

int ChannelTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ChannelCount;
}

int ChannelTableModel::columnCount(const QModelIndex &parent) const
{
    // Scan is the last EditorState column, so its value is the number of model columns, 0 to Scan
    // - 1, mapping to fields 1 to Scan.
    return parent.isValid() ? 0 : EditorState::Scan;
}

QString ChannelTableModel::text(const QModelIndex &index) const
{
    // Model rows start at 0; EditorState channels start at 1.
    return cellText(m_document.state(), index.row() + 1, fieldOf(index), m_texts);
}

const std::optional<Channel> &ChannelTableModel::channel(int row) const
{
    return m_document.state().channel(row);
}

bool ChannelTableModel::isOutOfBand(const QModelIndex &index) const
{
    const std::optional<Channel> &channel = m_document.state().channel(index.row() + 1);
    // Rows without a channel and columns other than the two frequencies are never marked.
    if (!channel || !isFrequencyField(fieldOf(index)))
        return false;
    const Bands::Limits band = Bands::limitsOfBand(m_document.state().currentBand);
    // ChannelRules::frequencyIn takes the RX or TX frequency by the field, checked against the
    // programming's current band.
    return !Bands::contains(band, ChannelRules::frequencyIn(*channel, fieldOf(index)));
}

bool ChannelTableModel::isDuplicate(const QModelIndex &index) const
{
    const int field = fieldOf(index);
    // Only the RX frequency and RX tone cells, the two values that make channels twins, are
    // tinted; the TX cells of the same row stay plain.
    return (field == EditorState::RxFrequency || field == EditorState::RxTone) && m_twins.contains(index.row() + 1);
}

// What a screen reader says of a cell: its text, "blank" for an empty one, "empty channel" in a
// row without a channel; the RX frequency cell, which a row's reading starts with, names the channel.
QString ChannelTableModel::spokenText(const QModelIndex &index) const
{
    const int channel = index.row() + 1;
    QString spoken = !m_document.state().channelExists(channel) ? Messages::CellEmptyChannel.text(m_language)
        : text(index).isEmpty()                                 ? Messages::CellBlank.text(m_language)
                                                                : text(index);
    // The RX frequency column is the first cell a screen reader reaches in a row, so it is
    // prefixed with the channel column's name (ControlNames column 0) and the channel number, e.g.
    // the name plus " 4" for channel 4, then the cell's own spoken text.
    if (index.column() + 1 == EditorState::RxFrequency)
        spoken = Messages::ChannelCell.text(m_language)
                     .arg(ControlNames::ofChannelColumn(0, m_language) + u' ' + QString::number(channel), spoken);
    return spoken;
}

QVariant ChannelTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    // The edit role gives the shown text, so an editor opens on what the cell displays.
    case Qt::EditRole: return text(index);
    case Qt::AccessibleTextRole: return spokenText(index);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    // Precedence is out of band, then duplicate, then the stripe on odd zero-based rows.
    case Qt::BackgroundRole:
        if (isOutOfBand(index))
            return tintBrush(OutOfBandTint);
        if (isDuplicate(index))
            return tintBrush(DuplicateTint);
        return index.row() % 2 == 1 ? tintBrush(EvenRowTint) : QVariant();
    case Qt::ForegroundRole: // dark text on the light tints, whatever the palette's text colour
        // The same three conditions as the background, so the text turns dark, or greyed, together
        // with its tint.
        return isOutOfBand(index) || isDuplicate(index) || index.row() % 2 == 1 ? tintTextBrush() : QVariant();
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: // a screen reader says what the tint shows
        if (isOutOfBand(index)) {
            const Bands::Limits band = Bands::limitsOfBand(m_document.state().currentBand);
            // With band limits 400 and 470, for example, the text reads the BeyondRange message
            // followed by ": 400-470MHz".
            return QStringLiteral("%1: %2-%3MHz")
                .arg(Messages::BeyondRange.text(m_language))
                .arg(band.low)
                .arg(band.high);
        }
        if (isDuplicate(index)) {
            QStringList twins;
            // The twins are listed by channel number: twins 9 and 12 give "9, 12" inside the
            // DuplicateChannel message.
            for (int other : m_twins.value(index.row() + 1))
                twins << QString::number(other);
            return Messages::DuplicateChannel.text(m_language).arg(twins.join(QLatin1StringView(", ")));
        }
        return {};
    default: return {};
    }
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A screen reader's names for the columns tell the two tone columns apart, which share a
    // header, and the bandwidth column from the band list; a row is a channel by its number.
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return m_headerTexts.value(section + 1);
        if (role == Qt::AccessibleTextRole)
            return ControlNames::ofChannelColumn(section + 1, m_language);
        return {};
    }
    switch (role) {
    // Row headers are two-digit channel numbers: section 0 shows "01".
    case Qt::DisplayRole: return QStringLiteral("%1").arg(section + 1, 2, 10, QLatin1Char('0'));
    case Qt::AccessibleTextRole:
        return ControlNames::ofChannelColumn(0, m_language) + u' ' + QString::number(section + 1);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::BackgroundRole: return section % 2 == 1 ? tintBrush(EvenRowTint) : QVariant();
    case Qt::ForegroundRole: return section % 2 == 1 ? tintTextBrush() : QVariant();
    default: return {};
    }
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex &index) const
{
    // The invalid index is the area outside the cells; accepting drops there lets dropMimeData
    // decide from the row Qt passes.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled
        | Qt::ItemIsDropEnabled;
}

QMimeData *ChannelTableModel::mimeData(const QModelIndexList &indexes) const
{
    // Each row is collected once, 1-based and sorted, whatever the selection order: indexes in
    // rows 2, 2 and 1 give channels [2, 3].
    QList<int> rows;
    for (const QModelIndex &index : indexes)
        if (!rows.contains(index.row() + 1))
            rows << index.row() + 1;
    std::sort(rows.begin(), rows.end());
    return mimeDataOf(rows);
}

QMimeData *ChannelTableModel::mimeDataOf(const QList<int> &rows) const
{
    const EditorState &state = m_document.state();
    const ChannelClipboard::Copied copied =
        ChannelClipboard::copy(state, rows, [&](int row, int column) { return cellText(state, row, column, m_texts); });
    auto *data = new QMimeData;
    data->setText(copied.text);
    // CSV goes out as UTF-8; the exact format is what dropMimeData reads back to restore whole
    // channels.
    data->setData(QLatin1StringView(ChannelClipboard::CsvFormat), copied.csv.toUtf8());
    data->setData(QLatin1StringView(ChannelClipboard::ExactFormat), copied.exact);
    return data;
}

Qt::DropActions ChannelTableModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions ChannelTableModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

QStringList ChannelTableModel::mimeTypes() const
{
    return {QLatin1StringView(ChannelClipboard::ExactFormat), QStringLiteral("text/plain"),
            QStringLiteral("text/plain;charset=utf-8"), QLatin1StringView(ChannelClipboard::CsvFormat)};
}

bool ChannelTableModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &) const
{
    const QStringList formats = data->formats();
    // A drop is offered only when at least one of the data's formats is listed by mimeTypes() and
    // the document currently allows pasting channels.
    const bool usable = std::any_of(formats.cbegin(), formats.cend(),
                                    [this](const QString &format) { return mimeTypes().contains(format); });
    return usable && m_document.allows(Command::PasteChannels);
}

// A move past channel 16 is let through to here, where the drop is refused and said: refused
// earlier, the drag would only show a forbidden cursor.
bool ChannelTableModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                     const QModelIndex &parent)
{
    // With a parent, the target is the cell dropped on; without one, Qt passes the row to insert
    // before, or -1 on nothing, which makes target 0.
    const int target = parent.isValid() ? parent.row() + 1 : row + 1; // 0: dropped on no cell
    if (!data->hasFormat(QLatin1StringView(ChannelClipboard::ExactFormat))) {
        // Text from another program: a paste on the cell it was dropped on.
        if (target < 1 || target > ChannelCount || !m_textDrop || !m_document.allows(Command::PasteChannels))
            return false;
        // Dropped on a cell, the paste starts at that cell's field; elsewhere it starts at the RX
        // frequency column.
        return m_textDrop(*data, target, parent.isValid() ? fieldOf(parent) : int(EditorState::Column::RxFrequency));
    }
    const auto taken = ChannelClipboard::entriesOfExact(data->data(QLatin1StringView(ChannelClipboard::ExactFormat)));
    // entriesOfExact yields nothing when the exact data cannot be read, and the drop is then
    // refused.
    if (!taken || target < 1 || target > ChannelCount || !m_document.allows(Command::PasteChannels))
        return false;
    const bool moving = action == Qt::MoveAction;
    // Moving 3 channels onto channel 15 would need channels 15 to 17: 15 + 3 - 1 = 17 > 16, so the
    // move is refused whole and dropPastChannel16 is emitted.
    if (moving && target + taken->size() - 1 > ChannelCount) {
        emit dropPastChannel16();
        return false;
    }
    if (moving) {
        QList<int> replaced; // channels the move would overwrite: what was there is lost
        for (int row = target; row < target + taken->size(); ++row)
            if (m_document.state().channelExists(row) && !m_dragged.contains(row))
                replaced << row;
        // Rows among those dragged do not count, since the move vacates them; without a replace
        // question set, any such overwrite refuses the drop.
        if (!replaced.isEmpty() && !(m_askReplace && m_askReplace(replaced)))
            return false;
    }
    // A drag is the user's one at a time: while this table's runs, a drop on it is one of its own.
    if (moving && !m_dragged.isEmpty()) {
        std::optional<QList<int>> moved;
        // ChannelList::moveTo gives the rows where the channels now stand, or nothing when it did
        // not move them; m_movedWithin keeps that result for endDrag().
        m_document.edit(Command::MoveChannels,
                        [&](EditorState &state) { moved = ChannelList::moveTo(state, m_dragged, target); });
        m_movedWithin = moved.has_value();
        if (moved)
            emit channelsDropped(*moved, true);
        return m_movedWithin;
    }
    // Values no typing gives are refused, slot by slot; channels of another band are taken only
    // when the user says so. A move from another window takes all or nothing, for the channels it
    // does not take would leave the other window too.
    const EditorState &now = m_document.state();
    const ChannelClipboard::GridWords words = gridWords(m_language);
    // currentBand is clamped into the band list's range before its name is looked up.
    const QString bandName = Bands::items().at(std::clamp(now.currentBand, 0, BandCount - 1));
    const Bands::Limits band = Bands::limitsOf(bandName);
    // report collects the refused slots; refused[i] marks slot i, which the report numbers i + 1.
    CsvChannelTable::Rows report(ChannelCount);
    QList<bool> refused(taken->size(), false);
    for (int i = 0; i < taken->size(); ++i)
        if (const auto problem = ChannelClipboard::refusedSlot(taken->at(i), i + 1, words)) {
            refused[i] = true;
            report.skip(*problem);
        }
    // A slot already refused for its values is not counted again as outside the band.
    const auto outside = [&](int i) { return !refused[i] && ChannelClipboard::outsideBand(taken->at(i), band); };
    bool anyOutside = false;
    for (int i = 0; i < taken->size(); ++i)
        anyOutside |= outside(i);
    // One question covers every slot outside the band; when it is declined, each such slot is
    // refused and recorded with whichever frequency lies outside, RX checked first.
    if (anyOutside && !(m_outsideBandQuestion && m_outsideBandQuestion()))
        for (int i = 0; i < taken->size(); ++i)
            if (outside(i)) {
                refused[i] = true;
                const Channel &channel = *taken->at(i).channel;
                const bool rxOutside = !Bands::contains(band, channel.rx);
                report.skip({i + 1,
                             rxOutside ? CsvChannelTable::SkippedRow::Reason::RxOutOfBand
                                       : CsvChannelTable::SkippedRow::Reason::TxOutOfBand,
                             {},
                             (rxOutside ? channel.rx : channel.tx).text(),
                             bandName});
            }
    // A move is refused whole when any slot was refused; a copy only when every slot was.
    if (report.skippedCount > 0 && (moving || report.skippedCount == taken->size())) {
        emit dropRefused(report);
        return false;
    }
    int placed = 0;
    m_document.edit(Command::PasteChannels, [&](EditorState &state) {
        // Each refused slot is replaced by the target row's current entry, its index clamped to
        // channel 16, so place() writes that row back with what it already holds.
        QList<ChannelList::Entry> entries = *taken;
        for (int i = 0; i < entries.size(); ++i)
            if (refused[i])
                entries[i] = ChannelList::entryAt(state, std::min(target + i, int(ChannelCount)));
        // place() returns how many entries it put from target down; the rest lay past channel 16.
        placed = ChannelList::place(state, target, entries);
    });
    // report.channels lists only the channels actually taken from the drop.
    for (int i = 0; i < placed; ++i)
        if (!refused[i])
            report.channels << taken->at(i).channel;
    QList<int> rows;
    for (int i = 0; i < placed; ++i)
        rows << target + i;
    emit channelsDropped(rows, false);
    // If place() put 3 of 5 entries, for example, dropOverflowed(2) is emitted.
    if (placed < taken->size())
        emit dropOverflowed(int(taken->size()) - placed);
    if (report.skippedCount > 0)
        emit dropRefused(report);
    return true;
}

void ChannelTableModel::beginDrag(const QList<int> &rows)
{
    // The remembered rows let dropMimeData tell this table's own drag from any other drop; the
    // move flag starts cleared for each drag.
    m_dragged = rows;
    m_movedWithin = false;
}

bool ChannelTableModel::endDrag()
{
    m_dragged.clear();
    // Returns whether the drag ended as a move within this table and clears the flag, so the next
    // drag starts fresh.
    return std::exchange(m_movedWithin, false);
}

namespace {

// A value for setData: an int is an item picked from the cell's list, anything else a text.
ChannelRules::CellEntry entryOf(const QVariant &value)
{
    // Only an exact Int counts as a pick: a QString holding digits stays a text.
    if (value.typeId() == QMetaType::Int)
        return {QString(), value.toInt()};
    return {value.toString(), std::nullopt};
}

} // namespace

bool ChannelTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the edit role writes; other roles are refused.
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    return setDataOfChannels(index, {index.row() + 1}, value);
}

bool ChannelTableModel::setDataOfChannels(const QModelIndex &index, const QList<int> &rows, const QVariant &value)
{
    const int row = index.row() + 1;
    QList<int> targets {row}; // the cell's own first, for what is said of it
    for (int other : rows)
        if (other != row)
            targets << other;
    const ChannelRules::CellEntry entry = entryOf(value);
    // Whether the channel existed is read before the edit, so say() can tell a created channel
    // from an edited one.
    const bool existed = channel(row).has_value();
    const quint64 revision = m_document.revision();
    say(index, entry, enter(fieldOf(index), targets, entry), existed);
    // True only when the document's revision moved during the edit, so an unchanged cell or an
    // edit the mode refused gives false.
    return m_document.revision() != revision;
}

// A row without a channel shows its RX frequency alone open to edits (ChannelGrid::cellToEdit):
// only that takes a value there; the rule would put one entered elsewhere into it, as a paste.
ChannelRules::CellEdit ChannelTableModel::enter(int field, const QList<int> &rows, const ChannelRules::CellEntry &entry)
{
    auto outcome = ChannelRules::CellEdit::Unchanged;
    const Bands::Limits band = Bands::limitsOfBand(m_document.state().currentBand);
    m_document.edit(Command::EditChannel, [&](EditorState &state) {
        for (int row : rows) {
            // A row without a channel takes only an RX frequency: an option picked for rows [3, 7]
            // with channel 7 empty changes channel 3 alone.
            if (!state.channelExists(row) && field != EditorState::RxFrequency)
                continue;
            const auto edit = ChannelRules::enterValue(state, row, field, entry, band);
            // The outcome is the first row's; setDataOfChannels puts the cell's own row first.
            if (row == rows.first())
                outcome = edit;
        }
    });
    return outcome;
}

void ChannelTableModel::say(const QModelIndex &index, const ChannelRules::CellEntry &entry,
                            ChannelRules::CellEdit outcome, bool existed)
{
    using Edit = ChannelRules::CellEdit;
    const int row = index.row() + 1;
    if (outcome == Edit::OutOfBand)
        emit frequencyRefused();
    if (outcome == Edit::Erased && existed) // an empty row left empty is no news
        emit noted(Messages::ChannelErased.text(m_language).arg(row));
    if (outcome == Edit::ToneRefused) // the cell as it was, or with the tone it falls back on
        emit noted(Messages::ToneRefused.text(m_language).arg(entry.text.trimmed(), text(index)));
    // Only a stored frequency can bring further notes.
    if (outcome != Edit::Stored || !isFrequencyField(fieldOf(index)))
        return;
    QStringList notes;
    // The lowering is judged on the typed text as the frequency editor would hold it, and the note
    // quotes the cell's text after storing.
    if (ChannelRules::lowersOntoRaster(ChannelRules::frequencyEditorText(entry.text)))
        notes << Messages::FrequencyLowered.text(m_language).arg(text(index));
    if (!existed)
        notes << Messages::ChannelCreated.text(m_language).arg(row);
    if (!notes.isEmpty())
        emit noted(notes.join(m_language == Language::Simplified || m_language == Language::Traditional
                                  ? QStringLiteral("。")
                                  : QStringLiteral(". ")));
}

ChannelRules::FrequencyEdit ChannelTableModel::endFrequencyEdit(int row, int field, const QString &text)
{
    using Edit = ChannelRules::CellEdit;
    // Any cell outcome besides these three, a refused tone among them, counts as Unchanged for a
    // frequency.
    switch (enter(field, {row}, {text, std::nullopt})) {
    case Edit::Stored: return ChannelRules::FrequencyEdit::Stored;
    case Edit::Erased: return ChannelRules::FrequencyEdit::Erased;
    case Edit::OutOfBand: return ChannelRules::FrequencyEdit::OutOfBand;
    default: return ChannelRules::FrequencyEdit::Unchanged;
    }
}

void ChannelTableModel::endToneEdit(const QList<int> &rows, int field, const QString &typed, bool offItem)
{
    // With the Off item shown nothing is entered, so the cells keep what they hold.
    if (!offItem)
        enter(field, rows, {typed, std::nullopt});
}

void ChannelTableModel::pickTone(const QList<int> &rows, int field, int item)
{
    // A tone pick and an option pick enter the same thing: an item index with an empty text.
    enter(field, rows, {QString(), item});
}

void ChannelTableModel::pickOption(const QList<int> &rows, int field, int item)
{
    enter(field, rows, {QString(), item});
}
