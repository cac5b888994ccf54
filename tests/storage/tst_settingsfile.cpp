/*
 * Checks the files in the user's settings folder. SettingsFile's three settings bytes are read
 * from a preset beside the program until the user's own file exists, and are always written to the
 * user's folder. Also covered are the port-device file's first line and its display form, and
 * RecentFiles. Special files at these paths count as missing and are never opened, while symbolic
 * links to regular files are followed for both reading and writing. Each test makes its own
 * QTemporaryDir.
 */
#include "storage/configfile.h"
#include "storage/inputfile.h"
#include "storage/recentfiles.h"
#include "storage/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "common/files.h"
#include "common/specialfiles.h"

// Needed for Settings to serve as a QTest data column.
Q_DECLARE_METATYPE(Settings)

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("contents"); // "missing": no file at all
        QTest::addColumn<Settings>("settings");
        // A missing or empty file reads as all zeros, and a short file fills the missing settings
        // with 0.
        QTest::newRow("missing") << QByteArray("missing") << Settings {0, 0, 0};
        QTest::newRow("empty") << QByteArray() << Settings {0, 0, 0};
        QTest::newRow("one byte") << QByteArray("\x01", 1) << Settings {1, 0, 0};
        QTest::newRow("two bytes") << QByteArray("\x01\x04", 2) << Settings {1, 4, 0};
        QTest::newRow("three bytes") << QByteArray("\x01\x04\x01", 3) << Settings {1, 4, 1};
        // Bytes past the third are ignored, and each byte is taken as is, from 0 to 255.
        QTest::newRow("five bytes") << QByteArray("\x00\x14\x02\x07\x08", 5) << Settings {0, 20, 2};
        QTest::newRow("any values") << QByteArray("\xFF\xC8\x09", 3) << Settings {255, 200, 9};
    }
    void read()
    {
        QFETCH(QByteArray, contents);
        QFETCH(Settings, settings);
        QTemporaryDir dir;
        if (contents != "missing")
            QVERIFY(writeFileBytes(dir.filePath("user/parameter"), contents));
        // Only the user folder's file is written here; the program folder is never created, so
        // there is no preset.
        QCOMPARE(SettingsFile::locate(dir.filePath("program"), dir.filePath("user")).read(), settings);
    }

    // Only the first three bytes are written; bytes after them stay.
    void writeKeepsLaterBytes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("user/parameter");
        QVERIFY(writeFileBytes(path, QByteArray("\x01\x04\x01\x07\x08", 5)));
        const SettingsFile file = SettingsFile::locate(dir.path(), dir.filePath("user"));
        // write changes the first three bytes in place instead of replacing the file.
        QVERIFY(file.write({0, 3, 2}));
        QCOMPARE(readFileBytes(path), QByteArray("\x00\x03\x02\x07\x08", 5));
    }

    void firstRunWritesThreeBytes()
    {
        QTemporaryDir dir;
        const SettingsFile file = SettingsFile::locate(dir.path(), dir.filePath("user"));
        // Before any write, the write path is the user folder's parameter file, which write
        // creates along with its missing folders.
        QCOMPARE(file.writePath(), dir.filePath("user/parameter"));
        QVERIFY(file.write({0, 1, 0}));
        QCOMPARE(readFileBytes(dir.filePath("user/parameter")), QByteArray("\x00\x01\x00", 3));
    }

    // The program's folder, writable or not (a build folder, a user-owned prefix, /usr/bin run
    // as root), is only read: a file there is the preset until the user's own exists, and none
    // is ever created there.
    void programFolderIsOnlyRead_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("writable") << true;
        QTest::newRow("not writable") << false;
    }
    void programFolderIsOnlyRead()
    {
        QFETCH(bool, writable);
        QTemporaryDir dir;
        const QString programDir = dir.filePath("program");
        const QString userDir = dir.filePath("config/qv540");
        // Only the writable case creates the program folder; without that folder no preset can
        // exist.
        if (writable)
            QVERIFY(QDir().mkpath(programDir));

        SettingsFile file = SettingsFile::locate(programDir, userDir);
        // While the user's file is missing, reads come from the program folder and writes go to
        // the user folder.
        QCOMPARE(file.readPath(), QDir(programDir).filePath("parameter"));
        QCOMPARE(file.writePath(), QDir(userDir).filePath("parameter"));
        QCOMPARE(file.read(), (Settings {0, 0, 0}));
        if (writable)
            QVERIFY(writeFileBytes(QDir(programDir).filePath("parameter"), QByteArray("\x01\x03\x01", 3)));
        // The preset is picked up without a new locate, so read looks at the file each time it is
        // called.
        QCOMPARE(file.read(), writable ? (Settings {1, 3, 1}) : (Settings {0, 0, 0})); // the preset
        QVERIFY(file.write({1, 2, 1}));
        // Writing never creates or changes a file in the program folder.
        QCOMPARE(QDir(programDir).entryList(QDir::Files), writable ? QStringList {"parameter"} : QStringList());

        // A fresh locate finds the user's file and reads from it from then on.
        file = SettingsFile::locate(programDir, userDir);
        QCOMPARE(file.readPath(), file.writePath());
        QCOMPARE(file.read(), (Settings {1, 2, 1}));
    }

    void cannotWrite()
    {
        QTemporaryDir dir;
        // A regular file named blocked stands where a folder on the user path would have to be
        // created, so the write fails.
        QVERIFY(writeFileBytes(dir.filePath("blocked"), "a file where a folder should be"));
        const SettingsFile file = SettingsFile::locate(dir.filePath("program"), dir.filePath("blocked/qv540"));
        QVERIFY(!file.write({1, 2, 1}));
    }

    // The settings files, "parameter", "port-device" and "recent-files.ini", as anything but a
    // regular file count as missing: none is opened (a FIFO or a terminal would wait for ever; a
    // line typed into the terminal stays there), the preset beside the program is read in
    // place of the user's "parameter", and nothing is written into any of them.
    void specialFilesCountAsMissing_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"FIFO", "terminal", "device", "folder"})
            QTest::newRow(kind) << QString(kind);
    }
    void specialFilesCountAsMissing()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        PseudoTerminal terminal;
        // The FIFOs are watched so that the end of the test can check that nothing was written
        // into them.
        std::vector<std::unique_ptr<WatchedFifo>> fifos;
        const QDir user(dir.filePath("user"));
        const QStringList names {"parameter", "port-device", "recent-files.ini"};
        // Each of the three names becomes the same kind of special file.
        for (const QString &name : names)
            QVERIFY(placeSpecialFile(kind, user.filePath(name), terminal, fifos));
        QVERIFY(writeFileBytes(dir.filePath("program/parameter"), QByteArray("\x01\x04\x01", 3)));
        QVERIFY(terminal.type("typed in another program\n"));

        const SettingsFile file = SettingsFile::locate(dir.filePath("program"), user.path());
        QCOMPARE(file.read(), (Settings {1, 4, 1}));
        // A special port-device file yields no device line.
        QCOMPARE(ConfigFile::readPortDeviceLines(user.filePath("port-device")).value(0), QString());
        RecentFiles recent(user.filePath("recent-files.ini"));
        QVERIFY(recent.paths().isEmpty());

        // Writes to special files fail, and RecentFiles.add keeps nothing rather than writing the
        // file.
        QVERIFY(!file.write({0, 2, 0}));
        QVERIFY(!ConfigFile::writePortDeviceLines(user.filePath("port-device"), {"/dev/ttyUSB0"}));
        recent.add("/data/a.DAT");
        QVERIFY(recent.paths().isEmpty());
        // The special files are still in place afterwards, not replaced by regular files.
        for (const QString &name : names)
            QVERIFY2(InputFile::kindOf(user.filePath(name)) != InputFile::Kind::Regular, qPrintable(name));
        for (const auto &fifo : fifos)
            QCOMPARE(fifo->written(), QByteArray());
        // The typed line is still unread, so nothing was read from the terminal.
        if (kind == "terminal")
            QCOMPARE(terminal.unread(), QByteArray("typed in another program\n"));
    }

    // A link to a regular file is that file.
    void linksToFilesAreFollowed()
    {
        QTemporaryDir dir;
        QVERIFY(writeFileBytes(dir.filePath("elsewhere/parameter"), QByteArray("\x00\x05\x01", 3)));
        QVERIFY(writeFileBytes(dir.filePath("elsewhere/port-device"), "/dev/ttyUSB1\n"));
        QVERIFY(QDir().mkpath(dir.filePath("user")));
        // The user folder holds only links; reads and writes go through them to the files in
        // elsewhere.
        QVERIFY(QFile::link(dir.filePath("elsewhere/parameter"), dir.filePath("user/parameter")));
        QVERIFY(QFile::link(dir.filePath("elsewhere/port-device"), dir.filePath("user/port-device")));
        const SettingsFile file = SettingsFile::locate(dir.filePath("program"), dir.filePath("user"));
        QCOMPARE(file.read(), (Settings {0, 5, 1}));
        QCOMPARE(ConfigFile::readPortDeviceLines(dir.filePath("user/port-device")).value(0), QString("/dev/ttyUSB1"));
        QVERIFY(file.write({1, 5, 1}));
        QVERIFY(ConfigFile::writePortDeviceLines(dir.filePath("user/port-device"), {"/dev/ttyUSB2"}));
        QCOMPARE(readFileBytes(dir.filePath("elsewhere/parameter")), QByteArray("\x01\x05\x01", 3));
        QCOMPARE(readFileBytes(dir.filePath("elsewhere/port-device")), QByteArray("/dev/ttyUSB2\n"));
    }

    // The device a port-device file names: its first line; a file larger than any device path,
    // or holding a NUL, names none.
    void portDevice_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("device");
        // Exactly PortDeviceMaxSize bytes long; the row that adds a line end is one byte over and
        // names no device.
        const QByteArray longest = "/dev/" + QByteArray(ConfigFile::PortDeviceMaxSize - 5, 'x');
        QTest::newRow("a device") << QByteArray("/dev/ttyUSB0\n") << "/dev/ttyUSB0";
        // Only the first line counts, with surrounding blanks trimmed.
        QTest::newRow("blanks and a second line") << QByteArray(" /dev/ttyACM1 \nmore\n") << "/dev/ttyACM1";
        QTest::newRow("no line end") << QByteArray("/dev/ttyS0") << "/dev/ttyS0";
        QTest::newRow("empty") << QByteArray("") << "";
        QTest::newRow("4,096 bytes") << longest << QString::fromLatin1(longest);
        QTest::newRow("4,097 bytes") << longest + '\n' << "";
        QTest::newRow("a NUL") << QByteArray("/dev/tty\0USB0\n", 14) << "";
        // A NUL anywhere in the file, even after the first line, discards the whole file.
        QTest::newRow("a NUL after the line") << QByteArray("/dev/ttyUSB0\n\0", 14) << "";
    }
    void portDevice()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, device);
        QTemporaryDir dir;
        QVERIFY(writeFileBytes(dir.filePath("port-device"), contents));
        QCOMPARE(ConfigFile::readPortDeviceLines(dir.filePath("port-device")).value(0), device);
    }

    // A device shown in a message: control characters escaped, bounded.
    void shownDevice()
    {
        QCOMPARE(ConfigFile::shownDevice("/dev/ttyUSB0"), QString("/dev/ttyUSB0"));
        // An escape sequence, a bell and a carriage return, followed by 4000 characters of
        // padding.
        const QString shown = ConfigFile::shownDevice("/dev/tty\x1B]0;owned\x07\r" + QString(4000, u'x'));
        // Control characters become \x escapes with two upper-case hex digits.
        QVERIFY(shown.startsWith("/dev/tty\\x1B]0;owned\\x07\\x0D"));
        QVERIFY(shown.endsWith(u'…'));
        // A long device is cut to ShownDeviceLength characters, the last of which is the ellipsis.
        QCOMPARE(shown.size(), ConfigFile::ShownDeviceLength);
    }
};

QTEST_APPLESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
