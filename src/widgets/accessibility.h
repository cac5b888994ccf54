#pragma once

#include "wording/languagemode.h"

#include <QString>
#include <QWidget>

struct Desktop;

// What the window gives a screen reader beyond what the toolkit does on its own.
namespace Accessibility {

// Installs the accessibility interfaces of this program's own: lists named by their captions,
// table views with their editors inside their cells (AccessibleTable), and the notices below.
// Safe to call again.
void install();

// Names the controls of a window in a language (not those of the dialogs it owns, windows of
// their own that name theirs by their own keys): a list or box by the caption tied to it as the
// label's buddy (so that a screen reader also finds the label through its relation), a slider
// by its frame's title, a button without its mnemonic, and a control without a caption by the
// program's own name for it (keyed by the window's object name and its own, "Form7.Text1"; the
// main window's controls by their own alone).
void nameControls(QWidget *window, LanguageMode mode);

} // namespace Accessibility

// Says something to a screen reader without taking the focus: an invisible notice in the window,
// which a screen reader presents as it appears (the toolkit has no announcement of its own here).
// Sighted users see nothing of it. What it says also goes to the desktop's notice listener.
class Notice : public QWidget
{
    Q_OBJECT

public:
    // The notice of a window that says things: made with the window, on the window's desktop.
    Notice(QWidget *window, const Desktop &desktop);

    QString text() const { return m_text; }
    // Presents text now, even the same text again.
    void say(const QString &text);

    // The notice of widget's window.
    static Notice &of(QWidget *widget);

private:
    const Desktop &m_desktop;
    QString m_text;
};
