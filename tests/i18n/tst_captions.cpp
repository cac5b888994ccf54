/*
 * Checks the wording the program gives in each language: the texts of the channel grid's cells,
 * the Simplified to Traditional Chinese conversion, the reasons given for failed files and ports,
 * the descriptions of serial adapters, the captions that name the version, and that Traditional
 * captions keep the length of Simplified ones. Each _data function builds rows that the slot of
 * the same name fetches by column name. The reasons and adapters rows get their texts by calling
 * the wording functions with a callable that turns a Message into the text of one language.
 */
#include "i18n/captions.h"
#include "i18n/celltexts.h"
#include "i18n/totraditional.h"
#include "wording/filewording.h"
#include "wording/portwording.h"

#include <QRegularExpression>
#include <QTest>

class TestCaptions : public QObject
{
    Q_OBJECT

private slots:
    void cellTexts_data()
    {
        // clang-format off
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts"); // Off, then the option items of columns 5 to 8
        QTest::newRow("Simplified") << Language::Simplified
                                    << QStringList {"关闭", "低", "高", "关闭", "载波", "窄带", "宽带", "无", "有"};
        QTest::newRow("English") << Language::English
                                 << QStringList {"Off", "Low", "Hight", "Off", "Carrow", "Narrow", "Wide", "No", "Have"};
        QTest::newRow("Traditional") << Language::Traditional
                                     << QStringList {"關閉", "低", "高", "關閉", "載波", "窄帶", "寬帶", "無", "有"};
        // clang-format on
    }
    void cellTexts()
    {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        const CellTexts cells = CellTexts::forLanguage(language);
        QStringList actual {cells.toneOff};
        // Columns 5 to 8 give two option items each, so the list holds 1 + 4 × 2 = 9 texts, the
        // length of every row's expected list.
        for (int column = 5; column <= 8; ++column)
            actual << cells.option(column, 0) << cells.option(column, 1);
        QCOMPARE(actual, texts);
    }

    // Character for character: each character's first Traditional form, never a phrase's.
    void toTraditional_data()
    {
        // clang-format off
        QTest::addColumn<QString>("simplified");
        QTest::addColumn<QString>("traditional");
        QTest::newRow("title") << "QV-540 对讲机编程软件" << "QV-540 對講機編程軟件";
        QTest::newRow("no phrase") << "复制" << "復制";
        QTest::newRow("no phrase either") << "发布" << "發布";
        // The backslash passes through unchanged while the characters on each side of it are
        // converted one by one.
        QTest::newRow("backslash") << R"(宽\窄带)" << R"(寬\窄帶)";
        QTest::newRow("Latin") << "Latin 123 (S)" << "Latin 123 (S)";
        QTest::newRow("empty") << "" << "";
        // clang-format on
    }
    void toTraditional()
    {
        QFETCH(QString, simplified);
        QFETCH(QString, traditional);
        // The scope qualifier is needed because this slot is also named toTraditional and would
        // hide the free function inside the class.
        QCOMPARE(::toTraditional(simplified), traditional);
    }

