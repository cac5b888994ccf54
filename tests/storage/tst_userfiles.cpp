// The files the program keeps for the user beside the data files: backups of every read, and
// the list of recent files.

#include "image/codec.h"
#include "storage/backups.h"
#include "storage/datafile.h"
#include "storage/recentfiles.h"
#include "wording/filewording.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

#include "common/files.h"

class TestUserFiles : public QObject
{
    Q_OBJECT

private slots:
    // A backup is the data file of the read, named by date, time and band.
    void backupOfARead()
    {
        QTemporaryDir dir;
        EditorState state;
        state.channel(1) = Channel::on(Frequency::ofText(u"145.02500").value());
        state.currentBand = 5;
        const RadioImage image = encodeImage(state);
        const QDateTime when(QDate(2026, 12, 10), QTime(14, 35, 2));
        const Backups::Result first = Backups::keep(image, 5, when, dir.path());
        QCOMPARE(QFileInfo(first.path).fileName(), QString("20261210-143502-136-174MHz.DAT"));
        QCOMPARE(readFileBytes(first.path), DataFile::contentsOf(image));
        const Backups::Result second = Backups::keep(image, 5, when, dir.path()); // the same second
        QVERIFY(!second.failure);
        QVERIFY(second.path != first.path);
        QCOMPARE(Backups::list(dir.path()).size(), 2);
    }

