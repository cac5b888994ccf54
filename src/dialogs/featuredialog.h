#pragma once

#include "image/editorstate.h"
#include "wording/languagemode.h"

#include <QDialog>

class ProgrammingDocument;
struct Desktop;
class QBoxLayout;
class QPushButton;

// Writes the caption table's texts into the widgets of a window whose object name keys its
// rows ("Form5"): the window title, every label, button, check box and group box whose key
// ("Form5.Label14") has a row, and the items of every list (listItems). Others keep their texts.
// Then its controls are named for a screen reader (Accessibility::nameControls) and explained
// (ControlHelp::explain).
void applyCaptions(QWidget *window, LanguageMode mode);

// A feature dialog: modeless and without owner, created once and afterwards only shown and
// hidden; a view of the programming. Showing a hidden one fills it from the programming. While
// it is open, a change of the values it shows (a file opened, a read, undo) fills it again,
// unless the user has changed something in it: then it keeps what the user sees, and OK stores
// nothing, says why and shows the programming afresh, since the user's changes were made to
// values that are no longer there. OK stores its values into the programming as one edit, which
// the mode may refuse (OK is greyed then); Cancel, Escape and the close box hide it and store
// nothing. Ctrl+Return presses OK.
class FeatureDialog : public QDialog
{
    Q_OBJECT

public:
    // Shows the dialog and gives it the focus: filled from the state when it was hidden, only
    // raised when it is open (the edits it holds stay).
    void present();
    virtual void retranslate(LanguageMode mode);

signals:
    // OK stored the dialog's values in the programming, and the dialog closed.
    void stored();

protected:
    // name: the object name, which keys the dialog's captions ("Form5").
    // desktop: whom its message boxes ask.
    FeatureDialog(ProgrammingDocument &document, const Desktop &desktop, const char *name, QWidget *parent = nullptr);

    virtual void load(const EditorState &state) = 0;
    // Writes the dialog's values into state, and nothing else of it.
    virtual void store(EditorState &state) = 0;
    // Whether two programmings agree in every value the dialog shows.
    virtual bool showsSame(const EditorState &a, const EditorState &b) const = 0;
    // Ends an edit still open in the dialog, as leaving it would, before OK stores.
    virtual void finishEditing() {}
    // The control that has the focus when the dialog is shown.
    virtual QWidget *firstControl() const = 0;

    // The OK button ("Command1", or another object name) and, unless null, Cancel ("Command2"),
    // added to layout at the bottom right.
    void addButtons(QBoxLayout *layout, const char *okName = "Command1", const char *cancelName = "Command2");
    QPushButton *okButton() const { return m_ok; }
    LanguageMode language() const { return m_language; }
    const EditorState &state() const;
    ProgrammingDocument &document() const { return m_document; }
    const Desktop &desktop() const { return m_desktop; }

private:
    void accept() override;
    void fill(const EditorState &state);
    // The programming changed: an open dialog that the user has not touched shows it afresh.
    void follow();
    // Whether the user changed a value since the dialog was filled.
    bool holdsChanges();
    // OK is greyed while the mode refuses it: a session running, whose image it would change
    // halfway, or the editing lock.
    void updateConfirm();

    ProgrammingDocument &m_document;
    const Desktop &m_desktop;
    EditorState m_filledFrom; // the programming the dialog shows
    EditorState m_untouched;  // what it stored, untouched, on top of that programming

    QPushButton *m_ok = nullptr;
    LanguageMode m_language = Language::Simplified;
};