    // Why a file or a port failed, worded from the libraries' values: in English as qv540-cli
    // prints it, in Chinese without an English word but the system's own and the group's name.
    void reasons_data()
    {
        // clang-format off
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("traditional");
        using File = FileFailure::Kind;
        using Port = PortSlots::Problem::Kind;
        // All four file rows share one failure with a fixed path, system message and byte count
        // (853), so that the English texts can be matched against the fixed list in reasons()
        // below. Each row holds the failure worded in English, Simplified and Traditional.
        auto file = [](File kind) {
            const FileFailure failure {kind, "/tmp/new folder", "Disk quota exceeded", 853};
            return std::array {FileWording::reasonText(failure, &Message::inEnglish),
                               FileWording::reasonText(failure, [](const Message &m) { return m.text(Language::Simplified); }),
                               FileWording::reasonText(failure, [](const Message &m) { return m.text(Language::Traditional); })};
        };
        // With no holder given, the InUse kind is worded as held by another program rather than by
        // a named program or process.
        auto port = [](Port kind, std::optional<PortSlots::Holder> holder = std::nullopt) {
            const PortSlots::Problem problem {kind, holder, "Permission denied"};
            return std::array {PortWording::reasonText(problem, &Message::inEnglish),
                               PortWording::reasonText(problem, [](const Message &m) { return m.text(Language::Simplified); }),
                               PortWording::reasonText(problem, [](const Message &m) { return m.text(Language::Traditional); })};
        };
        const std::pair<const char *, std::array<QString, 3>> rows[] = {
            {"file not written", file(File::CannotWrite)},
            {"file incomplete", file(File::Incomplete)},
            {"file not replaced", file(File::CannotReplace)},
            {"folder not made", file(File::CannotMakeFolder)},
            {"no port", port(Port::NoDevice)},
            {"port held by a program", port(Port::InUse, PortSlots::Holder {"minicom", 1234})},
            {"port held by a process", port(Port::InUse, PortSlots::Holder {"", 1234})},
            {"port held", port(Port::InUse)},
            {"port refused to the account", port(Port::NoPermission)},
            {"port missing", port(Port::Other)},
        };
        // The array indices 0, 1 and 2 fill the english, chinese and traditional columns in that
        // order.
        for (const auto &[name, texts] : rows)
            QTest::newRow(name) << texts[0] << texts[1] << texts[2];
        // clang-format on
    }
    void reasons()
    {
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        QFETCH(QString, traditional);
        // A row carries no English text of its own to compare with, so its English only has to be
        // one of these lines. Each line follows from the fixed values given in reasons_data, such
        // as the 853 bytes and process 1234.
        static const QStringList expected {
            "Disk quota exceeded",
            "not all of its 853 bytes could be written; the disk may be full",
            "Disk quota exceeded",
            "cannot create the folder /tmp/new folder",
            "No serial port",
            "Permission denied: the port is in use by minicom (process 1234).",
            "Permission denied: the port is in use by process 1234.",
            "Permission denied: the port is in use by another program.",
            "Permission denied. The user's account needs the serial-port group (for example dialout) to use it.",
            "Permission denied"};
        QVERIFY2(expected.contains(english), qPrintable(english));
        // What is left once the system's words, the path, the program and the group are taken out.
        QString ours = chinese;
        // Example: in the row for a port held by minicom, taking out "Permission denied" and
        // "minicom" leaves Chinese text and the digits 1234. The digits pass because the check
        // below looks only for Latin letters.
        for (const char *given : {"Disk quota exceeded", "/tmp/new folder", "Permission denied", "minicom", "dialout"})
            ours.remove(QLatin1StringView(given));
        QVERIFY2(!ours.contains(QRegularExpression("[A-Za-z]")), qPrintable(chinese));
        // Traditional is checked against the converted Simplified text rather than against a list
        // of its own, so the two Chinese wordings cannot drift apart.
        QCOMPARE(traditional, ::toTraditional(chinese));
    }

