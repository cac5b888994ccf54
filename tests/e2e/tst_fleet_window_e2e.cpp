// Program Several Radios in the real window against the radio emulator through a real
// pseudo-terminal: the user picks the emulator's port in the setup dialog and starts, and the
// job reads the radio, keeps what it held, writes the window's programming, reads it back and
// logs the row, with no key pressed for the radio.

#include "app/mainwindow.h"
#include "dialogs/fleetdialog.h"
#include "dialogs/fleetjobwindow.h"
#include "document/programmingdocument.h"
#include "fleet/fleetrow.h"
#include "image/codec.h"
#include "interchange/csvtext.h"
#include "link/protocolengine.h"
#include "link/sessiondriver.h"
#include "storage/datafile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "common/accessiblecontrols.h"
#include "common/files.h"
#include "common/radioemulator.h"
#include "common/richstates.h"
#include "common/scripteduser.h"
#include "common/windowonradio.h"
#include "common/windowparts.h"

namespace {

// The user opens Programming > Program Several Radios, checks the cables named (as the dialog
// names them, in slot order from COM1) and presses Return: whether the job started.
bool startJob(MainWindow *window, const QStringList &cables)
{
    bool started = false;
    QTimer waiting;
    QObject::connect(&waiting, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<FleetDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        waiting.stop();
        if (!QTest::qWaitForWindowActive(dialog))
            qWarning("the dialog was not activated");
        for (int slot = 1; slot <= cables.size(); ++slot) {
            QCheckBox *cable = dialog->cableBox(slot);
            if (!cable || !cable->isEnabled() || !cable->text().startsWith(cables.at(slot - 1)))
                qWarning("cable %d is not %s", slot, qPrintable(cables.at(slot - 1)));
            else
                QTest::mouseClick(cable, Qt::LeftButton);
        }
        QTest::keyClick(dialog, Qt::Key_Return);
        started = !dialog->isVisible();
        if (!started)
            dialog->reject();
    });
    waiting.start(10);
    QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);
    auto *menu = findPart<QMenu>(window, "mnupro");
    if (!QTest::qWaitForWindowExposed(menu))
        return false;
    QTest::keyClick(menu, Qt::Key_F);
    return started;
}

// The results of a job window's rows on one cable, in order.
QStringList resultsOn(QTreeWidget *rows, const QString &cable)
{
    QStringList results;
    for (int i = 0; i < rows->topLevelItemCount(); ++i)
        if (rows->topLevelItem(i)->text(2) == cable)
            results << rows->topLevelItem(i)->text(5).section(' ', 0, 0);
    return results;
}

} // namespace

class TestFleetWindowE2e : public QObject
{
    Q_OBJECT

private slots:
    void programsARadio()
    {
        QTemporaryDir dir;
        ScriptedUser user;
        NoticeRecorder notices(user.desktop);
        // A radio of its own: its power tuning tells it apart, and bytes no write sends.
        QByteArray before = encodeImage(EditorState()).bytes() + memoryPattern(176, 3);
        before[Fingerprint::HighPowerOffset] = char(201);
        before[Fingerprint::LowPowerOffset] = char(88);
        QVERIFY(writeFileBytes(dir.filePath("before.bin"), before));
        const QString after = dir.filePath("after.bin");
        const QStringList options {"--unpaced", "--memory", dir.filePath("before.bin"), "--save", after};
        Radio radio;
        std::unique_ptr<MainWindow> window =
            startWindowOnRadio(radio, options, dir.path(), user.desktop, ticksFor(options));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const QString programming = dir.filePath("fleet.DAT");
        QVERIFY(DataFile::write(programming, encodeImage(twoChannels())));
        QVERIFY(window->openDataFile(programming));
        const RadioImage written = window->document().image();

        // Programming > Program Several Radios, the emulator's cable checked, Start.
        QVERIFY(startJob(window.get(), {"COM1 (" + radio.device().mid(5) + ")"}));

        FleetJobWindow *job = window->fleetJobWindow();
        QVERIFY(job);
        QTreeWidget *rows = job->rowList();
        QTRY_COMPARE_WITH_TIMEOUT(rows->topLevelItemCount(), 1, 15000);
        QCOMPARE(rows->topLevelItem(0)->text(0), QString("1"));
        QCOMPARE(rows->topLevelItem(0)->text(3), QString("201-88-0"));
        QCOMPARE(rows->topLevelItem(0)->text(4), QString("400-500MHz"));
        QCOMPARE(rows->topLevelItem(0)->text(5), QString("OK (written and verified)"));
        const QString cable = "COM1 (" + radio.device().mid(5) + ")";
        QCOMPARE(job->cableList()->topLevelItem(0)->text(1), QString("OK, take the radio off (row 1)"));
        QCOMPARE(job->countsLine()->text(), QString("Rows: 1 (OK 1)"));
        QCOMPARE(job->attentionList()->count(), 0);
        QVERIFY(!window->session().isPortOpen()); // the job's port is the job's
        // Each step said once, a write's percentages never.
        QStringList steps;
        for (const QString &said : notices.recorded())
            if (said.startsWith(cable + ": "))
                steps << said.mid(cable.size() + 2);
        QCOMPARE(steps, (QStringList {"reading", "writing", "verifying", "OK, take the radio off (row 1)"}));

        // The log holds the row, and the copy kept is what the radio held before the write.
        // The log by default: named by the time, beside the programming's data file.
        const QStringList logs = QDir(dir.path()).entryList({"fleet-*.csv"});
        QCOMPARE(logs.size(), 1);
        const QString logPath = dir.filePath(logs.constFirst());
        const CsvText::Document log = CsvText::parse(CsvText::decode(readFileBytes(logPath)));
        QCOMPARE(log.records.size(), 2);
        QCOMPARE(log.records[0].cells, FleetRow::columns());
        const QStringList row = log.records[1].cells;
        auto cell = [&](const char *column) { return row.value(FleetRow::columns().indexOf(column)); };
        QCOMPARE(cell("result"), QString("OK"));
        QCOMPARE(cell("port"), radio.device());
        QCOMPARE(cell("file"), programming);
        QCOMPARE(cell("fingerprint"), QString("201-88-0"));
        QCOMPARE(QFileInfo(cell("kept_copy")).absolutePath(), logPath.chopped(4)); // in the folder beside the log
        const DataFile::ReadResult kept = DataFile::read(cell("kept_copy"));
        QCOMPARE(kept.status, DataFile::ReadStatus::Ok);
        QCOMPARE(kept.image.bytes(), before.left(RadioImage::EncodedSize));

        QTest::mouseClick(job->findChild<QPushButton *>("Command1"), Qt::LeftButton); // Stop
        QCOMPARE(job->stateLine()->text(), QString("The job has ended."));
        QVERIFY(radio.stop());
        QCOMPARE(readFileBytes(after), memoryAfterWrite(before, written.bytes(), false));
        QCOMPARE(user.messages.size(), 0);
        window.reset();
    }

