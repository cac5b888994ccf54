#pragma once

#include "wording/languagemode.h"

#include <QDialog>

class LinkLabel;
struct Desktop;

// The About box, titled "Help" in every language: the program's title, version and release,
// two pictures, and a link area without text that opens the maker's page. Owned by the main
// window and modeless; OK and the close box hide it.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    // desktop: where the link area opens the maker's page.
    AboutDialog(QWidget *owner, const Desktop &desktop);

    void retranslate(LanguageMode mode);
    LinkLabel *linkArea() const { return m_linkArea; }

private:
    LinkLabel *m_linkArea;
};
