/*
 * Checks DataFile's saving and loading of a RadioImage. A written file is a five-byte signature
 * followed by the image bytes. Reading reports a status and an image whose size depends on the
 * file length. A failed write or an overwrite must leave neither a partial file nor a stray one.
 * Each test gets a fresh temporary folder from init.
 */
#include "image/codec.h"
#include "storage/datafile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "common/files.h"
#include <optional>

namespace {

RadioImage sampleImage()
{
    EditorState state;
    state.channel(1) = Channel::on(Frequency::ofText(u"436.12500").value());
    // An empty Frequency leaves the channel without a TX value.
    state.channel(1)->tx = Frequency();
    state.currentBand = 5;
    return encodeImage(state);
}

} // namespace

class TestDataFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls init before every test function. emplace destroys the previous
        // QTemporaryDir, which removes its folder.
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void writeThenRead()
    {
        const QString path = m_dir->filePath("radio.DAT");
        const RadioImage image = sampleImage();
        QVERIFY(DataFile::write(path, image));
        const QByteArray bytes = readFileBytes(path);
        // 853 bytes: the five signature bytes plus the 848-byte image.
        QCOMPARE(bytes.size(), 853);
        QVERIFY(bytes.startsWith(QByteArray::fromHex("5156463534")));
        QCOMPARE(bytes.mid(5), image.bytes());

        const DataFile::ReadResult result = DataFile::read(path);
        QCOMPARE(result.status, DataFile::ReadStatus::Ok);
        QCOMPARE(result.image, image);
    }

    void read_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<DataFile::ReadStatus>("status");
        QTest::addColumn<int>("imageSize");
        const QByteArray body(900, '\xFF');
        // 848 bytes after the signature is the saved size. 816 is the fewest accepted, and a
        // 900-byte body still yields only 850.
        QTest::newRow("saved file") << "QVF54" + body.first(848) << DataFile::ReadStatus::Ok << 848;
        QTest::newRow("longer file: two bytes more are read") << "QVF54" + body << DataFile::ReadStatus::Ok << 850;
        QTest::newRow("just long enough") << "QVF54" + body.first(816) << DataFile::ReadStatus::Ok << 816;
        QTest::newRow("one byte short") << "QVF54" + body.first(815) << DataFile::ReadStatus::TooShort << 0;
        QTest::newRow("signature only") << QByteArray("QVF54") << DataFile::ReadStatus::TooShort << 0;
        // An empty file fails the signature check before any length check, unlike a bare
        // signature, which reads as TooShort.
        QTest::newRow("empty") << QByteArray() << DataFile::ReadStatus::NotDataFile << 0;
        QTest::newRow("wrong signature") << "QVF55" + body.first(848) << DataFile::ReadStatus::NotDataFile << 0;
        // The signature is compared case-sensitively.
        QTest::newRow("lower case signature") << "qvf54" + body.first(848) << DataFile::ReadStatus::NotDataFile << 0;
    }
    void read()
    {
        QFETCH(QByteArray, contents);
        QFETCH(DataFile::ReadStatus, status);
        QFETCH(int, imageSize);
        const QString path = m_dir->filePath("in.DAT");
        QVERIFY(writeFileBytes(path, contents));
        const DataFile::ReadResult result = DataFile::read(path);
        QCOMPARE(result.status, status);
        // A failed read carries an empty image.
        QCOMPARE(result.image.size(), imageSize);
    }

    void readMissingFile()
    {
        const DataFile::ReadResult result = DataFile::read(m_dir->filePath("missing.DAT"));
        QCOMPARE(result.status, DataFile::ReadStatus::CannotOpen);
        QVERIFY(!result.error.isEmpty());
    }

    // Saving over a longer file replaces it whole and keeps its permissions.
    void overwriteReplacesWholeFile()
    {
        const QString path = m_dir->filePath("old.DAT");
        // The old file is longer than any image and gets owner-read, owner-write and group-read
        // permissions beforehand.
        QVERIFY(writeFileBytes(path, QByteArray(5000, 'x')));
        const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(path, permissions));
        QVERIFY(DataFile::write(path, sampleImage()));
        // The contents equal contentsOf exactly, so none of the 5000 old bytes remain.
        QCOMPARE(readFileBytes(path), DataFile::contentsOf(sampleImage()));
        // Keeps only the owner, group and other bits; Qt's separate bits for the current user
        // (0x0700) are left out.
        const auto ownerGroupOther = QFileDevice::Permissions(0x7077);
        QCOMPARE(QFile::permissions(path) & ownerGroupOther, permissions);
    }

    // A write that cannot be done says why, as a value, and leaves an existing file as it was.
    void failedWriteKeepsTheOldFile()
    {
        const QString path = m_dir->filePath("kept.DAT");
        QVERIFY(writeFileBytes(path, "old contents"));
        const QString missing = m_dir->filePath("no such folder/new.DAT");
        const Written unplaced = DataFile::write(missing, sampleImage());
        QVERIFY(!unplaced);
        // The failure is returned as a value naming its kind, the target path and the system's
        // message.
        QCOMPARE(unplaced.failure->kind, FileFailure::Kind::CannotWrite);
        QCOMPARE(unplaced.failure->path, missing);
        QVERIFY(!unplaced.failure->systemError.isEmpty());

        // The target is a folder: nothing takes its place.
        QVERIFY(QDir(m_dir->path()).mkdir("folder.DAT"));
        QVERIFY(!DataFile::write(m_dir->filePath("folder.DAT"), sampleImage()));
        QVERIFY(QFileInfo(m_dir->filePath("folder.DAT")).isDir());
        // Hidden files are listed too, so no leftover temporary file from either failed write may
        // remain.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList {"kept.DAT"});
        QCOMPARE(readFileBytes(path), QByteArray("old contents"));
    }

private:
    std::optional<QTemporaryDir> m_dir; // a fresh folder for each test
};

QTEST_APPLESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
