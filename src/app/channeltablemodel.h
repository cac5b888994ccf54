#pragma once

#include "interchange/csvchanneltable.h"

#include "i18n/celltexts.h"
#include "image/editorstate.h"
#include "rules/channelrules.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <functional>

class ProgrammingDocument;

// The channels of the programming as a table: a row a channel (1 to 16), a column a cell of it in
// the grid's order (model column c is EditorState column c + 1: RX frequency, RX tone, TX
// frequency, TX tone, power, busy lock, bandwidth, scan). The texts are the grid's in the
// language set, a frequency outside the programming's band is marked with the band's limits in
// its tooltip, and the channel numbers are the rows' headers. Edits go through the channel rules
// into the programming, as one edit each that its mode may refuse.
class ChannelTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ChannelTableModel(ProgrammingDocument &document, QObject *parent = nullptr);

    // The EditorState column of a model index, and the model column of an EditorState column.
    static int fieldOf(const QModelIndex &index) { return index.column() + 1; }
    static int columnOf(int field) { return field - 1; }

    void setLanguage(LanguageMode mode, const CellTexts &texts, const QStringList &headerTexts);
    // A disabled table (a session, the lock) greys its tinted rows and their numbers as the
    // palette greys the others; an enabled one shows the tints with dark text.
    void setGreyed(bool greyed);
    const CellTexts &cellTexts() const { return m_texts; }
    LanguageMode language() const { return m_language; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Channels are dragged as the clipboard carries them (ChannelClipboard): those of the
    // indexes' rows. Dropped on a cell, channels in the program's own format land from its channel
    // down, as one edit the mode may refuse: a move from this table's own drag moves them within
    // it, any other drop pastes them there (a move from another window then lets them go there). A
    // move that would push channels past channel 16 is refused whole, for those would be lost, and
    // is not taken: the drag's source keeps its channels. A move onto channels that hold something
    // (other than those moved) replaces them only once the user said so (setReplaceQuestion).
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    // The clipboard's data of channels 1 to 16, in the grid's language.
    QMimeData *mimeDataOf(const QList<int> &rows) const;
    // A drag of channels (1 to 16) from this table runs until endDrag(), which says whether they
    // were moved within it, so that the drag's source does not let them go.
    void beginDrag(const QList<int> &rows);
    bool endDrag();
    // Asked once before a move dropped replaces channels that hold something (rows, 1 to 16):
    // true to replace them. Without it such a drop is refused.
    void setReplaceQuestion(std::function<bool(const QList<int> &rows)> ask) { m_askReplace = std::move(ask); }

    // Whether a cell's frequency lies outside the programming's band (a read can bring one).
    bool isOutOfBand(const QModelIndex &index) const;
    // Whether a cell is the RX frequency or RX tone of a channel another channel duplicates (the
    // same RX frequency and tone): tinted, and described for a screen reader with the others.
    bool isDuplicate(const QModelIndex &index) const;
    // The text a cell shows: what cellText() makes of the programming.
    QString text(const QModelIndex &index) const;
    // Channel 1 to 16 of the programming, when it exists.
    const std::optional<Channel> &channel(int row) const;

    // One cell's edit: the value entered into it through the one rule (ChannelRules::enterValue),
    // as one edit of the programming that its mode may refuse. A frequency cell takes a typed
    // text, a tone cell a typed text or an item of its list (an int), an option cell an item. What
    // the rule made of the value is said by frequencyRefused() and noted(). False when nothing
    // was stored.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // The same for the cell's column of several channels (rows, 1 to 16, among them the cell's),
    // as one edit: each channel takes the value as the cell would; what became of it in the cell
    // is said.
    bool setDataOfChannels(const QModelIndex &index, const QList<int> &rows, const QVariant &value);

    // Named edits of the programming's channels through the same rule, one edit each, which the
    // mode may refuse. rows: channels 1 to 16; field: an EditorState column.
    ChannelRules::FrequencyEdit endFrequencyEdit(int row, int field, const QString &text);
    // A tone typed (offItem: the editor shows its Off item, which keeps the cells), or an item
    // picked from a list, set in the field of every row that holds a channel.
    void endToneEdit(const QList<int> &rows, int field, const QString &typed, bool offItem);
    void pickTone(const QList<int> &rows, int field, int item);
    void pickOption(const QList<int> &rows, int field, int item);

    // Asked once before channels outside the window's band are taken by a paste or a drop: true
    // takes them. None: they are refused.
    void setOutsideBandQuestion(std::function<bool()> question) { m_outsideBandQuestion = std::move(question); }
    // Text dropped from another program on cell (row, field): pasted there. Whether it changed
    // anything, which lets a move's source let its text go.
    void setTextDrop(std::function<bool(const QMimeData &, int row, int field)> drop) { m_textDrop = std::move(drop); }

signals:
    // A typed frequency was refused as lying outside the band.
    void frequencyRefused();
    // Channels dropped now stand at rows; a move dropped would have pushed channels past channel
    // 16; channels of a copy dropped went past it and were left out.
    void channelsDropped(const QList<int> &rows, bool movedWithin);
    void dropPastChannel16();
    void dropOverflowed(int left);
    // Channels of a paste or a drop were refused (values no typing gives, another band declined);
    // their rows kept what they held.
    void dropRefused(const CsvChannelTable::Rows &report);
    // What an edit made of what was typed, for a screen reader: a frequency lowered onto the
    // raster, a channel created with defaults or cleared, a tone refused.
    void noted(const QString &text);

private:
    QString spokenText(const QModelIndex &index) const;
    void refresh();
    // The entry into field of every row given, as one edit; what the rule made of it in the first.
    ChannelRules::CellEdit enter(int field, const QList<int> &rows, const ChannelRules::CellEntry &entry);
    // Says what the rule made of an entry into the cell at index, whose channel existed or not.
    void say(const QModelIndex &index, const ChannelRules::CellEntry &entry, ChannelRules::CellEdit outcome,
             bool existed);
    // The tint of a cell or row number (none: the palette's), and the text on it.
    QVariant tintBrush(const QColor &tint) const;
    QVariant tintTextBrush() const;

    ProgrammingDocument &m_document;
    LanguageMode m_language = Language::Simplified;
    CellTexts m_texts;
    QStringList m_headerTexts; // the grid's headings, the channel number's first
    bool m_greyed = false;
    QHash<int, QList<int>> m_twins; // a duplicated channel's row: the rows of its duplicates
    QList<int> m_dragged;           // the rows of a drag from this table
    bool m_movedWithin = false;     // that drag was dropped here as a move
    std::function<bool(const QList<int> &)> m_askReplace;
    std::function<bool()> m_outsideBandQuestion;
    std::function<bool(const QMimeData &, int, int)> m_textDrop;
};
