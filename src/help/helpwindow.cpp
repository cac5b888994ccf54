/*
 * A help dialog that shows the program's manual pages, whole or one section each, picked from a
 * list, with a search over every page and a Back/Forward history. Every move goes through go(),
 * which records a Place (page, anchor, selection, scroll) and calls showPlace(). showPlace()
 * reloads HTML only when the page changes, then applies the selection and scroll. Search runs on
 * separate documents built from the same HTML and stylesheet, so its positions apply unchanged to
 * the view. Nothing is shown until retranslate() sets the language and, with an empty history,
 * goes to the first page.
 */
#include "help/helpwindow.h"

#include "dialogs/featuredialog.h"
#include "help/helptext.h"
#include "help/manualpage.h"
#include "i18n/captions.h"
#include "widgets/accessibility.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <iterator>

namespace {

// Where a page's text comes from: a manual page, whole or one section of it, named by its
// English heading.
struct PageSource
{
    // The manual's name as ManualPage takes it, and as a link's path names it.
    const char *manual;
    const char *section; // null: the whole page
};

// In the order of HelpWindow::Page.
constexpr PageSource Pages[] = {
    {"qv540-guide.7", "PROGRAMMING YOUR FIRST RADIO"},
    {"qv540-guide.7", "WHEN IT DOES NOT WORK"},
    {"qv540-settings.7", nullptr},
    {"qv540-guide.7", "WORDS OF THE WINDOW"},
    {"qv540.1", nullptr},
    {"qv540-cli.1", nullptr},
    {"qv540-formats.5", nullptr},
};
// The entries' order must match HelpWindow::Page and the page captions, which pageTitle keys by
// index.
constexpr int PageCount = int(std::size(Pages));

// A little room above each entry of a list, which would run into the text of the one above.
const QString Spacing = QStringLiteral("dt { margin-top: 6px; }");

// ManualPage's number for the section with that heading, or 0 for a page that shows the whole
// manual.
int sectionOf(int page)
{
    const PageSource &source = Pages[page];
    return source.section ? ManualPage::sectionOf(QLatin1StringView(source.manual), QLatin1StringView(source.section))
                          : 0;
}

// The page that shows a manual's section ("section4", "section4.2"): the page of that section,
// else the whole manual's, else the manual's first; -1 for a manual no page shows.
int pageShowing(const QString &manual, const QString &anchor)
{
    // An anchor without a section number gives an empty capture, which toInt makes 0. That 0
    // matches a whole-manual page.
    static const QRegularExpression sectionNumber(QStringLiteral("^section(\\d+)"));
    const int section = sectionNumber.match(anchor).captured(1).toInt();
    int first = -1;
    for (int page = 0; page < PageCount; ++page) {
        if (manual != QLatin1StringView(Pages[page].manual))
            continue;
        // The first page in table order that shows either that section or the whole manual is
        // taken. Otherwise the manual's first page is used, so a guide section no page shows falls
        // back to page 0.
        if (sectionOf(page) == section || !Pages[page].section)
            return page;
        if (first < 0)
            first = page;
    }
    return first;
}

// A line of the list of places found: the page, the heading above the place, and the words
// around it.
QString placeText(const QString &page, const QTextCursor &found)
{
    // Walks back to the nearest heading block; with none, the line names the page alone.
    QTextBlock heading = found.block();
    while (heading.isValid() && heading.blockFormat().headingLevel() == 0)
        heading = heading.previous();
    const QString block = found.block().text();
    const int at = found.selectionStart() - found.block().position();
    // Example: a match at 50–55 of a 200-character block gives from 20. It takes 55 − 20 + 30 = 65
    // characters, about 30 on each side, with an ellipsis added on both ends.
    const int from = std::max(0, at - 30);
    QString around = block.mid(from, found.selectionEnd() - found.block().position() - from + 30).simplified();
    if (from > 0)
        around.prepend(u'…');
    if (from + around.size() < block.size())
        around.append(u'…');
    const QString where = heading.isValid() ? page + QStringLiteral(" — ") + heading.text() : page;
    return where + QStringLiteral(": ") + around;
}

} // namespace

