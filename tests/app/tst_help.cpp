// Help as a user meets it, by keyboard: its pages in each language, a search, Back and Forward,
// a link between pages, and F1 on a failure's message box showing that failure's entry.

#include "app/mainwindow.h"
#include "help/helptext.h"
#include "help/helpwindow.h"
#include "help/manualpage.h"
#include "i18n/captions.h"
#include "i18n/totraditional.h"
#include "wording/sessionwording.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <memory>

#include "common/files.h"
#include "common/scripteduser.h"
#include "common/windowparts.h"
#include "common/windowtest.h"

namespace {

using Page = HelpWindow::Page;

// A word each page holds in every language, in the list's order.
const char *const WordOfPage[] = {"dialout", "QVF54", "qv540-settings", "Carrow", "QV540_PORTS", "--json", "rxTone"};

// What a failure's box shows, when F1 was pressed while it was open.
struct SeenWithF1
{
    int buttons = 0;
    bool helpShown = false;
};

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::optional<ScriptedUser> m_user;
    std::unique_ptr<MainWindow> m_window;

    MainWindow &start(int language)
    {
        m_window = startWindow(m_dir.path(), QByteArray("\x00\x00", 2) + char(language), m_user->desktop);
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("the main window was not made active");
        return *m_window;
    }

    HelpWindow &openHelp()
    {
        QTest::keyClick(m_window.get(), Qt::Key_F1);
        HelpWindow &help = m_window->helpWindow();
        if (!QTest::qWaitFor([&help] { return QApplication::activeWindow() == &help; }))
            qWarning("Help was not made active");
        return help;
    }

    static QString shown(HelpWindow &help) { return help.text()->toPlainText(); }

private slots:
    void init() { m_user.emplace(); }
    void cleanup()
    {
        m_window.reset();
        m_user.reset();
    }

    // A screen reader reads the help as a text, by line and word, not as a label read whole: the
    // text is a read-only text with its text interface, and the keys move a caret through it.
    void readAsAText()
    {
        start(Language::English);
        HelpWindow &help = openHelp();
        HelpText *text = help.text();
        QAccessibleInterface *reading = QAccessible::queryAccessibleInterface(text);
        QVERIFY(reading);
        QVERIFY(reading->role() != QAccessible::StaticText);
        QVERIFY(reading->state().readOnly);
        QVERIFY(reading->textInterface());
        QVERIFY(reading->textInterface()->characterCount() > 1000);
        text->setFocus();
        text->moveCursor(QTextCursor::Start);
        QTest::keyClick(text, Qt::Key_Down);
        QTest::keyClick(text, Qt::Key_Right, Qt::ControlModifier);
        QVERIFY(text->textCursor().position() > 0);
        QCOMPARE(reading->textInterface()->cursorPosition(), text->textCursor().position());

        // A click on a link follows it, as Tab and Enter do.
        text->moveCursor(QTextCursor::Start);
        QTest::keyClick(text, Qt::Key_Tab);
        QTextCursor link = text->textCursor();
        link.setPosition(link.selectionStart() + 1);
        text->setTextCursor(link); // the link no longer selected, and in sight
        const QPoint at = text->cursorRect(link).center();
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(help.page(), HelpWindow::Page::Settings);
    }

