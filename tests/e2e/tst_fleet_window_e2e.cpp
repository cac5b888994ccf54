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
        bool started = false;
        QTimer waiting;
        connect(&waiting, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<FleetDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            waiting.stop();
            if (!QTest::qWaitForWindowActive(dialog))
                qWarning("the dialog was not activated");
            QCheckBox *cable = dialog->cableBox(1);
            QVERIFY(cable && cable->isEnabled());
            QVERIFY2(cable->text().startsWith("COM1 (" + radio.device().mid(5) + ")"), qPrintable(cable->text()));
            QTest::mouseClick(cable, Qt::LeftButton);
            QTest::keyClick(dialog, Qt::Key_Return);
            started = !dialog->isVisible();
            if (!started)
                dialog->reject();
        });
        waiting.start(10);
        QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
        auto *menu = findPart<QMenu>(window.get(), "mnupro");
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::keyClick(menu, Qt::Key_F);
        QVERIFY(started);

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
};

QTEST_MAIN(TestFleetWindowE2e)
#include "tst_fleet_window_e2e.moc"
