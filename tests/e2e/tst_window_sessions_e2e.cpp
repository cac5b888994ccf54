// The window while a session with the radio emulator runs beside what the user does: each
// command that asks a question or opens a dialog, with a read completing, a write completing or
// a session failing while it is open; the keys that once cut a write in half; quitting during a
// write; the comparison following the programming; the port slots by arrow keys.

#include "app/channelgrid.h"
#include "app/channelsheet.h"
#include "app/mainwindow.h"
#include "common/files.h"
#include "common/radioemulator.h"
#include "common/richstates.h"
#include "common/scripteduser.h"
#include "common/windowonradio.h"
#include "common/windowparts.h"
#include "dialogs/comparewindow.h"
#include "dialogs/datafiledialog.h"
#include "dialogs/keysdialog.h"
#include "dialogs/portdialog.h"
#include "document/programmingdocument.h"
#include "image/codec.h"
#include "interchange/csvchanneltable.h"
#include "link/portslots.h"
#include "link/sessiondriver.h"
#include "storage/datafile.h"
#include "widgets/messagebox.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {

// The programming of the file the window opens: the radio's with a fourth channel.
EditorState fileState()
{
    EditorState s = threeChannels136To174();
    s.channel(4) = Channel::on(mhz(u"160.00000"));
    s.keyFunction1 = 2;
    return s;
}

// What happens while a command's question or dialog is open.
enum class Event { ReadCompletes, WriteCompletes, SessionFails };
const char *const EventNames[] = {"a read completes", "a write completes", "the session fails"};

// The commands that ask or open a dialog. Save, the exports and Print are given during the
// session (they stay available); the others cannot be given then, so their session is started
// beneath the question they opened, as if by another way in.
enum class Asked { Save, ExportCsv, ExportPdf, Print, Open, New, ImportCsv, BandChange, DialogOk };
const char *const AskedNames[] = {"Save", "Export CSV", "Export PDF",  "Print",        "Open",
                                  "New",  "Import CSV", "band change", "a dialog's OK"};

// The text pdftotext finds in a PDF file.
QString pdfText(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(10000))
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace

