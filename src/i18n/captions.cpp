/*
 * Keeps every caption of the windows in one constant table of key, Simplified Chinese text and
 * English text, and answers lookups by key. captionText scans for the first row whose key matches
 * and returns its English text, its Simplified text, or that Simplified text passed through
 * toTraditional. Traditional Chinese therefore has no column of its own and always follows the
 * Simplified wording. hasCaption and captionKeys read the same table, letting callers tell a
 * missing key from a present one and walk every key in table order. Nothing here changes at run
 * time: the table is constexpr, and each call builds its QString afresh.
 */
#include "i18n/captions.h"

#include "i18n/totraditional.h"

#include <algorithm>
#include <iterator>

namespace {

// One row of the table. A main-window control is keyed by its own name ("mnuFile", "Label3"). A
// dialog's control is keyed by the dialog's name, a point and the control's name ("Form5.Check3").
// A window title uses ".title", and an item of a list or a column of a header has its index in
// brackets ("Combo2[1]", "Grid1.header[3]"). A window with no ".title" row keeps a title of its
// own, as several of the table's comments note. Rows are grouped by window only for reading;
// lookups do not depend on their order except for duplicates.
struct Caption
{
    // Read as Latin-1 by every function below, so keys keep to plain ASCII. A key written with
    // other characters would not compare equal to the same text passed in as a QStringView.
    const char *key;
    // UTF-8 text shown in Simplified Chinese, and the source that toTraditional converts for
    // Traditional Chinese. In Qt, "&" before a letter marks a menu's or button's keyboard
    // mnemonic, so "文件(&F)" shows with F underlined and answers Alt+F; both columns keep the same
    // letter.
    const char *simplified;
    // UTF-8 text shown in English. A row may repeat the Simplified text here, as the DTMF page's
    // rows do, so that those controls read the same whatever the language.
    const char *english;
};

// clang-format off
constexpr Caption captions[] = {
    {"Form1.title",    "QV-540 对讲机编程软件 V1.20", "QV-540 Radio Software V1.20"},
    {"mnuFile",        "文件(&F)",     "File(&F)"},
    {"mnuNew",         "新建(&N)",     "New(&N)"},
    {"mnuOpen",        "打开(&O)",     "Open(&O)"},
    {"mnuAssave",      "保存(&S)",     "Save(&S)"},
    {"mnuCompareFile", "与文件比较(&M)...", "Compare with File(&M)..."},
    {"mnuImportCsv",   "导入 CSV(&I)...", "Import CSV(&I)..."},
    {"mnuExportCsv",   "导出 CSV(&X)...", "Export CSV(&X)..."},
    {"mnuExportPdf",   "导出 PDF(&E)...",  "Export PDF(&E)..."},
    {"mnuPrint",       "打印(&P)...",      "Print(&P)..."},
    {"mnuOpenBackup",  "打开备份(&B)...",  "Open Backup(&B)..."},
    {"mnuRecent",      "最近的文件(&R)",   "Recent Files(&R)"},
    {"mnuQuit",        "退出(&Q)",     "Quit(&Q)"},
    {"mnuEdit",        "编辑(&E)",     "Edit(&E)"},
    {"mnuUndo",        "撤销(&U)",     "Undo(&U)"},
    {"mnuRedo",        "重做(&R)",     "Redo(&R)"},
    {"mnuCutChannels",    "剪切信道(&T)",     "Cut Channels(&T)"},
    {"mnuCopyChannels",   "复制信道(&C)",     "Copy Channels(&C)"},
    {"mnuCopyWithNames",  "复制信道及列名(&N)", "Copy with Column Names(&N)"},
    {"mnuPasteChannels",  "粘贴信道(&P)",     "Paste Channels(&P)"},
    {"mnuClearChannels",  "清除信道(&L)",     "Clear Channels(&L)"},
    {"mnuInsertChannel",  "插入空信道(&I)",   "Insert Empty Channel(&I)"},
    {"mnuRemoveChannels", "删除并上移(&D)",   "Delete and Move Up(&D)"},
    {"mnuMoveUp",         "上移(&O)",         "Move Up(&O)"},
    {"mnuMoveDown",       "下移(&W)",         "Move Down(&W)"},
    {"mnuSortChannels",   "按当前列升序排序(&S)", "Sort by This Column, Ascending(&S)"},
    {"mnuSortDescending", "按当前列降序排序(&E)", "Sort by This Column, Descending(&E)"},
    {"mnuCloseGaps",      "消除空信道间隔(&G)", "Close Gaps(&G)"},
    {"mnuFillDown",       "向下填充(&F)",     "Fill Down(&F)"},
    {"mnuTxOffset",       "设置发射频差(&X)...", "Set TX Offset(&X)..."},
    {"mnuSelectAll",      "全选(&A)",         "Select All(&A)"},
    {"mnupro",         "编程(&P)",     "Programming(&P)"},
    {"mnureadFre",     "读频(&R)",     "Read Frequency(&R)"},
    {"mnuwriteFre",    "写频(&W)",     "Write Frequency(&W)"},
    {"mnuCompare",     "比较(&C)...",  "Compare(&C)..."},
    {"mnuFleet",       "批量写频(&F)...", "Program Several Radios(&F)..."},
    {"mnudtmf",        "可选功能",     "Optional function "},
    {"Key_enactment",  "键设定",       "Keys set "},
    {"mnusetin",       "嵌入信息",     "Embedded information"},
    {"mnudebug",       "调试(&D)",     "Debug(&D)"},
    {"mnutestfre",     "测试频率",     "Debug frequency"},
    {"mnuset",         "设置(&S)",     "Settings(&S)"},
    {"mnulock",        "锁定(&L)",     "Lock(&L)"},
    {"mnucom",         "通信端口(&V)", "Communication port(&V)"},
    {"mnuLanguage",    "语言选择(&L)", "Languages(&L)"},
    {"mnuChineseJ",    "简体中文",     "Chinese(Simplified)"},
    {"mnuChineseF",    "繁体中文",     "Chinese(Traditional)"},
    {"mnuEnglish",     "英文",         "Englist"},
    {"mnuhelp",        "帮助(&H)",     "Help(&H)"},
    {"mnumainhelp",    "帮助主题  F1", "The help topic  F1 \""},
    {"mnuabout",       "关于",         "About"},

    {"Toolbar1.new",   "新建", "New"},
    {"Toolbar1.open",  "打开", "Open"},
    {"Toolbar1.save",  "保存", "Save"},
    {"Toolbar1.read",  "读频", "Read frequency"},
    {"Toolbar1.write", "写频", "Write frequency"},

    {"Frame1", "机型选择", "Model"},
    {"Frame2", "功能设置", "Function Set"},
    {"Label3", "频段",         "Band"},
    {"Label4", "语言通知",     "Language:"},
    {"Label5", "发射超时",     "Time-out:"},
    {"Label1", "发射超时预警", "Time-out Warn:"},
    {"Label6", "静噪等级",     "Squelch Grade:"},
    {"Label7", "省电",         "Battery Save:"},
    {"Label8", "提示音",       "Beep:"},
    {"Combo2[0]", "关",   "Off"},
    {"Combo2[1]", "中文", "Chinese"},
    {"Combo2[2]", "英文", "Englist"},
    {"Combo4[0]", "关闭", "Off"},
    {"Combo6[0]", "禁止", "Off"},
    {"Combo6[1]", "使能", "On"},
    {"Combo7[0]", "禁止", "Off"},
    {"Combo7[1]", "使能", "On"},
    {"suffix.seconds", " 秒", " S"},  // numbered items of the time-out lists
    {"suffix.grade",   " 级", " Group"}, // numbered items of the squelch list

    {"Grid1.header[0]", "信道",     "Channel"},
    {"Grid1.header[1]", "接收频率", "RX frequency"},
    {"Grid1.header[2]", "亚音频",   "QT/DQT"},
    {"Grid1.header[3]", "发射频率", "TX frequency"},
    {"Grid1.header[4]", "亚音频",   "QT/DQT"},
    {"Grid1.header[5]", "功率",     "Power"},
    {"Grid1.header[6]", "禁发",     "Forbid"},
    {"Grid1.header[7]", R"(宽\窄带)", "Band"},
    {"Grid1.header[8]", "扫描添加", "Scan"},

    {"Combo8[0]",    "关闭", "Off"},     // tone list: no tone
    {"Combo5(5)[0]", "低",   "Low"},     // power
    {"Combo5(5)[1]", "高",   "Hight"},
    {"Combo5(6)[0]", "关闭", "Off"},     // busy-channel lockout
    {"Combo5(6)[1]", "载波", "Carrow"},
    {"Combo5(7)[0]", "窄带", "Narrow"},  // bandwidth
    {"Combo5(7)[1]", "宽带", "Wide"},
    {"Combo5(8)[0]", "无",   "No"},      // scan add
    {"Combo5(8)[1]", "有",   "Have"},

    // Transmit-power tuning (the window title stays "Debug")
    {"Form2.Frame1",   "发射高功率", "TX-Hight Power"},
    {"Form2.Frame2",   "发射低功率", "TX-Low Power"},
    {"Form2.Label3",   "最小", "Low"},
    {"Form2.Label6",   "最小", "Low"},
    {"Form2.Label7",   "最大", "Hight"},
    {"Form2.Label8",   "最大", "Hight"},
    {"Form2.Command1", "确定", "OK"},

    // Test frequencies (the window title stays "测试频率")
    {"Form4.mfgrid1.header[0]", "频道",     "Channel"},
    {"Form4.mfgrid1.header[1]", "接收频率", "RX Frequency"},
    {"Form4.mfgrid1.header[2]", "发射频率", "TX Frequency"},
    {"Form4.Command1", "确定", "OK"},
    {"Form4.Command2", "取消", "Cancel"},

    // Optional functions
    {"Form5.title",    "可选功能", "Optional Function"},
    {"Form5.Frame2",   "扫描",     "Scan"},
    {"Form5.Check3",   "取消操作", "Cancel operation"},
    {"Form5.Check4",   "接收时禁止VOX", "Received banned VOX"},
    {"Form5.Label8",   "VOX功能",       "VOX Function"},
    {"Form5.Label10",  "VOX增益电平",   "VOX GBIN"},
    {"Form5.Label9",   "VOX延迟时间",   "VOX Delay time"},
    {"Form5.Label7",   "VOX可进行音调", "VOX volume control"},
    {"Form5.Label4",   "PTT ID",    "PTT ID"},
    {"Form5.Label11",  "复制",      "Duplicate"},
    {"Form5.Label14",  "优先",      "Priority"},
    {"Form5.Label15",  "优先信道",  "Preferred channel"},
    {"Form5.Label17",  "回扫时间A", "Retrace Time A"},
    {"Form5.Label16",  "回扫时间B", "Retrace Time B"},
    {"Form5.Label18",  "返回信道",  "Return channel"},
    {"Form5.Label19",  "扫描接收恢复延时时间(秒)", "Scan receive delay time(S)"},
    {"Form5.Label20",  "扫描发射恢复延时时间(秒)", "Scan launch delay time(S)"},
    {"Form5.Command1", "确定", "OK"},
    {"Form5.Command2", "取消", "Cancel"},
    {"Form5.Combo4[0]",  "发射开始", "Launch Start"},
    {"Form5.Combo4[1]",  "发射结束", "Launch End"},
    {"Form5.Combo4[2]",  "两者",     "Both"},
    {"Form5.Combo6[0]",  "禁止", "Off"},
    {"Form5.Combo6[1]",  "使能", "On"},
    {"Form5.Combo7[0]",  "关闭", "Off"},
    {"Form5.Combo9[0]",  "禁止", "Off"},
    {"Form5.Combo9[1]",  "使能", "On"},
    {"Form5.Combo10[0]", "禁止", "Off"},
    {"Form5.Combo10[1]", "使能", "On"},
    {"Form5.Combo11[0]", "无",   "No"},
    {"Form5.Combo11[1]", "固定", "Fixed"},
    {"Form5.Combo11[2]", "选定", "Selected"},
    {"Form5.Combo13[0]", "空",   "Empty"},
    {"Form5.Combo14[0]", "空",   "Empty"},
    {"Form5.Combo15[0]", "选定",      "Selected"},
    {"Form5.Combo15[1]", "选定+当前", "Selected+Current"},
    {"Form5.Combo15[2]", "优先",      "priority"},
    {"Form5.Combo15[3]", "优先+当前", "priority+Current"},
    // The DTMF page: the same texts in every language
    {"Form5.Command3", "DTMF(&D)",       "DTMF(&D)"},
    {"Form5.Frame3",   "DTMF",           "DTMF"},
    {"Form5.Label25",  "DTMF 速率",      "DTMF 速率"},
    {"Form5.Label21",  "首位数码时间",   "首位数码时间"},
    {"Form5.Label23",  "首位数码延迟",   "首位数码延迟"},
    {"Form5.Label22",  "*和#音",         "*和#音"},
    {"Form5.Label24",  "D键设定",        "D键设定"},
    {"Form5.Label26",  "DTMF 侧音",      "DTMF 侧音"},
    {"Form5.Label28",  "组呼码",         "组呼码"},
    {"Form5.Label27",  "自动复位定时器", "自动复位定时器"},
    {"Form5.Label1",   "ID码",           "ID码"},
    {"Form5.Label13",  "发射开始(16位)", "发射开始(16位)"},
    {"Form5.Label12",  "发射结束(16位)", "发射结束(16位)"},
    {"Form5.mfgrid1.header[0]", "编号",           "编号"},
    {"Form5.mfgrid1.header[1]", "自动拨号存储器", "自动拨号存储器"},

    // Keys: the PF1 and PF2 lists have the same items
    {"Form6.title",     "键设定", "Keys Set"},
    {"Form6.Command1",  "确定",   "OK"},
    {"Form6.Command2",  "取消",   "Cancel"},
    {"Form6.Combo1[0]",  "自动拨号",       "Automatic dial-up"},
    {"Form6.Combo1[1]",  "OFF",            "OFF"},
    {"Form6.Combo1[2]",  "按键锁定",       "Keys lock"},
    {"Form6.Combo1[3]",  "按键锁定及备份", "Key lock & backup"},
    {"Form6.Combo1[4]",  "监听",           "Surveillance"},
    {"Form6.Combo1[5]",  "监听瞬时",       "Surveillance instant"},
    {"Form6.Combo1[6]",  "扫描",           "Scan"},
    {"Form6.Combo1[7]",  "扫描+暂时删除",  "Scan & Delete temporary"},
    {"Form6.Combo1[8]",  "电量",           "electric quantity"},
    {"Form6.Combo1[9]",  "取消静噪",       "Cancel static noise"},
    {"Form6.Combo1[10]", "瞬时取消静噪",   "Instant cancel static noise"},
    {"Form6.Combo1[11]", "暂时删除",       "Delete temporary"},
    {"Form6.Combo2[0]",  "自动拨号",       "Automatic dial-up"},
    {"Form6.Combo2[1]",  "OFF",            "OFF"},
    {"Form6.Combo2[2]",  "按键锁定",       "Keys lock"},
    {"Form6.Combo2[3]",  "按键锁定及备份", "Key lock & backup"},
    {"Form6.Combo2[4]",  "监听",           "Surveillance"},
    {"Form6.Combo2[5]",  "监听瞬时",       "Surveillance instant"},
    {"Form6.Combo2[6]",  "扫描",           "Scan"},
    {"Form6.Combo2[7]",  "扫描+暂时删除",  "Scan & Delete temporary"},
    {"Form6.Combo2[8]",  "电量",           "electric quantity"},
    {"Form6.Combo2[9]",  "取消静噪",       "Cancel static noise"},
    {"Form6.Combo2[10]", "瞬时取消静噪",   "Instant cancel static noise"},
    {"Form6.Combo2[11]", "暂时删除",       "Delete temporary"},

    // Keys: the lists' captions
    {"Form6.Label1",    "PF1",    "PF1"},
    {"Form6.Label2",    "PF2",    "PF2"},

    // Embedded information
    {"Form7.title",    "嵌入信息", "Embedded Information"},
    {"Form7.Command1", "确定",     "OK"},
    {"Form7.Command2", "取消",     "Cancel"},

    // The port dialog (the window title stays "Com")
    {"FormCOM.Command1", "关闭", "Close"},
    {"FormCOM.Command2", "查找对讲机(&F)", "Find the radio(&F)"},

    // Programming several radios: the setup dialog, then the job's window
    {"Fleet.title",        "批量写频",             "Program Several Radios"},
    {"Fleet.Frame1",       "写入的数据",           "Programming to Write"},
    {"Fleet.Option1",      "窗口中的数据(&W)",     "What the Window Shows(&W)"},
    {"Fleet.Option2",      "数据文件(&D)",         "Data File(&D)"},
    {"Fleet.Command3",     "浏览(&B)...",          "Browse(&B)..."},
    {"Fleet.Frame2",       "写频线(&C)",           "Cables(&C)"},
    {"Fleet.Label1",       "日志文件(&L)",         "Log File(&L)"},
    {"Fleet.Command4",     "浏览(&R)...",          "Browse(&R)..."},
    {"Fleet.Label2",       "原数据保存文件夹(&K)", "Folder for Kept Copies(&K)"},
    {"Fleet.Command1",     "开始(&S)",             "Start(&S)"},
    {"Fleet.Command2",     "取消",                 "Cancel"},
    {"FleetJob.title",     "批量写频",             "Program Several Radios"},
    {"FleetJob.Label1",    "写频线(&C)",           "Cables(&C)"},
    {"FleetJob.cables[0]", "端口",                 "Port"},
    {"FleetJob.cables[1]", "状态",                 "State"},
    {"FleetJob.Label2",    "记录(&R)",             "Rows(&R)"},
    {"FleetJob.header[0]", "行",                   "Row"},
    {"FleetJob.header[1]", "时间",                 "Time"},
    {"FleetJob.header[2]", "端口",                 "Port"},
    {"FleetJob.header[3]", "对讲机",               "Radio"},
    {"FleetJob.header[4]", "频段",                 "Band"},
    {"FleetJob.header[5]", "结果",                 "Result"},
    {"FleetJob.header[6]", "说明",                 "Message"},
    {"FleetJob.Label3",    "需要处理(&N)",         "Needs Attention(&N)"},
    {"FleetJob.Command1",  "停止(&S)",             "Stop(&S)"},
    {"FleetJob.Command2",  "打开日志(&O)",         "Open the Log(&O)"},
    {"FleetJob.Command3",  "关闭",                 "Close"},

    // The comparison of the programming with the radio or a file
    {"Compare.title",     "比较",       "Compare"},
    {"Compare.header[0]", "项目",       "Item"},
    {"Compare.header[1]", "编辑中",     "Editor"},
    {"Compare.header[2]", "对讲机",     "Radio"},
    {"Compare.header[3]", "文件",       "File"},
    {"Compare.same",      "没有不同之处。", "No differences."},
    {"Compare.Command1",  "写频(&W)",   "Write(&W)"},
    {"Compare.Command2",  "关闭",       "Close"},
    {"Compare.added",     "新增",       "added"},
    {"Compare.removed",   "删除",       "removed"},
    {"Compare.rxTone",    "接收亚音频", "RX QT/DQT"},
    {"Compare.txTone",    "发射亚音频", "TX QT/DQT"},
    {"Compare.byte",      "字节",       "Byte"},
    {"Compare.none",      "（无）",     "(none)"},

    // The channel sheet (printed or exported as PDF)
    {"Sheet.file", "文件", "File"},
    {"Sheet.date", "日期", "Date"},
    {"Sheet.nofile", "未保存为文件", "not saved to a file"},

    // Help Topics: the pages for people, then the manuals; the places a search found
    {"frmHelp.title",      "帮助主题",       "Help Topics"},
    {"frmHelp.Label1",     "页面(&G)",       "Pages(&G)"},
    {"frmHelp.List1[0]",   "第一次为对讲机编程", "Programming your first radio"},
    {"frmHelp.List1[1]",   "出错时怎么办",   "When it does not work"},
    {"frmHelp.List1[2]",   "各项设置的作用", "What each setting does"},
    {"frmHelp.List1[3]",   "窗口中的用语",   "Words of the window"},
    {"frmHelp.List1[4]",   "完整手册 qv540(1)", "The full manual, qv540(1)"},
    {"frmHelp.List1[5]",   "命令行手册 qv540-cli(1)", "The command-line manual, qv540-cli(1)"},
    {"frmHelp.List1[6]",   "文件格式 qv540-formats(5)", "The file formats, qv540-formats(5)"},
    {"frmHelp.Label2",     "搜索(&R)",       "Search(&R)"},
    {"frmHelp.Label3",     "找到的位置(&L)", "Places Found(&L)"},
    {"frmHelp.none",       "没有找到。",     "Not found."},
    {"frmHelp.cmdBack",    "后退",           "Back"},
    {"frmHelp.cmdForward", "前进",           "Forward"},
    {"frmHelp.cmdClose",   "关闭",           "Close"},
    // About (the window title stays "Help")
    {"frmAbout.lblTitle",       "QV-540 对讲机编程软件", "QV-540 Radio Software "},
    {"frmAbout.lblVersion",     "简体中文版 V1.20",     "English version V1.20"},
    {"frmAbout.Label2",         "发布：2016.12",        "Issue：2016.12"},
    {"frmAbout.lblDescription", "",                     ""},
    {"frmAbout.cmdOK",          "确定",                 "OK"},
};
// clang-format on

} // namespace

