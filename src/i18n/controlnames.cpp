/*
 * Gives the names a screen reader reads for the window's controls. Captioned controls are named by
 * their caption, stripped of mnemonic and colon; uncaptioned ones get a name looked up by key in a
 * fixed table. Channel-table columns prefer that table's name and fall back to their header
 * caption, and an open cell's name joins the channel number with its column's name.
 */
#include "i18n/controlnames.h"

#include "i18n/captions.h"
#include "wording/differencewording.h"
#include "wording/messages.h"

#include <QRegularExpression>
#include <iterator>

namespace ControlNames {

namespace {

// One uncaptioned control: its "Window.object" key and its Message, from which Message::text makes
// the name in each language.
struct Row
{
    const char *key;
    Message name;
};

// clang-format off
constexpr Row OwnNames[] = {
    {"Form1.central",           {"信道与功能设置",     "Channels and settings"}},
    {"Grid1",                   {"信道表",             "Channel table"}},
    {"Grid1.column[2]",         {"接收亚音频",         "RX QT/DQT"}},
    {"Grid1.column[4]",         {"发射亚音频",         "TX QT/DQT"}},
    {"Grid1.column[7]",         {"带宽",               "Bandwidth"}},
    {"Grid1.cell",              {"信道 %1，%2",        "Channel %1, %2"}},
    {"ProgressBar1",            {"读写频进度",         "Read and write progress"}},
    {"Label2",                  {"厂家网页",           "Maker's web page"}},
    {"Korvu",                   {"重新锁定调试",       "Lock debug again"}},
    {"Form5.mfgrid1",           {"自动拨号存储器",     "Auto-dial codes"}},
    {"Form5.VScroll1",          {"扫描接收恢复延时调节", "Scan receive delay step"}},
    {"Form5.VScroll2",          {"扫描发射恢复延时调节", "Scan launch delay step"}},
    {"Form7.Text1",             {"嵌入信息 1",         "Embedded text 1"}},
    {"Form7.Text2",             {"嵌入信息 2",         "Embedded text 2"}},
    {"Form4.mfgrid1",           {"测试频率",           "Test frequencies"}},
    {"frmAbout.lblDescription", {"厂家网页",           "Maker's web page"}},
    {"frmHelp.helpText",        {"帮助主题",           "Help Topics"}},
    {"Compare.List1",           {"差异",               "Differences"}},
    {"Fleet.Text1",             {"要写入的数据文件",   "Data file to write"}},
    {"Fleet.Command3",          {"选择数据文件",       "Choose the data file"}},
    {"Fleet.Command4",          {"选择日志文件",       "Choose the log file"}},
};
// clang-format on

const Row *ownRow(const QString &key)
{
    // A linear search in table order: the first row whose key matches whole wins, so a key listed
    // twice always takes its first name.
    for (const Row &row : OwnNames)
        if (key == QLatin1StringView(row.key))
            return &row;
    return nullptr;
}

} // namespace

QString plainCaption(QString caption)
{
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    // Example: "Read(&R):" loses "(&R)" to the pattern, then any lone "&" as in "&File" goes; the
    // remaining "Read:" then loses its ASCII or full-width colon below.
    caption.remove(mnemonic).remove(u'&');
    caption = caption.trimmed();
    while (caption.endsWith(u':') || caption.endsWith(u'\uFF1A'))
        caption.chop(1);
    return caption.trimmed();
}

QString ofCaption(const QString &key, LanguageMode mode)
{
    // Captions whose English and Simplified texts are the same are taken for the DTMF page's
    // Chinese ones. In English these use the comparison's English name where it has one, else fall
    // through to the caption itself.
    const bool chineseEverywhere = captionText(key, Language::English) == captionText(key, Language::Simplified);
    if (unconvertedLanguage(mode) == Language::English && chineseEverywhere)
        if (const char *english = DifferenceWording::englishNameOfCaption(key))
            return QString::fromUtf8(english);
    return plainCaption(captionText(key, mode));
}

QString of(const QString &key, LanguageMode mode)
{
    const Row *row = ownRow(key);
    return row ? row->name.text(mode) : QString();
}

QString ofChannelColumn(int field, LanguageMode mode)
{
    // Only columns 2, 4 and 7 have a row in the table; any other field gets an empty name here and
    // takes its stripped header caption instead.
    const QString own = of(QStringLiteral("Grid1.column[%1]").arg(field), mode);
    return own.isEmpty() ? plainCaption(captionText(QStringLiteral("Grid1.header[%1]").arg(field), mode)) : own;
}

QString ofChannelCell(int channel, int field, LanguageMode mode)
{
    // Example: in English, channel 3 and field 2 turn "Channel %1, %2" into "Channel 3, RX
    // QT/DQT".
    return of(QStringLiteral("Grid1.cell"), mode).arg(channel).arg(ofChannelColumn(field, mode));
}

QString ofPortSlot(int number, const QString &device)
{
    const QString slot = QStringLiteral("COM%1").arg(number);
    return device.isEmpty() ? slot : slot + QStringLiteral(", ") + device;
}

} // namespace ControlNames
