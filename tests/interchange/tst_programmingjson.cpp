// A programming as JSON: what dump --json prints comes back as the file Open then Save gives,
// bad values are refused naming their field, missing keys take their start values.

#include "common/richstates.h"
#include "image/codec.h"
#include "interchange/programmingjson.h"
#include "rules/channelrules.h"
#include "wording/jsonwording.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// Bytes with every value in every place, different for each seed.
QByteArray pattern(int size, int seed)
{
    // Byte i is (i * 13 + seed) mod 256; 13 is odd, so each run of 256 bytes holds every value
    // once, e.g. seed 1 starts 01 0E 1B, and a different seed shifts the whole run.
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char((i * 13 + seed) & 0xFF));
    return bytes;
}

// The state a freshly started program holds after opening a file of these image bytes.
EditorState opened(const RadioImage &image)
{
    // Starts from the default state so that anything the image does not set keeps its start value.
    EditorState state;
    decodeImage(image, state);
    return state;
}

QByteArray jsonText(const QJsonValue &value)
{
    // QJsonValue::toObject gives an empty object for any value that is not an object, so such a
    // value is written as "{}".
    return QJsonDocument(value.toObject()).toJson();
}

// A copy of node with the value at a path such as "channels[0].rx" replaced; an undefined value
// removes the key.
QJsonValue withValue(const QJsonValue &node, QStringView path, const QJsonValue &value)
{
    // An empty path ends the recursion: the value replaces the node whole.
    if (path.isEmpty())
        return value;
    // A bracket segment: "[3][1]" gives index 3 and rest "[1]", and "[0].rx" gives index 0 and
    // rest "rx" once the dot is dropped.
    if (path.startsWith(u'[')) {
        const qsizetype close = path.indexOf(u']');
        const int index = path.sliced(1, close - 1).toInt();
        QStringView rest = path.sliced(close + 1);
        if (rest.startsWith(u'.'))
            rest = rest.sliced(1);
        QJsonArray array = node.toArray();
        array[index] = withValue(array[index], rest, value);
        return array;
    }
    // The key runs to the first dot or bracket, so "channels[0].rx" splits into key "channels" and
    // rest "[0].rx".
    qsizetype end = 0;
    while (end < path.size() && path[end] != u'.' && path[end] != u'[')
        ++end;
    const QString key = path.first(end).toString();
    QStringView rest = path.sliced(end);
    if (rest.startsWith(u'.'))
        rest = rest.sliced(1);
    QJsonObject object = node.toObject();
    // The key is removed only when it is the last segment; a key that is missing higher up the
    // path is read as null, whose toObject or toArray starts an empty container.
    if (rest.isEmpty() && value.isUndefined())
        object.remove(key);
    else
        object[key] = withValue(object[key], rest, value);
    return object;
}

} // namespace

// Qt Test slots; each _data slot fills a table of rows that the slot of the same name reads with
// QFETCH.
class TestProgrammingJson : public QObject
{
    Q_OBJECT

private slots:
    void encodeOfADumpIsOpenThenSave_data();
    void encodeOfADumpIsOpenThenSave();
    void badValuesNameTheirField_data();
    void badValuesNameTheirField();
    void duplicateKeys_data();
    void duplicateKeys();
    void textsThatAreNoJsonObject_data();
    void textsThatAreNoJsonObject();
    void refusedValuesAreQuotedShort_data();
    void refusedValuesAreQuotedShort();
    void missingKeysTakeStartValues();
    void unusualChannelsAreKeptWithAWarning();
};

void TestProgrammingJson::encodeOfADumpIsOpenThenSave_data()
{
    QTest::addColumn<QByteArray>("image");
    // One row per band, so every band's channel layout takes the round trip.
    for (int band = 0; band < BandCount; ++band)
        QTest::addRow("rich, band %d", band) << encodeImage(richChannels(band)).bytes();
    QTest::newRow("start values") << encodeImage(EditorState()).bytes();
    // Bytes out of every range, frequencies of hexadecimal digits, tone words of every kind.
    for (int seed : {1, 2, 77, 200})
        QTest::addRow("every byte, seed %d", seed) << pattern(RadioImage::ReadSize, seed);
    // DecodedSize bytes, the least a file of these bytes may hold and still open, per the row's
    // name.
    QTest::newRow("the shortest file that opens") << pattern(RadioImage::DecodedSize, 9);
}

