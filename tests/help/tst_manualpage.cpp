// The window's manual as Help Topics shows it: the roff of the installed manual pages turned into
// HTML, the English and Simplified Chinese pages kept in step with each other and with the
// window's menus.

#include "help/manualpage.h"
#include "help/settinghelp.h"
#include "i18n/captions.h"
#include "i18n/controlnames.h"
#include "i18n/totraditional.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The requests that give a page its shape: sections, paragraphs, list items, indents, examples.
QStringList structureOf(const QString &roff)
{
    QStringList requests;
    static const QRegularExpression request(QStringLiteral("^\\.(SH|SS|TP|PP|RS|RE|nf|fi|br)\\b"),
                                            QRegularExpression::MultilineOption);
    for (const auto &match : request.globalMatch(roff))
        requests << match.captured(1);
    return requests;
}

// The control keys a page's entries name, in the page's order.
QStringList controlsOf(const QString &roff)
{
    QStringList keys;
    static const QRegularExpression comment(QStringLiteral("^\\.\\\\\" control: (.*)$"),
                                            QRegularExpression::MultilineOption);
    for (const auto &match : comment.globalMatch(roff))
        keys << match.captured(1).split(u' ');
    return keys;
}

// A page's words as a reader meets them: escapes of hyphens undone, lines joined.
QString wordsOf(const QString &roff)
{
    return QString(roff).replace(QStringLiteral("\\-"), QStringLiteral("-")).simplified();
}

} // namespace

class TestManualPage : public QObject
{
    Q_OBJECT

private slots:
    void conversion_data()
    {
        QTest::addColumn<QString>("roff");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("unknown");
        // clang-format off
        QTest::newRow("section and paragraph") << ".SH NAME\nqv540 \\- program\nthe radio"
            << "<h2><a name=\"section1\"></a>NAME</h2><p>qv540 - program the radio</p>" << QStringList();
        QTest::newRow("tagged paragraphs") << ".TP\n.B \\-\\-help\nShow it.\n.TP\n.BR \\-o \" FILE\"\nWrite.\n.PP\nAfter."
            << "<dl><dt><b>--help</b></dt><dd>Show it.</dd><dt><b>-o</b> FILE</dt><dd>Write.</dd></dl><p>After.</p>"
            << QStringList();
        QTest::newRow("alternating fonts") << ".BR qv540\\-cli (1),\n.IR FILE .DAT"
            << "<p><b>qv540-cli</b>(1), <i>FILE</i>.DAT</p>" << QStringList();
        QTest::newRow("inline fonts and specials") << "a \\fBbold\\fR \\(lqCOM1\\(rq \\(-> \\e \\&b"
            << "<p>a <b>bold</b> “COM1” → \\ b</p>" << QStringList();
        QTest::newRow("Chinese lines run on") << "信道从接收频率开始：\n在空行中\n\\fB输入\\fR\n.BR d23n ，\n保存为 D023N\n“设置”\n（Alt+S）"
            << "<p>信道从接收频率开始：在空行中<b>输入</b> <b>d23n</b>，保存为 D023N “设置”（Alt+S）</p>" << QStringList();
        QTest::newRow("header and adjustment left to the window") << ".TH QV540 1 \"December 2026\"\n.ad l\ntext"
            << "<p>text</p>" << QStringList();
        QTest::newRow("markup of the text is text") << "x <y> & \"z\""
            << "<p>x &lt;y&gt; &amp; &quot;z&quot;</p>" << QStringList();
        QTest::newRow("example kept as written") << ".RS\n.nf\n{\n  \"a\": 1\n}\n.fi\n.RE"
            << "<blockquote><pre>{\n  &quot;a&quot;: 1\n}\n</pre></blockquote>" << QStringList();
        QTest::newRow("unknown request and escape") << ".UR http://x\n\\*(Tm and \\(zz"
            << "<p>*(Tm and (zz</p>" << QStringList {".UR", "\\*", "\\(zz"};
        // clang-format on
    }
    void conversion()
    {
        QFETCH(QString, roff);
        QFETCH(QString, html);
        QFETCH(QStringList, unknown);
        const ManualPage::Html page = ManualPage::fromRoff(roff);
        QCOMPARE(page.text.section(QStringLiteral("</ul>"), 1), html);
        QCOMPARE(page.unknown, unknown);
    }