class TestWindowSessionsE2e : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Radio> m_radio;
    std::unique_ptr<MainWindow> m_window;
    std::optional<ScriptedUser> m_user;
    // Run once, inside the next file dialog, printer dialog or message box whose text contains
    // m_insideQuestion: what happens while it is open.
    std::function<void()> m_inside;
    QString m_insideQuestion;

    MainWindow &w() { return *m_window; }
    QAction *action(const char *name) { return findPart<QAction>(m_window.get(), name); }
    QComboBox *combo(const char *name) { return findPart<QComboBox>(m_window.get(), name); }
    QString cell(int row, int column) { return w().channelGrid().text(row, column); }

    // The emulator with the given options, then the window in English with the emulator's port
    // found.
    MainWindow &start(const QStringList &radioOptions)
    {
        m_radio = std::make_unique<Radio>();
        m_window = startWindowOnRadio(*m_radio, radioOptions, m_dir->path(), m_user->desktop, ticksFor(radioOptions));
        [&] {
            QVERIFY(m_window);
            QTRY_VERIFY(!w().portDevice().isEmpty()); // the radio's port, found
        }();
        return *m_window;
    }

    // The radio holds threeChannels136To174(); the window shows fileState(), opened from a file,
    // with channel 9 typed in and not saved.
    void startWithAnEdit(const QStringList &radioOptions)
    {
        const QString memory = m_dir->filePath("radio.DAT");
        QVERIFY(DataFile::write(memory, encodeImage(threeChannels136To174())));
        start(radioOptions + QStringList {"--memory", memory, "--log", m_dir->filePath("frames.log")});
        const QString file = m_dir->filePath("shown.DAT");
        QVERIFY(DataFile::write(file, encodeImage(fileState())));
        QVERIFY(w().openDataFile(file));
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        typeFrequency(9, 1, "155");
        QCOMPARE(cell(9, 1), QString("155.00000"));
    }

    void typeFrequency(int row, int column, const QString &text)
    {
        ChannelGrid &grid = w().channelGrid();
        QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, grid.cellRect(row, column).center());
        QTest::keyClicks(grid.frequencyEditor(), text);
        QTest::keyClick(grid.frequencyEditor(), Qt::Key_Return);
    }

    void runInside()
    {
        if (auto inside = std::exchange(m_inside, nullptr))
            inside();
    }

    // Starts a session as the user does: Write, or Read with its question about unsaved
    // changes answered No.
    void startFromTheMenu(Event event)
    {
        if (event != Event::WriteCompletes)
            m_user->answers << MessageAnswer::No;
        action(event == Event::WriteCompletes ? "mnuwriteFre" : "mnureadFre")->trigger();
    }

    // Starts a session beneath an open question, where no command of the window can start one:
    // on the port the window found, which an idle window does not hold.
    void startBeneath(Event event)
    {
        QVERIFY(w().session().openPort(w().portDevice()));
        if (event == Event::WriteCompletes)
            w().session().startWrite(false);
        else
            w().session().startRead();
    }

    // Lets the running session end as the event says: complete, or fail with its cable pulled.
    void finish(Event event)
    {
        if (event == Event::SessionFails)
            m_radio->kill();
        if (!QTest::qWaitFor([this] { return w().session().engine().isIdle(); }, 15000))
            qWarning("the session did not end");
    }

    bool told(const char *words)
    {
        return std::any_of(m_user->messages.cbegin(), m_user->messages.cend(),
                           [words](const MessageBoxRequest &m) { return m.text.contains(QLatin1StringView(words)); });
    }

    // The session has ended and the commands are back.
    void waitUntilIdle() { QTRY_VERIFY_WITH_TIMEOUT(w().document().mode().session == SessionPhase::Idle, 15000); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_inside = nullptr;
        m_insideQuestion.clear();
        m_user.emplace();
        m_user->whileOpen = [this](const MessageBoxRequest &request) {
            if (!m_insideQuestion.isEmpty() && request.text.contains(m_insideQuestion))
                runInside();
        };
        m_user->desktop.fileChooser = [this](QWidget *, DataFileDialog::Kind) {
            runInside();
            return m_user->fileNames.isEmpty() ? QString() : m_user->fileNames.takeFirst();
        };
        m_user->desktop.printerChooser = [this](QWidget *, QPrinter &printer) {
            runInside();
            printer.setOutputFileName(m_dir->filePath("printed.pdf"));
            return true;
        };
    }

    void cleanup()
    {
        m_window.reset();
        m_radio.reset();
        m_user.reset();
    }

    // Each command that asks, with each session event while its question or dialog is open: it
    // acts on the programming it was chosen on, as it would without the event, or it refuses and
    // says why; nothing else changes.
    void interleavings_data()
    {
        QTest::addColumn<Asked>("asked");
        QTest::addColumn<Event>("event");
        for (int asked = 0; asked <= int(Asked::DialogOk); ++asked)
            for (int event = 0; event <= int(Event::SessionFails); ++event)
                QTest::addRow("%s, %s", AskedNames[asked], EventNames[event]) << Asked(asked) << Event(event);
    }
    void interleavings()
    {
        QFETCH(Asked, asked);
        QFETCH(Event, event);
        startWithAnEdit({"--unpaced"});
        const EditorState shown = w().state();
        const RadioImage shownImage = encodeImage(shown);
        EditorState read = shown;
        decodeImage(encodeImage(threeChannels136To174()), read);
        const QString other = m_dir->filePath("other.DAT");
        QVERIFY(DataFile::write(other, encodeImage(twoChannels())));
        const QString csv = m_dir->filePath("list.csv");
        QVERIFY(writeFileBytes(csv, "Location,Frequency\n1,151.5\n"));
        const QString output = m_dir->filePath(asked == Asked::ExportCsv       ? "out.csv"
                                                   : asked == Asked::ExportPdf ? "out.pdf"
                                                                               : "out.DAT");

        const bool during = asked <= Asked::Print;
        if (during) {
            startFromTheMenu(event);
            QVERIFY(!w().session().engine().isIdle());
            m_inside = [&] { finish(event); };
            m_user->fileNames << output;
            const char *const commands[] = {"mnuAssave", "mnuExportCsv", "mnuExportPdf", "mnuPrint"};
            action(commands[int(asked)])->trigger();
        } else if (asked == Asked::DialogOk) {
            action("Key_enactment")->trigger();
            KeysDialog &keys = w().keysDialog();
            QVERIFY(QTest::qWaitForWindowActive(&keys));
            QTest::keyClick(keys.focusWidget(), Qt::Key_Down); // PF1: 2 becomes 3
            startFromTheMenu(event);
            finish(event);
            keys.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&keys));
            QTest::keyClick(keys.focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        } else {
            m_inside = [&] {
                startBeneath(event);
                finish(event);
            };
            switch (asked) {
            case Asked::Open:
                m_user->answers << MessageAnswer::No; // unsaved changes: not saved
                m_user->fileNames << other;
                action("mnuOpen")->trigger();
                break;
            case Asked::New:
                m_insideQuestion = "All channel data will be clear.";
                action("mnuNew")->trigger();
                break;
            case Asked::ImportCsv:
                m_user->fileNames << csv;
                action("mnuImportCsv")->trigger();
                break;
            default:
                m_insideQuestion = "Change frequency channel list will remove, sure?";
                pickByKeyboard(combo("Combo1"), 2);
                break;
            }
        }
        QVERIFY2(!m_inside, "the command asked nothing");
        QVERIFY(w().session().engine().isIdle());
        const bool failed = event == Event::SessionFails;
        QCOMPARE(told("went away during the session: the cable was pulled out"), failed); // not a silent radio
        QVERIFY(!told("Communication error"));
        const bool replaced = event == Event::ReadCompletes;
        const bool held = !failed; // a completed session's result is still shown
        switch (asked) {
        case Asked::Save:
            QCOMPARE(readFileBytes(output), DataFile::contentsOf(shownImage));
            // The title names the file only when the window still shows what it holds.
            QCOMPARE(w().document().filePath(), replaced ? QString() : output);
            break;
        case Asked::ExportCsv:
            QCOMPARE(readFileBytes(output), CsvChannelTable::exportTable(shown).text.toUtf8());
            break;
        case Asked::ExportPdf:
        case Asked::Print: {
            const QString text = pdfText(asked == Asked::Print ? m_dir->filePath("printed.pdf") : output);
            QVERIFY2(text.contains("155.00000") && text.contains("160.00000") && text.contains("shown.DAT"),
                     qPrintable(text)); // channels 9 and 4 and the file, as shown when chosen
            break;
        }
        case Asked::Open:
        case Asked::New:
        case Asked::ImportCsv: {
            // Refused in the held result of a completed session, and said so; after a failure
            // the command goes on as without it.
            QCOMPARE(told("nothing was done"), held);
            EditorState expected = replaced ? read : shown;
            if (failed && asked == Asked::Open)
                decodeImage(encodeImage(twoChannels()), expected);
            else if (failed && asked == Asked::New)
                expected.channels = {};
            else if (failed)
                expected.channels = {Channel::on(mhz(u"151.50000"))};
            QCOMPARE(w().state().channels, expected.channels);
            QCOMPARE(w().state().currentBand, expected.currentBand);
            break;
        }
        case Asked::BandChange:
            // Only a read changed the programming it asked about.
            QCOMPARE(told("changed while the question was open"), replaced);
            QCOMPARE(w().state().currentBand, replaced ? 5 : 2);
            QCOMPARE(w().state().channelExists(1), replaced);
            QCOMPARE(combo("Combo1")->currentIndex(), w().state().currentBand);
            break;
        case Asked::DialogOk:
            QCOMPARE(told("was changed while it was open"), replaced);
            QCOMPARE(w().state().keyFunction1, replaced ? threeChannels136To174().keyFunction1 : 3);
            QCOMPARE(w().keysDialog().isVisible(), replaced);
            break;
        }
        if (during) // what the window shows is the session's business alone
            QCOMPARE(w().state().channels, replaced ? read.channels : shown.channels);
        // A write went out whole.
        if (event == Event::WriteCompletes) {
            const QStringList frames = framesFromProgram(m_dir->filePath("frames.log"));
            QCOMPARE(
                std::count_if(frames.cbegin(), frames.cend(), [](const QString &f) { return f.startsWith("57 "); }),
                46);
        }
    }

    // The keys that once cut a write in half: with the grid greyed, Tab lands beside it and Down
    // would have changed the band; Alt+B and Down the same. The band list is greyed with the grid
    // now: nothing is asked, nothing changes, and the write sends all its blocks.
    void keysDuringAWriteChangeNothing()
    {
        startWithAnEdit({"--baud", "4800"}); // a write of about two seconds
        const EditorState shown = w().state();
        QTest::keyClick(m_window.get(), Qt::Key_W, Qt::ControlModifier);
        auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : QApplication::activeWindow(), key, modifiers);
        };
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Escape, Qt::Key_Escape})
            press(key);
        press(Qt::Key_B, Qt::AltModifier);
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
            press(key);
        QVERIFY(!w().session().engine().isIdle()); // all of it while the write ran
        QVERIFY(!combo("Combo1")->isEnabled());
        waitUntilIdle();
        QVERIFY(m_user->messages.isEmpty());
        QCOMPARE(w().state(), shown);
        const QStringList frames = framesFromProgram(m_dir->filePath("frames.log"));
        QCOMPARE(std::count_if(frames.cbegin(), frames.cend(), [](const QString &f) { return f.startsWith("57 "); }),
                 46);
    }

    // Quitting during a write says what an aborted write leaves in the radio and defaults to No,
    // which lets the write go on to its end; Yes ends it, the radio told to leave programming.
    void quittingDuringAWrite_data()
    {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("no") << MessageAnswer::No;
        QTest::newRow("yes") << MessageAnswer::Yes;
    }
    void quittingDuringAWrite()
    {
        QFETCH(MessageAnswer, answer);
        startWithAnEdit({"--baud", "4800"});
        action("mnuwriteFre")->trigger();
        QTRY_VERIFY(w().session().engine().blocksWritten());
        m_user->answers << answer << MessageAnswer::No; // the edit then is not saved
        const bool closed = m_window->close();
        QCOMPARE(closed, answer == MessageAnswer::Yes);
        QCOMPARE(m_user->messages.size(), closed ? 2 : 1);
        QVERIFY(m_user->messages[0].text.contains("part of the new programming and part of the old"));
        QCOMPARE(m_user->messages[0].style.defaultButton, 1); // No
        if (!closed)
            waitUntilIdle();
        QTRY_VERIFY(framesFromProgram(m_dir->filePath("frames.log")).endsWith("45"));
        const QStringList frames = framesFromProgram(m_dir->filePath("frames.log"));
        const auto blocks =
            std::count_if(frames.cbegin(), frames.cend(), [](const QString &f) { return f.startsWith("57 "); });
        QVERIFY2(closed ? blocks < 46 : blocks == 46, qPrintable(QString::number(blocks)));
    }

    // The cable pulled while the write's band question is open: the question goes with the
    // session, and what is left says the cable was pulled, in the window's language.
    void bandQuestionGoesWithAFailedSession()
    {
        startWithAnEdit({"--band", "0"}); // the window's programming is on band 5
        m_insideQuestion = "Frequency band with discrepancies";
        bool withdrawn = false; // the question, seen while it is still open
        m_inside = [&] {
            const MessageBoxWithdrawal *withdrawal = m_user->messages.constLast().withdrawal;
            finish(Event::SessionFails);
            withdrawn = withdrawal && withdrawal->isWithdrawn();
        };
        action("mnuwriteFre")->trigger();
        QTRY_VERIFY(!m_inside);
        QVERIFY(withdrawn);
        QCOMPARE(m_user->messages.size(), 2);
        QCOMPARE(m_user->messages[1].text,
                 "The communication port " + m_radio->device()
                     + " went away during the session: the cable was pulled out, or its adapter stopped working. "
                       "Plug the cable in and try again.");
        QCOMPARE(m_user->messages[0].style.defaultButton, 1); // No: a plain Return writes into no other band
        QVERIFY(w().session().engine().isIdle());

        // In Chinese, a read this time.
        action("mnuChineseJ")->trigger();
        QVERIFY(m_radio->start({})); // paced: the read is still running when the cable goes
        QVERIFY(w().session().openPort(m_radio->device()));
        w().session().startRead();
        finish(Event::SessionFails);
        QTRY_COMPARE(m_user->messages.size(), 3);
        QCOMPARE(m_user->messages[2].text,
                 "通信端口 " + m_radio->device()
                     + " 在通信过程中消失：写频线已拔出，或适配器已失灵。请插好写频线后再试。");
    }

    // The comparison follows the programming: an edit, undo and a write show in its list at once,
    // and its Write sends what it lists. Compared with a file, an edit shows too.
    void comparisonFollowsTheProgramming()
    {
        startWithAnEdit({"--unpaced"});
        action("mnuCompare")->trigger();
        CompareWindow &compare = w().compareWindow();
        QTRY_VERIFY(compare.isVisible());
        auto rows = [&] {
            QStringList items;
            for (int i = 0; i < compare.list()->topLevelItemCount(); ++i)
                items << compare.list()->topLevelItem(i)->text(0);
            return items;
        };
        const QStringList before = rows(); // channels 4 and 9 added, PF1
        QCOMPARE(before.size(), 3);
        typeFrequency(10, 1, "156");
        QCOMPARE(rows().size(), 4);
        action("mnuUndo")->trigger();
        QCOMPARE(rows(), before);

        waitUntilIdle();
        QTest::mouseClick(findPart<QPushButton>(&compare, "Command1"), Qt::LeftButton); // Write
        QTRY_VERIFY_WITH_TIMEOUT(compare.sameLine()->isVisible(), 10000);
        QCOMPARE(rows(), QStringList());

        waitUntilIdle();
        m_user->fileNames << m_dir->filePath("radio.DAT");
        action("mnuCompareFile")->trigger();
        QCOMPARE(rows(), before);
        typeFrequency(10, 1, "156");
        QCOMPARE(rows().size(), 4);
    }

    // What the comparison lists, a row's first column each.
    QStringList compareRows()
    {
        QStringList items;
        const QTreeWidget *list = w().compareWindow().list();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            items << list->topLevelItem(i)->text(0);
        return items;
    }

    // A write cut off after the radio acknowledged the channel table: the comparison counts those
    // blocks as written, says first that the radio may hold more, and keeps its Write.
    void comparisonAfterACutWrite()
    {
        // The comparison's read takes 35 replies; the write's handshake 3 more, then 18 blocks,
        // 0x0010 to 0x012F, are acknowledged before the radio falls silent.
        startWithAnEdit({"--unpaced", "--silent-after", QString::number(35 + 3 + 18)});
        action("mnuCompare")->trigger();
        CompareWindow &compare = w().compareWindow();
        QTRY_VERIFY(compare.isVisible());
        QCOMPARE(compareRows(), (QStringList {"Channel 4 added", "Channel 9 added", "PF1"}));
        waitUntilIdle();

        action("mnuwriteFre")->trigger();
        waitUntilIdle();
        QVERIFY(told("Communication error"));
        QCOMPARE(w().session().engine().acknowledgedBlocks().size(), 18);
        // The channels and PF1 are in; the scan list, further on, is not.
        QCOMPARE(compareRows(),
                 (QStringList {"The radio may hold part of the new programming: compare again", "Channel 4 Scan",
                               "Channel 9 Scan"}));
        QVERIFY(findPart<QPushButton>(&compare, "Command1")->isEnabled());
        action("mnuChineseJ")->trigger();
        QCOMPARE(compareRows().value(0), QString("对讲机可能已存有部分新的频率数据：请重新比较"));
    }

    // A read into the programming tells what the radio holds: the comparison, made before with
    // another radio, then lists what a write would change on the radio read, nothing.
    void comparisonAfterARead()
    {
        startWithAnEdit({"--unpaced"});
        action("mnuCompare")->trigger();
        CompareWindow &compare = w().compareWindow();
        QTRY_VERIFY(compare.isVisible());
        QCOMPARE(compareRows().size(), 3);
        waitUntilIdle();

        // The cable moved to a radio that holds the file's programming, on a port chosen anew.
        const QString memory = m_dir->filePath("second.DAT");
        QVERIFY(DataFile::write(memory, encodeImage(fileState())));
        Radio second;
        QVERIFY(second.start({"--unpaced", "--memory", memory}));
        qputenv(PortSlots::EnvironmentVariable, (m_radio->device() + ':' + second.device()).toLocal8Bit());
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<PortDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::mouseClick(dialog->portButton(2), Qt::LeftButton);
            dialog->reject();
        });
        action("mnucom")->trigger();
        QCOMPARE(w().portDevice(), second.device());
        m_user->answers << MessageAnswer::No; // the edit is not saved
        action("mnureadFre")->trigger();
        waitUntilIdle();
        QCOMPARE(w().state().channels, fileState().channels);
        QVERIFY(compare.sameLine()->isVisible());
        QCOMPARE(compareRows(), QStringList());
    }

    // The port slots by keyboard: one stop of the Tab chain, entered at the checked slot; the
    // arrow keys move to the previous or next usable slot, skipping greyed ones, and choose it.
    void portSlotsByArrowKeys()
    {
        Radio second;
        QVERIFY(second.start({"--unpaced"}));
        m_radio = std::make_unique<Radio>();
        QVERIFY(m_radio->start({"--unpaced"}));
        qputenv(PortSlots::EnvironmentVariable,
                (m_radio->device() + ":/dev/qv540-missing:" + second.device()).toLocal8Bit());
        m_window = startWindow(m_dir->path(), QByteArray("\x00\x03\x01", 3), m_user->desktop); // slot 3 chosen last
        QTRY_COMPARE(w().session().link().device(), second.device());

        QList<int> focused, checked;
        QStringList devices;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<PortDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            const auto closeAtTheEnd = qScopeGuard([dialog] { dialog->reject(); });
            findPart<QPushButton>(dialog, "Command1")->setFocus();
            auto slotOf = [dialog](QWidget *widget) {
                for (int slot = 1; slot <= PortSlots::Count; ++slot)
                    if (dialog->portButton(slot) == widget)
                        return slot;
                return 0;
            };
            auto note = [&] {
                focused << slotOf(dialog->focusWidget());
                int on = 0;
                for (int slot = 1; slot <= PortSlots::Count; ++slot)
                    on = dialog->portButton(slot)->isChecked() ? slot : on;
                checked << on;
                devices << w().session().link().device();
            };
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab); // from Close into the slots
            note();
            for (Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left}) {
                QTest::keyClick(dialog->focusWidget(), key);
                note();
            }
        });
        action("mnucom")->trigger();
        QCOMPARE(focused, (QList<int> {3, 1, 1, 3, 3, 1}));
        QCOMPARE(checked, (QList<int> {3, 1, 1, 3, 3, 1}));
        QCOMPARE(devices,
                 (QStringList {second.device(), m_radio->device(), m_radio->device(), second.device(), second.device(),
                               m_radio->device()}));
        QCOMPARE(w().portSlot(), 1);
    }
};

QTEST_MAIN(TestWindowSessionsE2e)
#include "tst_window_sessions_e2e.moc"