void TestProgrammingJson::encodeOfADumpIsOpenThenSave()
{
    QFETCH(QByteArray, image);
    // The trace is image, then opened state, then dump text, then read-back state, then saved
    // image.
    const EditorState state = opened(RadioImage(image));
    const QByteArray dump = QJsonDocument(ProgrammingJson::toJson(state)).toJson();
    // QJsonDocument's indented output writes a colon and a space, so the format marker is matched
    // as this exact text.
    QVERIFY(dump.contains("\"format\": \"qv540/1\""));
    const ProgrammingJson::Reading reading = ProgrammingJson::fromJson(dump);
    // On refusal the message names the field and its wording, so a failing row shows what was
    // refused.
    QVERIFY2(reading.state, qPrintable(reading.field + ": " + JsonWording::refusalText(reading.refusal)));
    // Comparing saved images rather than states means only what a file keeps must survive the
    // trip; hex with spaces points out the differing byte.
    QCOMPARE(encodeImage(*reading.state).bytes().toHex(' '), encodeImage(state).bytes().toHex(' '));
}

void TestProgrammingJson::badValuesNameTheirField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value"); // JSON; "-" removes the key

    auto bad = [](const QString &field, const QString &value) {
        // The row name cuts the value to 20 characters, so the 33-character text keeps its name
        // short.
        QTest::addRow("%s = %s", qPrintable(field), qPrintable(value.left(20))) << field << value;
    };
    for (const char *value : {R"("43x.1")", "null", "436.125", R"("4a6.12500")", R"("FFF.FFFFF")", R"("1000")", "-"})
        bad("channels[0].rx", value);
    bad("channels[0].tx", R"("-436.1")");
    for (const char *value : {R"("67")", R"("D23N")", R"("Off")", "67.0"})
        bad("channels[0].rxTone", value);
    bad("channels[0].txTone", R"("D089N")");
    bad("channels[0].power", R"("medium")");
    bad("channels[0].busyLock", "true");
    bad("channels[0].bandwidth", R"("Wide")");
    bad("channels[0].scan", R"("yes")");
    for (const char *value : {"0", "17", "2.5", "-"})
        bad("channels[0].channel", value);
    bad("channels[1].channel", "1"); // given twice
    bad("channels[0].colour", "1");
    // An object where a list of channels is expected.
    bad("channels", "{}");
    bad("band", "7");
    bad("band", R"("0")");
    bad("bandName", R"("136-174MHz")");
    bad("format", R"("qv540/2")");
    bad("comment", R"("not a key")");
    bad("settings.squelch", "10");
    bad("settings.timeout", "-2");
    bad("settings.voicePrompt", "1.5");
    bad("settings.squelsh", "1");
    bad("keys.pf1", "12");
    // 256 is one past the largest byte.
    bad("powerTuning[0]", "256");
    bad("powerTuning", "[1, 2, 3]");
    // 33 characters, one past the 32 that a text field holds.
    bad("embeddedTexts[0]", '"' + QString(33, 'x') + '"');
    bad("embeddedTexts[1]", R"("汉字")");
    bad("codeTexts[0]", R"("12:34")");
    bad("codeTexts[7]", '"' + QString(17, '1') + '"');
    bad("testFrequencies[3][1]", R"("x")");
    bad("testFrequencies", "[]");
    for (const char *value : {"105", "1010", "90"})
        bad("optionSettings[2]", value);
    bad("optionSettings[4]", "17");
    bad("optionSettings[6]", "10");
    bad("optionTexts[11]", R"("17")");
    bad("optionTexts[12]", R"("92")");
    bad("optionTexts[18]", R"("301")");
    bad("optionTexts[3]", R"(" 1")");
    bad("optionTexts[15]", '"' + QString(11, 'A') + '"');
    bad("optionTexts[16]", R"("\u00ff")");
    bad("optionTexts[20]", "1");
}

void TestProgrammingJson::badValuesNameTheirField()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    // The base document is the dump of band 0's rich channels; it must read as it stands, so a
    // refusal can come only from the one changed field.
    const QJsonObject good = ProgrammingJson::toJson(opened(encodeImage(richChannels(0))));
    QVERIFY(ProgrammingJson::fromJson(jsonText(good)).state);
    // Wrapping the value in brackets lets QJsonDocument, which reads whole documents, parse a bare
    // scalar such as null or 436.125 as the array's first element.
    const QJsonValue replacement = value == "-" ? QJsonValue(QJsonValue::Undefined)
                                                : QJsonDocument::fromJson(("[" + value + "]").toUtf8()).array().at(0);
    const ProgrammingJson::Reading reading = ProgrammingJson::fromJson(jsonText(withValue(good, field, replacement)));
    QVERIFY(!reading.state);
    // The refusal must name exactly the path that was changed, not a parent or a neighbour.
    QCOMPARE(reading.field, field);
}