    // Two programs finishing reads in the same second (two radios on two cables, the window and
    // the command-line tool) each keep their backups: none replaces another.
    void twoProcessesInTheSameSecond()
    {
        QTemporaryDir dir;
        const QDateTime when(QDate(2026, 12, 13), QTime(17, 13, 48));
        constexpr int ReadsEach = 20;
        int start[2];
        QVERIFY(::pipe(start) == 0);
        auto keepReads = [&](quint8 mark) {
            char go;
            [[maybe_unused]] const auto waited = ::read(start[0], &go, 1); // both begin at once
            const RadioImage image(QByteArray(RadioImage::EncodedSize, char(mark)));
            for (int i = 0; i < ReadsEach; ++i)
                if (Backups::keep(image, 0, when, dir.path()).failure)
                    return false;
            return true;
        };
        const pid_t other = ::fork();
        QVERIFY(other >= 0);
        if (other == 0)
            ::_exit(keepReads(0x11) ? 0 : 1);
        [[maybe_unused]] const auto started = ::write(start[1], "gg", 2);
        QVERIFY(keepReads(0x22));
        int status = 0;
        QCOMPARE(::waitpid(other, &status, 0), other);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ::close(start[0]);
        ::close(start[1]);

        const QStringList backups = Backups::list(dir.path());
        QCOMPARE(backups.size(), 2 * ReadsEach);
        int fromOther = 0;
        for (const QString &backup : backups)
            fromOther += readFileBytes(backup).endsWith(char(0x11));
        QCOMPARE(fromOther, ReadsEach);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2 * ReadsEach); // no leftovers
    }

    // The newest 50 stay; files that are not backups are never counted or removed.
    void theNewestFiftyStay()
    {
        QTemporaryDir dir;
        const RadioImage image = encodeImage(EditorState());
        writeFileBytes(dir.filePath("my own.DAT"), "mine");
        const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
        for (int i = 0; i < Backups::Kept + 1; ++i)
            QVERIFY(!Backups::keep(image, 0, start.addSecs(i * 60), dir.path()).failure);
        const QStringList kept = Backups::list(dir.path());
        QCOMPARE(kept.size(), Backups::Kept);
        QCOMPARE(QFileInfo(kept.first()).fileName(), QString("20260101-080100-400-500MHz.DAT")); // the oldest went
        QVERIFY(QFileInfo::exists(dir.filePath("my own.DAT")));
    }

    // A clock set back, or a folder from another computer: backups named later than the new one.
    // The new one stays; of the others the oldest by modification time go; other files stay.
    void theNewBackupStaysWhateverTheNames()
    {
        QTemporaryDir dir;
        const RadioImage image = encodeImage(EditorState());
        writeFileBytes(dir.filePath("20991231-235959-notes.txt"), "mine");
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < Backups::Kept; ++i) {
            const QString path = dir.filePath(QStringLiteral("2099%1-120000-400-500MHz.DAT").arg(1001 + i));
            QVERIFY(writeFileBytes(path, DataFile::contentsOf(image)));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The later the name, the older the file: the first named is the newest.
            QVERIFY(file.setFileTime(now.addDays(-1 - i), QFileDevice::FileModificationTime));
        }
        const Backups::Result kept = Backups::keep(image, 0, QDateTime(QDate(2026, 12, 11), QTime(9, 0)), dir.path());
        QVERIFY(!kept.failure);
        QVERIFY(QFileInfo::exists(kept.path));
        const QStringList backups = Backups::list(dir.path());
        QCOMPARE(backups.size(), Backups::Kept);
        QCOMPARE(backups.last(), kept.path);                                         // the newest by time
        QVERIFY(!QFileInfo::exists(dir.filePath("20991050-120000-400-500MHz.DAT"))); // the oldest went
        QVERIFY(QFileInfo::exists(dir.filePath("20991001-120000-400-500MHz.DAT")));
        QVERIFY(QFileInfo::exists(dir.filePath("20991231-235959-notes.txt")));
    }

    // A thousand reads in one second: the next is refused, and says why.
    void everyNameOfTheSecondTaken()
    {
        QTemporaryDir dir;
        const QDateTime when(QDate(2026, 12, 14), QTime(9, 30, 1));
        const QString stem = dir.filePath("20261214-093001-400-500MHz");
        QVERIFY(writeFileBytes(stem + ".DAT", "taken"));
        for (int i = 2; i <= 1000; ++i)
            QVERIFY(writeFileBytes(QStringLiteral("%1-%2.DAT").arg(stem).arg(i), "taken"));
        const Backups::Result result = Backups::keep(encodeImage(EditorState()), 0, when, dir.path());
        QVERIFY(result.path.isEmpty());
        QVERIFY(result.failure);
        QCOMPARE(result.failure->kind, FileFailure::Kind::NamesTaken);
        QCOMPARE(FileWording::reasonText(*result.failure, &Message::inEnglish),
                 QString("all 1000 names it may take are taken by files already there"));
        QCOMPARE(Backups::list(dir.path()).size(), 1000);                              // none of them went
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1000); // no leftovers
    }

    // Every refusal has a reason, also where the system gave no words for it.
    void everyRefusalHasAReason_data()
    {
        QTest::addColumn<int>("kind");
        for (const auto kind :
             {FileFailure::Kind::CannotWrite, FileFailure::Kind::Incomplete, FileFailure::Kind::CannotReplace,
              FileFailure::Kind::CannotMakeFolder, FileFailure::Kind::NamesTaken})
            QTest::addRow("kind %d", int(kind)) << int(kind);
    }
    void everyRefusalHasAReason()
    {
        QFETCH(int, kind);
        const FileFailure failure {FileFailure::Kind(kind), "/nowhere/x.DAT", {}, 0};
        const MessageWording chinese = [](const Message &m) { return QString::fromUtf8(m.simplified); };
        QVERIFY(!FileWording::reasonText(failure, &Message::inEnglish).trimmed().isEmpty());
        QVERIFY(!FileWording::reasonText(failure, chinese).trimmed().isEmpty());
    }

    void unwritableFolder()
    {
        QTemporaryDir dir;
        writeFileBytes(dir.filePath("file"), "in the way");
        const Backups::Result result =
            Backups::keep(RadioImage(), 0, QDateTime::currentDateTime(), dir.filePath("file/backups"));
        QVERIFY(result.path.isEmpty());
        QCOMPARE(result.failure->kind, FileFailure::Kind::CannotMakeFolder);
        QCOMPARE(result.failure->path, dir.filePath("file/backups"));
    }

    void recentFiles()
    {
        QTemporaryDir dir;
        RecentFiles recent(dir.filePath("recent-files.ini"));
        for (int i = 1; i <= 10; ++i)
            recent.add(QStringLiteral("/data/file %1.DAT").arg(i));
        recent.add("/data/file 5.DAT"); // first again, once
        QStringList expected {"/data/file 5.DAT", "/data/file 10.DAT", "/data/file 9.DAT", "/data/file 8.DAT",
                              "/data/file 7.DAT", "/data/file 6.DAT",  "/data/file 4.DAT", "/data/file 3.DAT"};
        QCOMPARE(RecentFiles(dir.filePath("recent-files.ini")).paths(), expected);
        recent.remove("/data/file 9.DAT");
        expected.removeAll("/data/file 9.DAT");
        QCOMPARE(recent.paths(), expected);
    }
};

QTEST_APPLESS_MAIN(TestUserFiles)
#include "tst_userfiles.moc"