HelpWindow::HelpWindow(QWidget *owner)
    : QDialog(owner)
    , m_pages(new QListWidget)
    , m_search(new QLineEdit)
    , m_found(new QListWidget)
    , m_backButton(new QPushButton)
    , m_forwardButton(new QPushButton)
    , m_text(new HelpText)
    , m_closeButton(new QPushButton)
{
    // pageTitle keys its captions by this dialog's and this list's names ("frmHelp.List1[n]"), so
    // renaming either loses the titles.
    setObjectName(QStringLiteral("frmHelp"));
    m_pages->setObjectName(QStringLiteral("List1"));
    m_search->setObjectName(QStringLiteral("Text1"));
    m_found->setObjectName(QStringLiteral("List2"));
    // A place found is read whole: its line wraps rather than runs off the side.
    m_found->setWordWrap(true);
    m_found->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_backButton->setObjectName(QStringLiteral("cmdBack"));
    m_forwardButton->setObjectName(QStringLiteral("cmdForward"));
    m_text->setObjectName(QStringLiteral("helpText"));
    m_closeButton->setObjectName(QStringLiteral("cmdClose"));
    // None of these buttons is auto-default, so Enter in the search box or on a list does not also
    // press Back, Forward or Close.
    for (QPushButton *button : {m_backButton, m_forwardButton, m_closeButton})
        button->setAutoDefault(false);
    // Empty rows, one per page; retranslate() gives them their titles.
    for (int page = 0; page < PageCount; ++page)
        m_pages->addItem(QString());

    // Each label is its control's buddy, so the label's mnemonic moves focus to that control.
    auto label = [this](const char *name, QWidget *buddy) {
        auto *caption = new QLabel(this);
        caption->setObjectName(QLatin1StringView(name));
        caption->setBuddy(buddy);
        return caption;
    };
    auto *side = new QVBoxLayout;
    side->addWidget(label("Label1", m_pages));
    side->addWidget(m_pages, 1);
    side->addWidget(label("Label2", m_search));
    side->addWidget(m_search);
    side->addWidget(label("Label3", m_found));
    side->addWidget(m_found, 1);
    auto *history = new QHBoxLayout;
    history->addWidget(m_backButton);
    history->addWidget(m_forwardButton);
    history->addStretch();
    auto *layout = new QGridLayout(this);
    layout->addLayout(side, 0, 0, 2, 1);
    layout->addLayout(history, 0, 1);
    layout->addWidget(m_text, 1, 1);
    layout->addWidget(m_closeButton, 2, 1, Qt::AlignRight);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 5);
    setTabOrder(m_pages, m_search);
    setTabOrder(m_search, m_found);
    setTabOrder(m_found, m_backButton);
    setTabOrder(m_backButton, m_forwardButton);
    setTabOrder(m_forwardButton, m_text);
    setTabOrder(m_text, m_closeButton);
    resize(900, 620);

    // Row -1 (a cleared list) is ignored. showPlace() sets the row under a signal blocker, so this
    // never fires back into go().
    connect(m_pages, &QListWidget::currentRowChanged, this, [this](int page) {
        if (page >= 0)
            go(Place(page));
    });
    // Activating a page moves focus to the text, so it can be read at once.
    connect(m_pages, &QListWidget::itemActivated, m_text, qOverload<>(&QWidget::setFocus));
    connect(m_search, &QLineEdit::returnPressed, this, &HelpWindow::search);
    // Moving through the places found shows each one and adds it to the history.
    connect(m_found, &QListWidget::currentRowChanged, this, &HelpWindow::showFound);
    connect(m_found, &QListWidget::itemActivated, m_text, qOverload<>(&QWidget::setFocus));
    connect(m_backButton, &QPushButton::clicked, this, &HelpWindow::back);
    connect(m_forwardButton, &QPushButton::clicked, this, &HelpWindow::forward);
    connect(m_text, &HelpText::anchorClicked, this, &HelpWindow::followLink); // through the history
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this), &QShortcut::activated, this, &HelpWindow::back);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this), &QShortcut::activated, this,
            &HelpWindow::forward);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, m_search, qOverload<>(&QWidget::setFocus));
    updateButtons();
}

