#pragma once

#include "i18n/languagemode.h"
#include "image/editorstate.h"

#include <QWidget>
#include <array>
#include <vector>

class CellEditor;
class QComboBox;
class QLineEdit;
class QTableWidget;

// The DTMF page of the optional-functions dialog: the DTMF group's eight lists, the grid of the
// eight auto-dial codes and the boxes of the three codes PTT ID sends. It shows and takes these
// values of a programming for the dialog, which stores them with its own as one edit. Its
// widgets carry the dialog's caption keys ("Label25", "Combo0", "mfgrid1", "Text1").
class DtmfPage : public QWidget
{
    Q_OBJECT

public:
    // captionKey: the dialog's key in the caption table ("Form5"), which its lists' items follow.
    explicit DtmfPage(const QString &captionKey, QWidget *parent = nullptr);

    void load(const EditorState &state);
    void store(EditorState &state) const;
    // Whether two programmings agree in every value the page shows.
    static bool showsSame(const EditorState &a, const EditorState &b);
    // Ends an edit still open in the code grid, as leaving it would.
    void finishEditing();
    // The language of the grid's header and of the page's warning.
    void retranslate(LanguageMode mode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct DtmfList
    {
        QComboBox *combo;
        int DtmfSettings::*setting;
    };

    QWidget *buildDtmfFrame(const QString &captionKey);
    QWidget *buildCodeGrid();
    QLayout *buildPttCodeBoxes();
    void codeEdited(int row, const QString &text);

    LanguageMode m_language = Language::Simplified;
    std::vector<DtmfList> m_dtmfLists;
    QTableWidget *m_codeGrid = nullptr;
    CellEditor *m_codeEditor = nullptr;
    std::array<QString, 8> m_codes; // the auto-dial codes as the grid holds them
    QLineEdit *m_pttIdEdit = nullptr;
    QLineEdit *m_pttStartEdit = nullptr;
    QLineEdit *m_pttEndEdit = nullptr;
};