    void contentsLeadToTheSections()
    {
        const QString html = ManualPage::fromRoff(".SH ONE\na\n.SS Sub\nb\n.SH TWO\nc").text;
        QVERIFY(
            html.startsWith("<ul><li><a href=\"#section1\">ONE</a></li><li><a href=\"#section2\">TWO</a></li></ul>"));
        QVERIFY(html.contains("<h2><a name=\"section2\"></a>TWO</h2>"));
        QVERIFY(html.contains("<h3>Sub</h3>"));
    }

    // Both pages the program carries convert whole, and have the same shape request for request,
    // so that one is not extended without the other.
    void pagesInStep()
    {
        const QString english = ManualPage::roffOf(Language::English);
        const QString chinese = ManualPage::roffOf(Language::Simplified);
        QVERIFY(english.contains("\n.SH DESCRIPTION\n"));
        QVERIFY(chinese.contains(QStringLiteral("信道")));
        QCOMPARE(ManualPage::fromRoff(english).unknown, QStringList());
        QCOMPARE(ManualPage::fromRoff(chinese).unknown, QStringList());
        QCOMPARE(structureOf(chinese), structureOf(english));
        QCOMPARE(ManualPage::roffOf(Language::Traditional), chinese);
    }

    // The first lines of an entry, up to its line break, as plain text, for each control its comment
    // names; the line naming the entry is left out, Chinese lines run on.
    void settingEntries()
    {
        const QString roff = QStringLiteral(
            ".SH WINDOW\n.\\\" control: Combo9 Form5.Combo9\n.TP\n.B Squelch Grade\nThe \\fBsquelch\\fR level,\n"
            "0 to 9 \\(em \\(lq<Group>\\(rq.\n.br\nStored at 0x0134.\n.TP\n.B Unnamed\nNobody's.\n"
            ".\\\" control: Combo7\n.TP\n.B 提示音\n按键提示音：\n禁止或使能。\n.SH NEXT\nAfter.");
        const QHash<QString, QString> entries = SettingHelp::entriesOf(roff);
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.value("Combo9"), QStringLiteral("The squelch level, 0 to 9 — “<Group>”."));
        QCOMPARE(entries.value("Form5.Combo9"), entries.value("Combo9"));
        QCOMPARE(entries.value("Combo7"), QStringLiteral("按键提示音：禁止或使能。"));
    }

    // The settings pages convert whole and in step: the same shape, the same controls in the same
    // order, each with first lines to show; Traditional Chinese is the Simplified text converted,
    // and a key ending in * names every control whose name starts so.
    void settingsPagesInStep()
    {
        const QString english = SettingHelp::roffOf(Language::English);
        const QString chinese = SettingHelp::roffOf(Language::Simplified);
        QCOMPARE(ManualPage::fromRoff(english).unknown, QStringList());
        QCOMPARE(ManualPage::fromRoff(chinese).unknown, QStringList());
        QCOMPARE(structureOf(chinese), structureOf(english));
        const QStringList controls = controlsOf(english);
        QCOMPARE(controlsOf(chinese), controls);
        QVERIFY(controls.contains("Combo9"));
        for (const QString &key : controls)
            for (const LanguageMode mode : {Language::Simplified, Language::English}) {
                const QString text = SettingHelp::of(key, mode);
                QVERIFY2(!text.isEmpty() && !text.contains(u'\\') && !text.contains(u'\n'), qPrintable(key));
            }
        QCOMPARE(SettingHelp::of("Combo9", Language::Traditional),
                 toTraditional(SettingHelp::of("Combo9", Language::Simplified)));
        QCOMPARE(SettingHelp::of("FormCOM.OptionCOM_7", Language::English),
                 SettingHelp::of("FormCOM.OptionCOM_*", Language::English));
        QVERIFY(SettingHelp::of("FormCOM.Option", Language::English).isEmpty());
        QVERIFY(SettingHelp::of("Combo99", Language::English).isEmpty());
    }

    // Every entry of the window's menus is named in each page as the window shows it in that
    // language (without its mnemonic, its dots or the key a caption spells out).
    void pagesNameEveryMenuEntry()
    {
        const QString pages[] = {wordsOf(ManualPage::roffOf(Language::Simplified)),
                                 wordsOf(ManualPage::roffOf(Language::English))};
        for (const QString &key : captionKeys()) {
            if (!key.startsWith(QStringLiteral("mnu")))
                continue;
            for (const LanguageMode mode : {Language::Simplified, Language::English}) {
                QString entry = ControlNames::plainCaption(captionText(key, mode));
                entry = entry.remove(QStringLiteral("...")).section(QStringLiteral("  "), 0, 0).trimmed();
                QVERIFY2(pages[mode].contains(entry), qPrintable(key + u' ' + entry));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestManualPage)
#include "tst_manualpage.moc"