HelpWindow::~HelpWindow() = default;

// The pages' texts follow the language; the places found are the old language's and go, while
// the history, which names pages and anchors, stays.
void HelpWindow::retranslate(LanguageMode mode)
{
    // Set first: pageTitle() and htmlOf() below read m_language.
    m_language = mode;
    applyCaptions(this, mode);
    for (int page = 0; page < PageCount; ++page)
        m_pages->item(page)->setText(pageTitle(page));
    // Sized to the widest title, which changes with the language.
    m_pages->setMinimumWidth(m_pages->sizeHintForColumn(0) + 2 * m_pages->frameWidth() + 4);
    Accessibility::nameControls(this, mode);
    // The search documents and the places found hold the old language's text and positions, which
    // no longer match.
    m_documents.clear();
    m_places.clear();
    m_found->clear();
    // Forces showPlace() to reload the HTML even when the page is the same.
    m_shownPage = -1;
    if (m_current < 0) {
        go(Place(0));
        return;
    }
    Place &place = m_history[m_current];
    // The current place's selection and scroll refer to the old text, so they are dropped; its
    // anchor still applies. Other history entries keep theirs.
    place.selectionStart = place.selectionEnd = place.scroll = -1;
    showPlace(place);
}

HelpWindow::Page HelpWindow::page() const
{
    // Before anything is shown, the first page is reported.
    return Page(m_shownPage < 0 ? 0 : m_shownPage);
}

void HelpWindow::showPage(Page page)
{
    go(Place(int(page)));
}

void HelpWindow::showFailure(const Message &failure)
{
    const int page = int(Page::Troubleshooting);
    // The failure's entry is searched for in the troubleshooting page's search document. A failure
    // the page does not list gives a place with no selection, shown from the top.
    const QTextCursor entry = documentOf(page).find(ManualPage::entryOf(failure.text(m_language)));
    go(Place(page, {}, entry.isNull() ? -1 : entry.selectionStart(), entry.isNull() ? -1 : entry.selectionEnd()));
}

// A new place: where the current one was scrolled to is kept for Back, and the places ahead are
// dropped. The place shown already is shown again, not added.
void HelpWindow::go(const Place &place)
{
    // The current place's scroll is saved first, so Back returns to the same spot.
    if (m_current >= 0) {
        Place &current = m_history[m_current];
        current.scroll = m_text->verticalScrollBar()->value();
        // The same place is shown again with its scroll dropped, so its anchor or selection is
        // applied anew. The history and buttons stay as they were.
        if (current.page == place.page && current.anchor == place.anchor
            && current.selectionStart == place.selectionStart && current.selectionEnd == place.selectionEnd) {
            current.scroll = -1;
            showPlace(current);
            return;
        }
    }
    // Drops every place after the current one. With an empty history m_current is -1, so nothing
    // is removed.
    m_history.remove(m_current + 1, m_history.size() - (m_current + 1));
    m_history << place;
    ++m_current;
    showPlace(place);
    updateButtons();
}

void HelpWindow::showPlace(const Place &place)
{
    if (place.page != m_shownPage) {
        // The stylesheet is set before the HTML, as documentOf() does, so positions found there
        // match the view.
        m_text->document()->setDefaultStyleSheet(Spacing);
        m_text->setHtml(htmlOf(place.page));
        m_shownPage = place.page;
    }
    {
        // Without the blocker, setting the row would re-enter go() through currentRowChanged.
        const QSignalBlocker quiet(m_pages);
        m_pages->setCurrentRow(place.page);
    }
    // Without a selection, the caret goes back to the start of the text.
    QTextCursor cursor(m_text->document());
    if (place.selectionStart >= 0) {
        cursor.setPosition(place.selectionStart);
        cursor.setPosition(place.selectionEnd, QTextCursor::KeepAnchor);
    }
    m_text->setTextCursor(cursor);
    // The order is a saved scroll first (Back, Forward), then an anchor (links), then a selection
    // (search, failures), and otherwise the top.
    if (place.scroll >= 0)
        m_text->verticalScrollBar()->setValue(place.scroll);
    else if (!place.anchor.isEmpty())
        m_text->scrollToAnchor(place.anchor);
    else if (place.selectionStart >= 0)
        m_text->ensureCursorVisible();
    else
        m_text->verticalScrollBar()->setValue(0);
}

