// Traditional Chinese comes from OpenCC's own character table, opened by its full path: a table of
// the same name in the working folder or the temporary folder, where any account can put one, is
// never read, and a table OpenCC cannot read leaves the texts Simplified instead of ending the
// program.

#include "i18n/totraditional.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "common/files.h"

class TestToTraditional : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_planted;

    QString brokenTable() const { return m_planted.filePath("work/STCharacters.ocd2"); }

private slots:
    // Before the first conversion: a table that begins as OpenCC's do and then ends, in the
    // working folder; OpenCC's Traditional-to-Simplified table under the same name in the
    // temporary folder (a valid table that would undo every conversion).
    void initTestCase()
    {
        QVERIFY(m_planted.isValid());
        QVERIFY(QDir(m_planted.path()).mkpath("work") && QDir(m_planted.path()).mkpath("tmp"));
        const QByteArray table = readFileBytes(TraditionalConversion::tablePath());
        QVERIFY2(table.startsWith("OPENCC_MARISA"), "OpenCC's character table is not installed");
        writeFileBytes(brokenTable(), table.left(64));
        const QString reverse = QFileInfo(TraditionalConversion::tablePath()).dir().filePath("TSCharacters.ocd2");
        QVERIFY(QFile::copy(reverse, m_planted.filePath("tmp/STCharacters.ocd2")));
        QVERIFY(QDir::setCurrent(m_planted.filePath("work")));
        qputenv("TMPDIR", QFile::encodeName(m_planted.filePath("tmp")));
        QCOMPARE(QDir::tempPath(), m_planted.filePath("tmp"));
    }

    void plantedTablesAreNotRead()
    {
        QVERIFY(TraditionalConversion::available());
        QCOMPARE(toTraditional(QStringLiteral("简体中文，读频")), QStringLiteral("簡體中文，讀頻"));
    }

    void unreadableTablesLeaveTheTextSimplified_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("broken") << brokenTable();
        QTest::newRow("missing") << m_planted.filePath("work/none.ocd2");
        QTest::newRow("relative name") << QStringLiteral("STCharacters.ocd2");
    }
    void unreadableTablesLeaveTheTextSimplified()
    {
        QFETCH(QString, table);
        TraditionalConversion::useTable(table);
        QVERIFY(!TraditionalConversion::available());
        QCOMPARE(toTraditional(QStringLiteral("简体")), QStringLiteral("简体"));
        TraditionalConversion::useTable(TraditionalConversion::tablePath());
        QCOMPARE(toTraditional(QStringLiteral("简体")), QStringLiteral("簡體"));
    }
};

QTEST_GUILESS_MAIN(TestToTraditional)
#include "tst_totraditional.moc"