    // What an adapter is, from what the system says of it: the chip's family for the ids of the
    // USB serial chips of programming cables, the ids alone for any other.
    void adapters_data()
    {
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<QString>("product");
        QTest::addColumn<int>("vendor"); // -1: no USB ids
        QTest::addColumn<int>("productId");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        // clang-format off
        QTest::newRow("CH340") << "QinHeng Electronics" << "USB Serial" << 0x1a86 << 0x7523
            << "QinHeng Electronics USB Serial, USB 1a86:7523, WCH CH340/CH341 chip"
            << "QinHeng Electronics USB Serial，USB 1a86:7523，WCH CH340/CH341 芯片";
        QTest::newRow("CP2102") << "Silicon Labs" << "CP2102 USB to UART Bridge Controller" << 0x10c4 << 0xea60
            << "Silicon Labs CP2102 USB to UART Bridge Controller, USB 10c4:ea60, Silicon Labs CP210x chip"
            << "Silicon Labs CP2102 USB to UART Bridge Controller，USB 10c4:ea60，Silicon Labs CP210x 芯片";
        QTest::newRow("FT232R") << "FTDI" << "FT232R USB UART" << 0x0403 << 0x6001
            << "FTDI FT232R USB UART, USB 0403:6001, FTDI chip" << "FTDI FT232R USB UART，USB 0403:6001，FTDI 芯片";
        // With both names empty, the text begins with the USB ids and still names the chip family
        // found from those ids.
        QTest::newRow("PL2303") << "" << "" << 0x067b << 0x2303
            << "USB 067b:2303, Prolific PL2303 chip" << "USB 067b:2303，Prolific PL2303 芯片";
        // The vendor id alone is not enough for a chip family: FTDI with an unlisted product id
        // gives only the maker and the ids.
        QTest::newRow("another device of a known maker") << "FTDI" << "" << 0x0403 << 0xfaf0
            << "FTDI, USB 0403:faf0" << "FTDI，USB 0403:faf0";
        QTest::newRow("a phone") << "SAMSUNG" << "SAMSUNG_Android" << 0x04e8 << 0x6860
            << "SAMSUNG SAMSUNG_Android, USB 04e8:6860" << "SAMSUNG SAMSUNG_Android，USB 04e8:6860";
        // A vendor of -1 leaves usbIds unset in adapters(), and an adapter with no names and no
        // ids is worded as an empty text in both languages.
        QTest::newRow("a port on the board") << "" << "" << -1 << 0 << "" << "";
        // clang-format on
    }
    void adapters()
    {
        QFETCH(QString, manufacturer);
        QFETCH(QString, product);
        QFETCH(int, vendor);
        QFETCH(int, productId);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        // usbIds starts empty and is only set for rows with a vendor of zero or more, so the -1
        // row tests an adapter with no USB ids at all.
        PortSlots::Adapter adapter {manufacturer, product, std::nullopt};
        if (vendor >= 0)
            adapter.usbIds = std::pair(quint16(vendor), quint16(productId));
        // A pointer to a member function is passed as the Message-to-text callable, where the
        // Chinese calls pass a lambda.
        QCOMPARE(PortWording::adapterText(adapter, &Message::inEnglish), english);
        QCOMPARE(PortWording::adapterText(adapter, [](const Message &m) { return m.text(Language::Simplified); }),
                 chinese);
    }

    // Two cables of one kind are told apart by their serial number and the USB port they hang on.
    void adapterSerialAndUsbPort()
    {
        // The serial number and the USB port come after the chip family in the text, each with its
        // own label.
        const PortSlots::Adapter adapter {"FTDI", "FT232R USB UART", std::pair(quint16(0x0403), quint16(0x6001)),
                                          "A50285BI", "1-1.2"};
        QCOMPARE(PortWording::adapterText(adapter, &Message::inEnglish),
                 "FTDI FT232R USB UART, USB 0403:6001, FTDI chip, serial number A50285BI, USB port 1-1.2");
        QCOMPARE(PortWording::adapterText(adapter, [](const Message &m) { return m.text(Language::Simplified); }),
                 "FTDI FT232R USB UART，USB 0403:6001，FTDI 芯片，序列号 A50285BI，USB 端口 1-1.2");
    }

    // The window's title and the About box name the version the programs give (--version).
    void captionsNameTheVersion()
    {
        // The version macro is joined at compile time to " V", so the caption must end with a
        // space, a V and the version string.
        const QString version = QStringLiteral(" V" QV540_VERSION);
        for (const char *key : {"Form1.title", "frmAbout.lblVersion"})
            for (LanguageMode mode : {Language::Simplified, Language::English})
                QVERIFY2(captionText(QString::fromLatin1(key), mode).endsWith(version), key);
    }

    void everyCaptionKeepsItsLength()
    {
        // Every caption key is checked, so a Traditional caption that gains or loses characters
        // fails, as conversion is expected to go character for character.
        for (const QString &key : captionKeys()) {
            const QString simplified = captionText(key, Language::Simplified);
            QCOMPARE(captionText(key, Language::Traditional).size(), simplified.size());
        }
        // This header keeps its backslash, the same text as the backslash row of
        // toTraditional_data.
        QCOMPARE(captionText(u"Grid1.header[7]", Language::Simplified), QString("宽\\窄带"));
    }
};

// No application object is created, so these tests can only use code that needs no GUI and no
// event loop.
QTEST_APPLESS_MAIN(TestCaptions)
#include "tst_captions.moc"