void HelpWindow::back()
{
    // At the first place, or with an empty history, nothing happens.
    if (m_current <= 0)
        return;
    // The place being left keeps its scroll for a later Forward.
    m_history[m_current].scroll = m_text->verticalScrollBar()->value();
    showPlace(m_history[--m_current]);
    updateButtons();
}

void HelpWindow::forward()
{
    if (m_current + 1 >= m_history.size())
        return;
    m_history[m_current].scroll = m_text->verticalScrollBar()->value();
    showPlace(m_history[++m_current]);
    updateButtons();
}

// "#section4" within the page's manual, "qv540.1#section15" in another.
void HelpWindow::followLink(const QUrl &link)
{
    // A link with no path stays within the shown page's manual.
    const QString manual = link.path().isEmpty() ? QString::fromLatin1(Pages[m_shownPage].manual) : link.path();
    const int page = pageShowing(manual, link.fragment());
    // A link to a manual that no page shows is ignored.
    if (page >= 0)
        go(Place(page, link.fragment()));
}

// Every place of every page where the words stand, the first of them shown.
void HelpWindow::search()
{
    // The old results go even when the new search is empty.
    m_places.clear();
    m_found->clear();
    const QString words = m_search->text().simplified();
    if (words.isEmpty())
        return;
    QStringList lines;
    for (int page = 0; page < PageCount; ++page) {
        const QTextDocument &document = documentOf(page);
        // Each later find starts after the previous match, so every occurrence on every page is
        // listed, in page order.
        for (QTextCursor found = document.find(words); !found.isNull(); found = document.find(words, found)) {
            m_places.append({page, found.selectionStart(), found.selectionEnd()});
            lines << placeText(pageTitle(page), found);
        }
    }
    // With no match, the list shows one caption line. m_places stays empty, so showFound() ignores
    // that line.
    if (m_places.isEmpty()) {
        m_found->addItem(captionText(u"frmHelp.none", m_language));
        return;
    }
    m_found->addItems(lines);
    for (int row = 0; row < m_found->count(); ++row)
        m_found->item(row)->setToolTip(lines.at(row));
    // Selecting the first row fires showFound(), which shows that place and adds it to the
    // history.
    m_found->setCurrentRow(0);
}

void HelpWindow::showFound(int row)
{
    // Rejects -1 from a cleared list and the row of the no-match caption.
    if (row < 0 || row >= m_places.size())
        return;
    const Found &found = m_places.at(row);
    go(Place(found.page, {}, found.start, found.end));
}

void HelpWindow::updateButtons()
{
    m_backButton->setEnabled(m_current > 0);
    m_forwardButton->setEnabled(m_current + 1 < m_history.size());
}

QString HelpWindow::htmlOf(int page) const
{
    // Section 0 asks ManualPage for the whole manual.
    return ManualPage::htmlOf(QLatin1StringView(Pages[page].manual), m_language, sectionOf(page));
}

// The page as the view shows it, for searching: the same text at the same places.
QTextDocument &HelpWindow::documentOf(int page)
{
    // Built on first use for each page and kept until retranslate() clears them. The view's own
    // document holds only the shown page, so it cannot serve a search over every page.
    std::unique_ptr<QTextDocument> &document = m_documents[page];
    if (!document) {
        document = std::make_unique<QTextDocument>();
        document->setDefaultStyleSheet(Spacing);
        document->setHtml(htmlOf(page));
    }
    return *document;
}

QString HelpWindow::pageTitle(int page) const
{
    // The page titles are keyed by index, in the order of Pages.
    return captionText(QStringLiteral("frmHelp.List1[%1]").arg(page), m_language);
}