    // Help opens on the first programming; the list leads through every page in the window's
    // language, a search finds a word on several pages, Back and Forward go through what was
    // shown, and a reference leads to its page.
    void followsItsPages_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title"); // of the first page
        QTest::addColumn<QString>("word");  // on the first page, in that language
        QTest::newRow("Simplified") << int(Language::Simplified) << "第一次为对讲机编程"
                                    << "读频";
        QTest::newRow("English") << int(Language::English) << "Programming your first radio"
                                 << "Read Frequency";
        QTest::newRow("Traditional") << int(Language::Traditional) << toTraditional("第一次为对讲机编程")
                                     << toTraditional("读频");
    }
    void followsItsPages()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, word);
        start(language);
        HelpWindow &help = openHelp();
        auto *pages = findPart<QListWidget>(&help, "List1");
        QCOMPARE(help.page(), Page::FirstRadio);
        QCOMPARE(pages->currentItem()->text(), title);
        QVERIFY(shown(help).contains(word));
        QVERIFY(!shown(help).contains("NAME"));

        QTest::keyClick(&help, Qt::Key_G, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), pages);
        for (int page = 0; page < pages->count(); ++page) {
            if (page > 0)
                QTest::keyClick(pages, Qt::Key_Down);
            QCOMPARE(int(help.page()), page);
            QVERIFY2(shown(help).contains(QLatin1StringView(WordOfPage[page])), WordOfPage[page]);
        }

        QTest::keyClick(&help, Qt::Key_R, Qt::AltModifier);
        QTest::keyClicks(QApplication::focusWidget(), "brltty");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto *found = findPart<QListWidget>(&help, "List2");
        QVERIFY(found->count() > 2);
        QCOMPARE(help.page(), Page::Troubleshooting); // the first place found
        QCOMPARE(help.text()->textCursor().selectedText(), QString("brltty"));
        QTest::keyClick(&help, Qt::Key_L, Qt::AltModifier);
        QTest::keyClick(found, Qt::Key_End);
        const Page last = help.page();
        QVERIFY(last != Page::Troubleshooting);

        QTest::keyClick(&help, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(help.page(), Page::Troubleshooting);
        QTest::keyClick(&help, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(help.page(), Page::Formats); // the last page picked from the list
        QTest::mouseClick(findPart<QPushButton>(&help, "cmdForward"), Qt::LeftButton);
        QCOMPARE(help.page(), Page::Troubleshooting);
        QTest::keyClick(&help, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(help.page(), last);
        QVERIFY(!findPart<QPushButton>(&help, "cmdForward")->isEnabled());

        // The first page's first link, reached by Tab in the text, is qv540-settings(7).
        pages->setCurrentRow(int(Page::FirstRadio));
        help.text()->setFocus();
        QTest::keyClick(help.text(), Qt::Key_Tab);
        QTest::keyClick(help.text(), Qt::Key_Return);
        QCOMPARE(help.page(), Page::Settings);
        QTest::mouseClick(findPart<QPushButton>(&help, "cmdBack"), Qt::LeftButton);
        QCOMPARE(help.page(), Page::FirstRadio);
    }

    // The pages follow a switch of the window's language; the history stays.
    void followsTheLanguage()
    {
        start(Language::English);
        HelpWindow &help = openHelp();
        help.showPage(Page::Words);
        findPart<QAction>(m_window.get(), "mnuChineseJ")->trigger();
        QCOMPARE(help.page(), Page::Words);
        help.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &help);
        QVERIFY(shown(help).contains(QString("载波")));
        QCOMPARE(findPart<QListWidget>(&help, "List1")->item(0)->text(), QString("第一次为对讲机编程"));
        QTest::keyClick(&help, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(help.page(), Page::FirstRadio);
        QVERIFY(shown(help).contains(QString("读频")));
    }

    // F1 while a failure's box is open shows that failure's entry in "When it does not work",
    // selected, in the window's language; the box keeps its OK button only, and Help stays in
    // front once the box is closed.
    void f1OnAFailureBox_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("failure"); // what fails
        QTest::newRow("read, no port, Simplified") << int(Language::Simplified) << "read";
        QTest::newRow("read, no port, English") << int(Language::English) << "read";
        QTest::newRow("read, no port, Traditional") << int(Language::Traditional) << "read";
        QTest::newRow("file of another type") << int(Language::English) << "type";
        QTest::newRow("folder opened") << int(Language::Simplified) << "folder";
    }
    void f1OnAFailureBox()
    {
        QFETCH(int, language);
        QFETCH(QString, failure);
        SeenWithF1 seen;
        m_user->desktop.messageBoxes = [this, &seen](QWidget *owner, const MessageBoxRequest &request) {
            QTimer::singleShot(0, this, [this, &seen] {
                QWidget *box = QApplication::activeModalWidget();
                if (!QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }))
                    qWarning("the message box was not made active");
                QTest::keyClick(box->focusWidget(), Qt::Key_F1);
                seen.helpShown = m_window->helpWindow().isVisible();
                seen.buttons = int(box->findChildren<QPushButton *>().size());
                QTest::keyClick(box->focusWidget(), Qt::Key_Return);
            });
            return ::showMessageBox(owner, request);
        };
        MainWindow &w = start(language);
        const QString folder = QDir(m_dir.path()).filePath("folder.DAT");
        QDir().mkpath(folder);
        const QString other = QDir(m_dir.path()).filePath("other.DAT");
        writeFileBytes(other, QByteArray(853, 'x'));

        Message message = SessionWording::PortNotOpen;
        if (failure == "read") {
            QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
        } else if (failure == "type") {
            message = Messages::WrongFileType;
            w.openDataFile(other);
        } else {
            message = Messages::NotRegularFile;
            w.openDataFile(folder);
        }
        QVERIFY(seen.helpShown);
        QCOMPARE(seen.buttons, 1);
        HelpWindow &help = w.helpWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &help);
        QCOMPARE(help.page(), Page::Troubleshooting);
        const QString selected = help.text()->textCursor().selectedText();
        QVERIFY2(ManualPage::entryOf(message.text(language)).match(selected).hasMatch(), qPrintable(selected));
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
