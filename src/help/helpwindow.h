#pragma once

#include "wording/languagemode.h"
#include "wording/messages.h"

#include <QDialog>
#include <QList>
#include <map>
#include <memory>

class QLineEdit;
class QListWidget;
class QPushButton;
class HelpText;
class QTextDocument;
class QUrl;

// Help Topics: pages for people first (the first programming, what to do when it does not work,
// what each setting does, the words of the window), then the manuals of the window, of the
// command-line tool and of the files, in the language in force. A list of the pages, a search
// across them that lists every place found, links between the pages, and Back and Forward
// (Alt+Left, Alt+Right) through the places shown. Owned by the main window and modeless, so that
// it can stay open beside the work; Close and Escape hide it. Its title and captions come from
// the caption table (the title stays Simplified in Traditional Chinese, as every window's does),
// its text view's name from ControlNames.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    // The pages, in the list's order.
    enum class Page { FirstRadio, Troubleshooting, Settings, Words, Manual, CommandLine, Formats };

    explicit HelpWindow(QWidget *owner);
    ~HelpWindow() override;

    void retranslate(LanguageMode mode);
    HelpText *text() const { return m_text; }
    Page page() const;

    void showPage(Page page);
    // The entry of a failure among those of "When it does not work", found by its message's words
    // in the language in force, selected.
    void showFailure(const Message &failure);

private:
    // A place shown: a page, scrolled to an anchor or to a selection, or back to where it was.
    struct Place
    {
        explicit Place(int page, QString anchor = {}, int selectionStart = -1, int selectionEnd = -1)
            : page(page)
            , anchor(std::move(anchor))
            , selectionStart(selectionStart)
            , selectionEnd(selectionEnd)
        {}
        int page;
        QString anchor;
        int selectionStart;
        int selectionEnd;
        int scroll = -1; // where it was left, for Back and Forward
    };
    struct Found
    {
        int page;
        int start;
        int end;
    };

    void go(const Place &place);
    void showPlace(const Place &place);
    void back();
    void forward();
    void followLink(const QUrl &link);
    void search();
    void showFound(int row);
    void updateButtons();
    QString htmlOf(int page) const;
    QTextDocument &documentOf(int page);
    QString pageTitle(int page) const;

    LanguageMode m_language = Language::Simplified;
    QListWidget *m_pages;
    QLineEdit *m_search;
    QListWidget *m_found;
    QPushButton *m_backButton;
    QPushButton *m_forwardButton;
    HelpText *m_text;
    QPushButton *m_closeButton;

    QList<Place> m_history; // the places shown, the current one at m_current
    int m_current = -1;
    int m_shownPage = -1; // the page whose text the view holds
    QList<Found> m_places;
    std::map<int, std::unique_ptr<QTextDocument>> m_documents; // the pages searched, in the language in force
};