// A key given twice in one object, at any depth, is refused where it stands; the same key in
// two objects is no duplicate.
void TestProgrammingJson::duplicateKeys_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("text");
    // An empty field means the text must read without refusal.
    QTest::addColumn<QString>("field"); // empty: read
    QTest::newRow("band twice") << QByteArray(R"({"band": 1, "band": 2})") << "band";
    QTest::newRow("two channel lists")
        << QByteArray(R"({"channels": [], "channels": [{"channel": 1, "rx": "436"}]})") << "channels";
    QTest::newRow("in the settings") << QByteArray(R"({"settings": {"squelch": 1, "beep": 0, "squelch": 2}})")
                                     << "settings.squelch";
    QTest::newRow("in a channel")
        << QByteArray(R"({"channels": [{"channel": 1, "rx": "436"}, {"channel": 2, "rx": "437", "rx": "438"}]})")
        << "channels[1].rx";
    QTest::newRow("written with an escape")
        << QByteArray(R"({"channels": [{"channel": 1, "rx": "436", "r\u0078": "437"}]})") << "channels[0].rx";
    QTest::newRow("one key in two objects")
        << QByteArray(R"({"channels": [{"channel": 1, "rx": "436"}, {"channel": 2, "rx": "437"}]})") << "";
    // clang-format on
}

void TestProgrammingJson::duplicateKeys()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, field);
    const ProgrammingJson::Reading reading = ProgrammingJson::fromJson(text);
    // A state comes back exactly when no field is expected to be refused.
    QCOMPARE(reading.state.has_value(), field.isEmpty());
    QCOMPARE(reading.field, field);
    if (!field.isEmpty())
        QCOMPARE(reading.refusal.reason, ProgrammingJson::Refusal::Reason::KeyTwice);
}

void TestProgrammingJson::textsThatAreNoJsonObject_data()
{
    using Reason = ProgrammingJson::Refusal::Reason;
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Reason>("reason");
    QTest::addColumn<QString>("error");
    // An object cut off after its first member.
    QTest::newRow("not JSON") << QByteArray("{\"band\": 0,") << Reason::NotJson << "not JSON (";
    QTest::newRow("an array") << QByteArray("[]") << Reason::NotOneObject << "not one JSON object";
    // Empty text counts as not JSON rather than as an empty object.
    QTest::newRow("empty") << QByteArray() << Reason::NotJson << "not JSON (";
}

void TestProgrammingJson::textsThatAreNoJsonObject()
{
    QFETCH(QByteArray, text);
    QFETCH(ProgrammingJson::Refusal::Reason, reason);
    QFETCH(QString, error);
    const ProgrammingJson::Reading reading = ProgrammingJson::fromJson(text);
    QVERIFY(!reading.state);
    // A whole-text refusal names no field, since no key was reached.
    QCOMPARE(reading.field, QString());
    QCOMPARE(reading.refusal.reason, reason);
    QVERIFY2(JsonWording::refusalText(reading.refusal).startsWith(error),
             qPrintable(JsonWording::refusalText(reading.refusal)));
}

// A refused value, a key among them, is quoted on one line and cut after 40 characters, so that
// the reason after it is always read, however long the value or whatever bytes it holds.
void TestProgrammingJson::refusedValuesAreQuotedShort_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message"); // the field, then the reason
    // 39 characters plus the ellipsis fill the 40-character cut.
    const QString a39 = QString(39, 'A');
    const QByteArray channel = R"({"channels": [{"channel": 1, "rx": )";
    // The quote shows 39 A's and the ellipsis, while the reason names the 32 characters the file
    // would keep.
    QTest::newRow("a text of 900,000 characters")
        << R"({"embeddedTexts": [")" + QByteArray(900000, 'A') + R"(", ""]})"
        << "embeddedTexts[0]: \"" + a39 + "…\" cannot be kept by a data file as it is: it would read back as \""
               + QString(32, 'A') + "\" (the field holds 32 characters of one byte each)";
    // The NUL and the line end are quoted as \x00 and \x0A, and the quote and backslash stay
    // escaped, so the message stays on one line.
    QTest::newRow("a NUL, a line end and quotes") << channel + R"("43\u00006\n\"\\"}]})"
        << R"(channels[0].rx: "43\x006\x0A\"\\" is not a frequency: give MHz as a text such as "436.12500")";
    // A non-text value is quoted in its JSON form: "[" plus 19 "1," pairs is 39 characters, then
    // the cut.
    QTest::newRow("a long array") << channel + "[" + QByteArray("1,").repeated(100) + "1]}]}"
        << "channels[0].rx: [" + QString("1,").repeated(19) + "… is not a frequency: give MHz as a text such as "
               "\"436.12500\"";
    // A key is cut like a value, here within the field path itself; the list of allowed keys
    // follows and is matched by the prefix only.
    QTest::newRow("a long unknown key") << R"({"settings": {")" + QByteArray(5000, 'k') + R"(": 1}})"
        << "settings." + QString(39, 'k') + "…: unknown key; settings holds ";
    // The control character is shown as \x01 both in the field and in the quoted key.
    QTest::newRow("a key twice, a control character in it") << QByteArray(R"({"a\u0001b": 1, "a\u0001b": 2})")
        << R"(a\x01b: "a\x01b" is given twice in one object; give each key once)";
    // clang-format on
}

