#pragma once

#include "wording/languagemode.h"

#include <QDialog>

class QPushButton;
class QTextBrowser;

// Help Topics: the window's manual in the language in force, with a list of its sections to jump
// to. Owned by the main window and modeless, so that it can stay open beside the work; Close and
// Escape hide it. Its title and button come from the caption table (the title stays Simplified
// in Traditional Chinese, as every window's does), its text view's name from ControlNames.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *owner);

    void retranslate(LanguageMode mode);
    QTextBrowser *text() const { return m_text; }

private:
    QTextBrowser *m_text;
    QPushButton *m_closeButton;
};