    // Two cables, each with its stream of radios: on the first one radio on another band, one
    // cut off and brought back, one swapped for the next before its read back, and one put back
    // after it was done. The window's rows are the radios' fates, cable by cable; the radios
    // written hold the programming, each written whole once; the one on another band is as it was.
    void streamsOnTwoCables()
    {
        QTemporaryDir dir;
        QVERIFY(
            writeFileBytes(dir.filePath("first.txt"), "1\n2 band=5\n3 cut-off=20\n4 swap-before-verify\n5\n3\n1\n"));
        QVERIFY(writeFileBytes(dir.filePath("second.txt"), "1\n2\n"));
        const QString first = dir.filePath("first");
        const QString second = dir.filePath("second");
        QVERIFY(QDir().mkpath(first) && QDir().mkpath(second));
        Radio other;
        QVERIFY(other.start(
            {"--unpaced", "--stream", dir.filePath("second.txt"), "--swap-time", "600", "--save-dir", second}));
        ScriptedUser user;
        Radio radio;
        const QStringList options {"--unpaced",   "--stream",   dir.filePath("first.txt"),
                                   "--swap-time", "600",        "--fault-time",
                                   "1500",        "--save-dir", first};
        std::unique_ptr<MainWindow> window =
            startWindowOnRadio(radio, options, dir.path(), user.desktop, ticksFor(options), other.device());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const QString programming = dir.filePath("fleet.DAT");
        QVERIFY(DataFile::write(programming, encodeImage(twoChannels())));
        QVERIFY(window->openDataFile(programming));
        const QByteArray written = window->document().image().bytes();

        const QString firstCable = "COM1 (" + radio.device().mid(5) + ")";
        const QString secondCable = "COM2 (" + other.device().mid(5) + ")";
        QVERIFY(startJob(window.get(), {firstCable, secondCable}));
        FleetJobWindow *job = window->fleetJobWindow();
        QVERIFY(job);
        QTreeWidget *rows = job->rowList();
        QTRY_COMPARE_WITH_TIMEOUT(rows->topLevelItemCount(), 9, 30000);
        QCOMPARE(resultsOn(rows, firstCable),
                 QStringList({"OK", "BAND_MISMATCH", "CUT_OFF", "SWAPPED", "OK", "OK", "ALREADY_DONE"}));
        QCOMPARE(resultsOn(rows, secondCable), QStringList({"OK", "OK"}));
        QCOMPARE(job->attentionList()->count(), 1); // radio 4, written but never read back
        QVERIFY2(job->attentionList()->item(0)->text().contains(firstCable),
                 qPrintable(job->attentionList()->item(0)->text()));

        QTest::mouseClick(job->findChild<QPushButton *>("Command1"), Qt::LeftButton); // Stop
        QVERIFY(radio.stop());
        QVERIFY(other.stop());
        const auto sent = [](const QByteArray &memory) {
            return ProtocolEngine::blockBytes(RadioImage(memory), ProtocolEngine::writeBlockAddresses(false));
        };
        for (int number = 1; number <= 5; ++number) {
            const QByteArray memory = readFileBytes(QStringLiteral("%1/link-1-radio-%2.bin").arg(first).arg(number));
            QCOMPARE(sent(memory) == sent(written), number != 2);
        }
        for (int number = 1; number <= 2; ++number)
            QCOMPARE(sent(readFileBytes(QStringLiteral("%1/link-1-radio-%2.bin").arg(second).arg(number))),
                     sent(written));
        const QString events = QString::fromUtf8(readFileBytes(first + "/link-1-events.log"));
        QCOMPARE(events.count(" write ended 46 blocks"), 4); // radios 1, 3, 4 and 5, once each
        QCOMPARE(events.count("radio 1 write started"), 1);
        window.reset();
    }
};

QTEST_MAIN(TestFleetWindowE2e)
#include "tst_fleet_window_e2e.moc"