void TestProgrammingJson::refusedValuesAreQuotedShort()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const ProgrammingJson::Reading reading = ProgrammingJson::fromJson(text);
    QVERIFY(!reading.state);
    const QString said = reading.field + ": " + JsonWording::refusalText(reading.refusal);
    // Matched as a prefix, because messages may go on past what the row gives.
    QVERIFY2(said.startsWith(message), qPrintable(said));
}

// A missing key keeps its start value; a channel's missing keys are those of a new channel.
void TestProgrammingJson::missingKeysTakeStartValues()
{
    // An empty object reads as the default state, field for field.
    const ProgrammingJson::Reading empty = ProgrammingJson::fromJson("{}");
    QVERIFY(empty.state);
    QCOMPARE(*empty.state, EditorState());

    const ProgrammingJson::Reading one = ProgrammingJson::fromJson(
        R"({"band": 5, "channels": [{"channel": 3, "rx": "146.52"}], "settings": {"squelch": 4}})");
    QVERIFY(one.state);
    EditorState expected;
    expected.currentBand = 5;
    expected.squelch = 4;
    // The expected channel is made by the editor's own frequency edit, so reading "146.52" into
    // channel 3 must store what typing it there under the 136-174MHz limits stores.
    QCOMPARE(
        ChannelRules::endFrequencyEdit(expected, 3, EditorState::RxFrequency, u"146.52", Bands::limitsOf("136-174MHz")),
        ChannelRules::FrequencyEdit::Stored);
    QCOMPARE(*one.state, expected);
    // Values within the rules bring no warnings.
    QVERIFY(one.warnings.isEmpty());
}

// What a read can bring and a file keeps: kept as it is, with one warning line each.
void TestProgrammingJson::unusualChannelsAreKeptWithAWarning()
{
    // Out of band, off both rasters and non-digit frequencies are all accepted, with "tx": null
    // for the first two.
    const ProgrammingJson::Reading reading = ProgrammingJson::fromJson(
        R"({"channels": [{"channel": 1, "rx": "520.00000", "tx": null},
                         {"channel": 2, "rx": "436.12300", "tx": null},
                         {"channel": 3, "rx": "4A6.12500", "tx": "436.12500"}]})");
    QVERIFY(reading.state);
    QStringList warnings;
    for (const ProgrammingJson::Warning &warning : reading.warnings)
        warnings << JsonWording::warningText(warning);
    // One warning per channel, in channel order, each naming its field.
    QCOMPARE(warnings,
             (QStringList {"channels[0].rx: 520.00000 lies outside the band 400-500MHz; kept as it is",
                           "channels[1].rx: 436.12300 lies off the 5 kHz and 6.25 kHz rasters; kept as it is",
                           "channels[2].rx: 4A6.12500 holds digits that are no frequency; kept as it is"}));
    const QByteArray image = encodeImage(*reading.state).bytes();
    // The expectations put channel records 16 bytes apart and store the frequency digits packed
    // two to a byte, lowest byte first: 520.00000 gives 52 00 00 00, read back to front as
    // 00000052.
    QCOMPARE(image.mid(0, 4).toHex(), QByteArray("00000052"));
    QCOMPARE(image.mid(16, 4).toHex(), QByteArray("00236143"));
    // The letter digit is kept too: 4A6.12500 packs as 4A 61 25 00, so the saved bytes are 00 25
    // 61 4a.
    QCOMPARE(image.mid(32, 4).toHex(), QByteArray("0025614a"));
}

// The tests need no display, so a GUI-less main runs them.
QTEST_GUILESS_MAIN(TestProgrammingJson)
#include "tst_programmingjson.moc"
