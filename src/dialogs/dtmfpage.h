#pragma once

#include "image/editorstate.h"
#include "widgets/numberedtablemodel.h"
#include "wording/languagemode.h"

#include <QWidget>
#include <array>
#include <vector>

class LineEditDelegate;
class GridView;
class QComboBox;
class QLineEdit;
struct Desktop;

// The page's working copy of the eight auto-dial codes as a table: the code's number and the
// code. An edit goes through the DTMF rules: lower-case letters are stored upper case, a code
// with anything but 0-9, A-D, * and # is refused. A code longer than the radio's memory holds is
// kept as typed, and said by longCodeStored().
class AutoDialCodeModel : public NumberedTableModel
{
    Q_OBJECT

public:
    using Codes = std::array<QString, 8>;
    static constexpr int CodeColumn = 1;

    AutoDialCodeModel(const QBrush &numberText, QObject *parent = nullptr);

    void load(const Codes &codes);
    const Codes &codes() const { return m_codes; }

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void longCodeStored();

protected:
    QVariant cellData(const QModelIndex &index, int role) const override;

private:
    Codes m_codes;
};

// The DTMF page of the optional-functions dialog: the DTMF group's eight lists, the grid of the
// eight auto-dial codes and the boxes of the three codes PTT ID sends. It shows and takes these
// values of a programming for the dialog, which stores them with its own as one edit. Its
// widgets carry the dialog's caption keys ("Label25", "Combo0", "mfgrid1", "Text1").
class DtmfPage : public QWidget
{
    Q_OBJECT

public:
    // captionKey: the dialog's key in the caption table ("Form5"), which its lists' items follow.
    // desktop: whom its message boxes ask.
    DtmfPage(const QString &captionKey, const Desktop &desktop, QWidget *parent = nullptr);

    void load(const EditorState &state);
    void store(EditorState &state) const;
    // Whether two programmings agree in every value the page shows.
    static bool showsSame(const EditorState &a, const EditorState &b);
    // Ends an edit still open in the code grid, as leaving it would.
    void finishEditing();
    // The language of the grid's header and of the page's warning.
    void retranslate(LanguageMode mode);

private:
    struct DtmfList
    {
        QComboBox *combo;
        int DtmfSettings::*setting;
    };

    QWidget *buildDtmfFrame(const QString &captionKey);
    QWidget *buildCodeGrid();
    QLayout *buildPttCodeBoxes();
    void warnLongCode();

    const Desktop &m_desktop;
    LanguageMode m_language = Language::Simplified;
    std::vector<DtmfList> m_dtmfLists;
    GridView *m_codeGrid = nullptr;
    AutoDialCodeModel *m_codes = nullptr;
    LineEditDelegate *m_codeEditor = nullptr;
    QLineEdit *m_pttIdEdit = nullptr;
    QLineEdit *m_pttStartEdit = nullptr;
    QLineEdit *m_pttEndEdit = nullptr;
};
