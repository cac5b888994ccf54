// Program Several Radios as a user drives it by keys and clicks: the setup dialog's choices,
// defaults and refusals, and the job's window with the main window held while the job runs. The
// cables are a silent pseudo-terminal (a cable without a radio) and a device that is gone; rows
// of radios are the end-to-end test's.

#include "app/channelgrid.h"
#include "app/mainwindow.h"
#include "dialogs/fleetdialog.h"
#include "dialogs/fleetjobwindow.h"
#include "document/programmingdocument.h"
#include "image/codec.h"
#include "link/sessiondriver.h"
#include "storage/datafile.h"
#include "widgets/messagebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "common/accessiblecontrols.h"
#include "common/files.h"
#include "common/richstates.h"
#include "common/scripteduser.h"
#include "common/specialfiles.h"
#include "common/windowparts.h"
#include "common/windowtest.h"

class TestFleetWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::optional<ScriptedUser> m_user;
    std::unique_ptr<PseudoTerminal> m_cable; // a cable with no radio on it
    std::unique_ptr<MainWindow> m_window;

    MainWindow &w() { return *m_window; }
    QAction *action(const char *name) { return findPart<QAction>(m_window.get(), name); }

    // The window in a language, with the programming of a data file in the test's folder; the
    // machine lists two USB adapters: the silent cable, and one whose device is gone.
    void start(const QByteArray &settings)
    {
        m_user->desktop.sessionTicks = {50, 50};
        const QString gone = m_dir->filePath("gone");
        m_user->desktop.machine.devices = [path = m_cable->path(), gone] {
            PortSlots::Adapter ch340 {"QinHeng Electronics", "USB Serial", std::pair<quint16, quint16>(0x1a86, 0x7523),
                                      "A1", "1-1.2"};
            return QList<PortSlots::Device> {{"ttyUSB7", path, true, ch340}, {"ttyUSB9", gone, true, {}}};
        };
        m_window = startWindow(m_dir->path(), settings, m_user->desktop);
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        const QString file = m_dir->filePath("two.DAT");
        QVERIFY(DataFile::write(file, encodeImage(twoChannels())));
        QVERIFY(w().openDataFile(file));
    }

    // Programming > Program Several Radios by keyboard, with the dialog driven by use while it
    // is open.
    void openSetup(const std::function<void(FleetDialog &)> &use)
    {
        bool used = false;
        QTimer waiting; // for the dialog to be shown
        connect(&waiting, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<FleetDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            waiting.stop();
            used = true;
            if (!QTest::qWaitForWindowActive(dialog))
                qWarning("the dialog was not activated");
            use(*dialog);
            if (dialog->isVisible()) // a failed check leaves it open
                dialog->reject();
        });
        waiting.start(10);
        QTest::keyClick(m_window.get(), Qt::Key_P, Qt::AltModifier);
        auto *menu = findPart<QMenu>(m_window.get(), "mnupro");
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::keyClick(menu, Qt::Key_F);
        QVERIFY(used);
    }

    // The focus walked by Tab from the first control to where it comes back.
    static QStringList tabChain()
    {
        QStringList chain;
        QWidget *first = QApplication::focusWidget();
        do {
            chain << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } while (QApplication::focusWidget() != first && chain.size() < 30);
        return chain;
    }

    // Starts a job on the silent cable, its log named log; its window, or null when none came.
    FleetJobWindow *startJob(const QString &log)
    {
        openSetup([&](FleetDialog &dialog) {
            QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier); // into the cables
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTest::keyClick(&dialog, Qt::Key_L, Qt::AltModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), log);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        return w().fleetJobWindow();
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_user.emplace();
        m_cable = std::make_unique<PseudoTerminal>();
        QVERIFY(!m_cable->path().isEmpty());
    }

    void cleanup()
    {
        m_window.reset();
        m_cable.reset();
        m_user.reset();
    }

    // The dialog by keyboard alone: its Tab chain, Start refused without a cable, with a log that
    // holds something and with a folder that cannot be made, the folder following the log, then
    // the job started; the cable that cannot be opened is greyed and says why.
    void setupByKeyboard()
    {
        start(QByteArray("\x00\x00\x01", 3));
        const QString taken = m_dir->filePath("taken.csv");
        QVERIFY(writeFileBytes(taken, "row,started\n1,x\n"));
        QString log, folder;
        openSetup([&](FleetDialog &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("Program Several Radios"));
            QVERIFY(findPart<QPushButton>(&dialog, "Command1")->isDefault());
            QCOMPARE(findPart<QLabel>(&dialog, "Label3")->text(), QString("two.DAT, band 400-500MHz"));
            // The log by default: named by the time, beside the programming's data file.
            const auto *logEdit = findPart<QLineEdit>(&dialog, "Text2");
            QVERIFY2(logEdit->text().startsWith(m_dir->filePath("fleet-")) && logEdit->text().endsWith(".csv"),
                     qPrintable(logEdit->text()));
            QCOMPARE(findPart<QLineEdit>(&dialog, "Text3")->text(), logEdit->text().chopped(4));
            QCheckBox *cable = dialog.cableBox(1);
            QCheckBox *gone = dialog.cableBox(2);
            QVERIFY(cable && gone);
            QCOMPARE(cable->text(),
                     "COM1 (" + m_cable->path().mid(5)
                         + "), QinHeng Electronics USB Serial, USB "
                           "1a86:7523, WCH CH340/CH341 chip, serial number A1, USB port 1-1.2");
            QVERIFY(!gone->isEnabled());
            QVERIFY2(gone->text().startsWith("COM2 (" + m_dir->filePath("gone") + "): "), qPrintable(gone->text()));
            QCOMPARE(tabChain(),
                     (QStringList {"Option1", "Check1", "Text2", "Command4", "Text3", "Command1", "Command2"}));

            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // no cable checked
            QCOMPARE(m_user->messageText(), QString("Choose at least one cable."));
            QCOMPARE(QApplication::focusWidget(), cable);
            QTest::keyClick(cable, Qt::Key_Space);
            QVERIFY(cable->isChecked());

            QTest::keyClick(&dialog, Qt::Key_L, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), logEdit);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), taken);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(m_user->messages.size(), 2);
            QVERIFY2(m_user->messageText().startsWith("The log already holds something: " + taken),
                     qPrintable(m_user->messageText()));
            QVERIFY(dialog.isVisible());
            QCOMPARE(readFileBytes(taken), QByteArray("row,started\n1,x\n")); // left as it was

            // A name without a folder goes beside the programming; the folder follows it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), "bench.csv");
            auto *folderEdit = findPart<QLineEdit>(&dialog, "Text3");
            QCOMPARE(folderEdit->text(), QString("bench"));

            // A folder that cannot be made: the job does not start, and the dialog says why.
            QTest::keyClick(&dialog, Qt::Key_K, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), folderEdit);
            QTest::keyClick(folderEdit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(folderEdit, taken);
            QTest::keyClick(folderEdit, Qt::Key_Return);
            QCOMPARE(m_user->messages.size(), 3);
            QCOMPARE(m_user->messageText(),
                     "The job could not start: " + taken + "\ncannot create the folder " + taken);
            QVERIFY(dialog.isVisible());
            QCOMPARE(QApplication::focusWidget(), folderEdit);
            QTest::keyClick(folderEdit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(folderEdit, "bench");
            QTest::keyClick(folderEdit, Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
            log = m_dir->filePath("bench.csv");
            folder = m_dir->filePath("bench");
        });
        QCOMPARE(m_user->messages.size(), 3);
        FleetJobWindow *job = w().fleetJobWindow();
        QVERIFY(job && job->isVisible());
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(readFileBytes(log).startsWith("row,started,seconds,port,device,"));
        QTRY_COMPARE(job->cableList()->topLevelItem(0)->text(1), QString("waiting for a radio"));
        QCOMPARE(job->cableList()->topLevelItemCount(), 1);
        QCOMPARE(job->cableList()->topLevelItem(0)->text(0), "COM1 (" + m_cable->path().mid(5) + ")");
        QVERIFY(job->rowList()->topLevelItemCount() == 0);
        QCOMPARE(job->countsLine()->text(), QString("No rows yet."));
        job->findChild<QPushButton *>("Command1")->click(); // Stop
        QCOMPARE(job->stateLine()->text(), QString("The job has ended."));
    }

    // While the job runs the main window is held as during a session and holds no port; Open the
    // Log goes through the desktop; a language switch reaches the job's window; every step of a
    // cable is said once; Stop ends the job, the window stays with what it showed until closed.
    void jobWindowWhileRunning()
    {
        start(QByteArray("\x00\x00\x01", 3));
        NoticeRecorder notices(m_user->desktop);
        const QString log = m_dir->filePath("run.csv");
        FleetJobWindow *started = startJob(log);
        QVERIFY(started);
        FleetJobWindow &job = *started;
        QTRY_COMPARE(job.cableList()->topLevelItem(0)->text(1), QString("waiting for a radio"));
        const QString cable = "COM1 (" + m_cable->path().mid(5) + ")";
        QVERIFY2(notices.recorded().value(0).startsWith("The job is running; no key is needed"),
                 qPrintable(notices.recorded().join('|')));
        QVERIFY(notices.recorded().value(0).endsWith(cable + ": waiting for a radio"));

        QCOMPARE(w().document().mode().session, SessionPhase::Running);
        for (const char *refused : {"mnureadFre", "mnuwriteFre", "mnuCompare", "mnucom", "mnuFleet", "mnuOpen"})
            QVERIFY2(!action(refused)->isEnabled(), refused);
        QVERIFY(!w().channelGrid().isEnabled());
        QVERIFY(!findPart<QComboBox>(m_window.get(), "Combo9")->isEnabled());
        QVERIFY(!w().session().isPortOpen());
        QVERIFY(action("mnuAssave")->isEnabled()); // what only reads the programming stays

        // The window stays while its job runs: neither Escape nor Close closes it.
        auto *close = findPart<QPushButton>(&job, "Command3");
        QVERIFY(!close->isEnabled());
        QTest::keyClick(&job, Qt::Key_Escape);
        QVERIFY(job.isVisible());
        QTest::mouseClick(findPart<QPushButton>(&job, "Command2"), Qt::LeftButton); // Open the Log
        QCOMPARE(m_user->openedFiles, QStringList {log});

        action("mnuChineseJ")->trigger();
        QCOMPARE(job.windowTitle(), QString("批量写频"));
        QCOMPARE(job.cableList()->topLevelItem(0)->text(1), QString("等待对讲机"));
        QCOMPARE(findPart<QPushButton>(&job, "Command1")->text(), QString("停止(&S)"));
        QCOMPARE(job.countsLine()->text(), QString("尚无记录。"));
        QCOMPARE(nameOf(job.rowList()), QString("记录"));

        notices.clear();
        QTest::mouseClick(findPart<QPushButton>(&job, "Command1"), Qt::LeftButton); // Stop
        QCOMPARE(job.stateLine()->text(), QString("批量写频已结束。"));
        QCOMPARE(job.cableList()->topLevelItem(0)->text(1), QString("已停止"));
        QCOMPARE(notices.recorded(), (QStringList {cable + "：已停止", "批量写频已结束。"}));
        QCOMPARE(w().document().mode().session, SessionPhase::Idle);
        for (const char *allowed : {"mnureadFre", "mnuwriteFre", "mnuCompare", "mnucom", "mnuFleet"})
            QVERIFY2(action(allowed)->isEnabled(), allowed);
        QVERIFY(w().channelGrid().isEnabled());
        QCOMPARE(readFileBytes(log).count('\n'), 1); // the header: no radio met
        QVERIFY(close->isEnabled() && close->isDefault());
        QTest::keyClick(&job, Qt::Key_Escape);
        QTRY_VERIFY(!w().fleetJobWindow());
        QCOMPARE(m_user->messages.size(), 0);
    }

    // Quitting while the job runs asks, No by default: No keeps the window and the job, Yes stops
    // the job and closes.
    void quittingAsksFirst()
    {
        start(QByteArray("\x00\x00\x01", 3));
        FleetJobWindow *started = startJob(m_dir->filePath("quit.csv"));
        QVERIFY(started);
        FleetJobWindow &job = *started;
        m_user->answers << MessageAnswer::No;
        QVERIFY(!w().close());
        QCOMPARE(m_user->messages.size(), 1);
        const MessageBoxRequest &asked = m_user->messages.constFirst();
        QCOMPARE(asked.text,
                 QString("A job programming several radios is running. Stop it and quit? A radio in the "
                         "middle of a write keeps part of the new programming (logged as CUT_OFF)."));
        QCOMPARE(asked.buttons, (QStringList {"Yes", "No"}));
        QCOMPARE(asked.style.defaultButton, 1);
        QCOMPARE(job.stateLine()->text(),
                 QString("The job is running; no key is needed: swap the radios when a "
                         "cable says so."));
        QCOMPARE(w().document().mode().session, SessionPhase::Running);

        m_user->answers << MessageAnswer::Yes;
        QVERIFY(w().close());
        QCOMPARE(m_user->messages.size(), 2);
        QCOMPARE(job.stateLine()->text(), QString("The job has ended."));
        QCOMPARE(w().document().mode().session, SessionPhase::Idle);
    }

    // In Chinese: a data file chosen through the program's file dialog, its band shown and the
    // log's default moved beside it; a file that is no data file refused; the window's own
    // programming named by its file only while the file holds it. Cancel starts nothing.
    void dataFileAndCancel()
    {
        start(QByteArray("\x00\x00\x00", 3));
        findPart<QComboBox>(m_window.get(), "Combo9")->setCurrentIndex(4); // no longer what two.DAT holds
        QVERIFY(w().document().hasUnsavedChanges());
        const QString other = m_dir->filePath("elsewhere/band5.DAT");
        QVERIFY(writeFileBytes(other, DataFile::contentsOf(encodeImage(threeChannels136To174()))));
        const QString notData = m_dir->filePath("notes.DAT");
        QVERIFY(writeFileBytes(notData, QByteArray(900, 'x')));
        m_user->fileNames << notData << other;
        openSetup([&](FleetDialog &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("批量写频"));
            auto *summary = findPart<QLabel>(&dialog, "Label3");
            QCOMPARE(summary->text(), QString("未保存为文件，频段 400-500MHz"));
            auto *file = findPart<QLineEdit>(&dialog, "Text1");
            auto *browse = findPart<QPushButton>(&dialog, "Command3");
            QVERIFY(!file->isEnabled() && !browse->isEnabled());
            QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
            QTRY_VERIFY(findPart<QRadioButton>(&dialog, "Option2")->isChecked()); // as a click, a moment later
            QVERIFY(file->isEnabled() && browse->isEnabled());
            QTest::mouseClick(browse, Qt::LeftButton);
            QCOMPARE(m_user->fileDialogs.size(), 1);
            QVERIFY(m_user->fileDialogs.constFirst() == DataFileDialog::Kind::Open);
            QCOMPARE(m_user->messageText(), QString("文件类型不对，无法打开。"));
            QTest::mouseClick(browse, Qt::LeftButton);
            QCOMPARE(summary->text(), QString("band5.DAT，频段 136-174MHz"));
            QVERIFY(findPart<QLineEdit>(&dialog, "Text2")->text().startsWith(m_dir->filePath("elsewhere/fleet-")));
            QTest::mouseClick(findPart<QPushButton>(&dialog, "Command2"), Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        });
        QCOMPARE(m_user->messages.size(), 1);
        QVERIFY(!w().fleetJobWindow());
        QCOMPARE(w().document().mode().session, SessionPhase::Idle);
        QVERIFY(QDir(m_dir->filePath("elsewhere")).entryList({"fleet-*"}).isEmpty());
    }

private:
    static QString nameOf(QObject *object)
    {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    }
};

QTEST_MAIN(TestFleetWindow)
#include "tst_fleetwindow.moc"