// Every key of the table in row order, one per row, so a key written on two rows would appear
// twice here. The list is built anew on each call.
QStringList captionKeys()
{
    QStringList keys;
    // Keys are Latin-1 literals, converted here to QString.
    for (const Caption &c : captions)
        keys << QString::fromLatin1(c.key);
    return keys;
}

// Whether any row has exactly this key. captionText gives an empty QString for an unknown key,
// which a caller cannot tell from a row whose text is empty; this answers the question directly.
bool hasCaption(QStringView key)
{
    // A linear scan with no index or sorting: one comparison per row until the first match, or all
    // rows when the key is absent.
    return std::any_of(std::begin(captions), std::end(captions),
                       [key](const Caption &c) { return key == QLatin1StringView(c.key); });
}

// The caption of key in a language. For example, key "mnuFile" gives "File(&F)" in English,
// "文件(&F)" in Simplified, and toTraditional applied to "文件(&F)" in Traditional. An unknown key
// gives an empty QString in every language.
QString captionText(QStringView key, LanguageMode mode)
{
    // Rows are scanned in table order and the first with the key decides, so a later row with the
    // same key would never be reached.
    for (const Caption &c : captions) {
        // An exact comparison, case included: "mnufile" does not find "mnuFile", and
        // "Form5.Combo4[0]" does not find "Combo4[0]".
        if (key != QLatin1StringView(c.key))
            continue;
        // English returns its own column as written, with no conversion.
        if (mode == Language::English)
            return QString::fromUtf8(c.english);
        // Every mode other than English reaches here. Traditional converts the Simplified text,
        // and any other value, Simplified included, gets the Simplified text unchanged.
        const QString simplified = QString::fromUtf8(c.simplified);
        // The conversion runs on every call and its result is not kept. Retranslating a window
        // converts each of its captions again.
        return mode == Language::Traditional ? toTraditional(simplified) : simplified;
    }
    // No row had the key. A caller that must tell this from an empty caption asks hasCaption.
    return {};
}
