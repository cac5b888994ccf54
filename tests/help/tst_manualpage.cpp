// The manual pages as Help shows them: the roff of the installed manual pages turned into HTML,
// with links between them; the English and Simplified Chinese pages kept in step with each other
// and with the window's menus and messages.

#include "help/manualpage.h"
#include "help/settinghelp.h"
#include "i18n/captions.h"
#include "i18n/controlnames.h"
#include "i18n/totraditional.h"
#include "wording/sessionwording.h"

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

// The text HTML shows, a line a block, its tags left out.
QString shownText(QString html)
{
    html.replace(QRegularExpression("<(/dt|/dd|/p|br|/h2|/h3)>"), "\n").remove(QRegularExpression("<[^>]*>"));
    return html.replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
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
        QTest::newRow("indented paragraphs") << ".ad l\n.TP\n.B a\nOne.\n.IP\nTwo.\n.IP \\(bu\nThree."
            << "<dl><dt><b>a</b></dt><dd>One.</dd><dd>Two.</dd><dt>•</dt><dd>Three.</dd></dl>" << QStringList();
        QTest::newRow("characters named in brackets") << "\\[lq]\\[u2026]\\[rq]"
            << "<p>“…”</p>" << QStringList();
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
        const ManualPage::Html page = ManualPage::fromRoff(".SH ONE\na\n.SS Sub\nb\n.SH TWO\nc");
        QVERIFY(page.text.startsWith(
            "<ul><li><a href=\"#section1\">ONE</a></li><li><a href=\"#section2\">TWO</a></li></ul>"));
        QVERIFY(page.text.contains("<h2><a name=\"section2\"></a>TWO</h2>"));
        QCOMPARE(
            page.sections,
            QStringList({"<h2><a name=\"section1\"></a>ONE</h2><p>a</p><h3><a name=\"section1.1\"></a>Sub</h3><p>b</p>",
                         "<h2><a name=\"section2\"></a>TWO</h2><p>c</p>"}));
        QCOMPARE(page.headings.size(), 3);
        QCOMPARE(page.headings[1].anchor, QString("section1.1"));
        QCOMPARE(page.headings[1].text, QString("Sub"));
    }

    // Every page the program carries, in both languages, converts whole.
    void pagesConvertWhole_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("language");
        for (const QString &page : ManualPage::pages())
            for (const LanguageMode mode : {Language::English, Language::Simplified})
                QTest::addRow("%s %d", qPrintable(page), mode) << page << int(mode);
    }
    void pagesConvertWhole()
    {
        QFETCH(QString, page);
        QFETCH(int, language);
        const QString roff = ManualPage::roffOf(page, language);
        QVERIFY(roff.startsWith(".TH "));
        const QStringList unknown = ManualPage::fromRoff(roff).unknown;
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u' ')));
        QCOMPARE(ManualPage::roffOf(page, Language::Traditional), ManualPage::roffOf(page, Language::Simplified));
    }

    // The window's manual and the guide have the same shape in both languages, request for
    // request, so that one is not extended without the other.
    void pagesInStep_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("window") << "qv540.1";
        QTest::newRow("guide") << "qv540-guide.7";
        QTest::newRow("settings") << "qv540-settings.7";
        QTest::newRow("command-line tool") << "qv540-cli.1";
        QTest::newRow("file formats") << "qv540-formats.5";
    }
    void pagesInStep()
    {
        QFETCH(QString, page);
        const QString chinese = ManualPage::roffOf(page, Language::Simplified);
        QVERIFY(chinese.contains(QStringLiteral("对讲机")));
        QCOMPARE(structureOf(chinese), structureOf(ManualPage::roffOf(page, Language::English)));
    }

    // References to the carried pages and to sections, of the page or of another, are links;
    // headings and pages the program does not carry are not.
    void links_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("target");  // the page linked to
        QTest::addColumn<QString>("heading"); // the section linked to; none: the page
        QTest::addColumn<QString>("text");    // what the link shows
        // clang-format off
        QTest::newRow("page") << "qv540-guide.7" << int(Language::English) << "qv540-settings.7" << "" << "<b>qv540-settings</b>(7)";
        QTest::newRow("page, Chinese") << "qv540-guide.7" << int(Language::Simplified) << "qv540-settings.7" << "" << "<b>qv540-settings</b>(7)";
        QTest::newRow("own section") << "qv540-guide.7" << int(Language::English) << "qv540-guide.7" << "WHEN IT DOES NOT WORK" << "WHEN IT DOES NOT WORK";
        QTest::newRow("own section, Chinese") << "qv540-guide.7" << int(Language::Simplified) << "qv540-guide.7" << "出错时怎么办" << "“出错时怎么办”";
        QTest::newRow("own subsection, Chinese") << "qv540-guide.7" << int(Language::Simplified) << "qv540-guide.7" << "写频线与权限" << "“写频线与权限”";
        QTest::newRow("other page's section") << "qv540-guide.7" << int(Language::English) << "qv540.1" << "SERIAL PORTS" << "SERIAL PORTS";
        QTest::newRow("other page's section, Chinese") << "qv540-guide.7" << int(Language::Simplified) << "qv540.1" << "串口" << "“串口”";
        QTest::newRow("window's manual") << "qv540.1" << int(Language::English) << "qv540.1" << "COMPARING" << "COMPARING";
        // clang-format on
    }
    void links()
    {
        QFETCH(QString, page);
        QFETCH(int, language);
        QFETCH(QString, target);
        QFETCH(QString, heading);
        QFETCH(QString, text);
        QString href = target == page ? QString() : target;
        if (!heading.isEmpty()) {
            const QList<ManualPage::Heading> headings =
                ManualPage::fromRoff(ManualPage::roffOf(target, language)).headings;
            const auto found = std::find_if(headings.cbegin(), headings.cend(),
                                            [&](const ManualPage::Heading &each) { return each.text == heading; });
            QVERIFY(found != headings.cend());
            href += u'#' + found->anchor;
        }
        const QString html = ManualPage::htmlOf(page, language);
        QVERIFY2(html.contains(QString("<a href=\"%1\">%2</a>").arg(href, text)), qPrintable(href));
        QVERIFY(!html.contains(QRegularExpression("<h[23]><a name=\"[^\"]*\"></a>[^<]*<a href")));
        if (page == "qv540-guide.7")
            QVERIFY(html.contains(QRegularExpression("[^>]<b>qv540-radio-sim</b>\\(1\\)")));
    }

    // Each failure a message box tells has its entry in "When it does not work", which F1 on
    // the box shows: found by the message's words in each language, each at a place of its own.
    void failureEntries()
    {
        const Message failures[] = {
            SessionWording::CommunicationError,
            SessionWording::PortLost,
            SessionWording::SeveralAnswered,
            SessionWording::PortNotOpen,
            SessionWording::PortMissing,
            SessionWording::PortUnavailable,
            SessionWording::PortReplaced,
            SessionWording::PortAmbiguous,
            Messages::WrongFileType,
            Messages::FileTooShort,
            Messages::CannotOpen,
            Messages::NotRegularFile,
            Messages::CannotSave,
            Messages::BeyondRange,
        };
        const int section = ManualPage::sectionOf("qv540-guide.7", "WHEN IT DOES NOT WORK");
        QVERIFY(section > 0);
        for (const LanguageMode mode : {Language::English, Language::Simplified}) {
            const QString text = shownText(ManualPage::htmlOf("qv540-guide.7", mode, section));
            QList<qsizetype> places;
            for (const Message &failure : failures) {
                const QRegularExpressionMatch entry = ManualPage::entryOf(failure.text(mode)).match(text);
                QVERIFY2(entry.hasMatch(), qPrintable(failure.text(mode)));
                QVERIFY2(!places.contains(entry.capturedStart()), qPrintable(failure.text(mode)));
                places << entry.capturedStart();
            }
        }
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
