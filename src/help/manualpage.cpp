#include "help/manualpage.h"

#include "i18n/totraditional.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The arguments of a request: separated by blanks; a double-quoted argument may hold blanks, and
// two double quotes within it stand for one.
QStringList argumentsOf(QStringView text)
{
    QStringList arguments;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == u' ')
            ++i;
        if (i == text.size())
            break;
        QString argument;
        if (text[i] == u'"') {
            for (++i; i < text.size(); ++i) {
                if (text[i] != u'"') {
                    argument += text[i];
                } else if (i + 1 < text.size() && text[i + 1] == u'"') {
                    argument += u'"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            while (i < text.size() && text[i] != u' ')
                argument += text[i++];
        }
        arguments << argument;
    }
    return arguments;
}

QString special(QStringView name)
{
    static const std::pair<const char16_t *, const char16_t *> names[] = {
        {u"->", u"→"}, {u"<-", u"←"}, {u"lq", u"“"}, {u"rq", u"”"}, {u"dq", u"\""},
        {u"aq", u"'"}, {u"em", u"—"}, {u"en", u"–"}, {u"bu", u"•"}, {u"co", u"©"},
    };
    for (const auto &[roff, text] : names)
        if (name == QStringView(roff))
            return QString::fromUtf16(text);
    return {};
}

// A character named in brackets after the escape at `at` ("\\[u2026]", "\\[lq]"); empty for any other.
QString bracketed(QStringView roff, qsizetype at)
{
    if (roff[at] != u'[')
        return {};
    const qsizetype end = roff.indexOf(u']', at);
    const QStringView name = end < 0 ? QStringView() : roff.mid(at + 1, end - at - 1);
    bool isCode = false;
    const uint code = name.startsWith(u'u') ? name.mid(1).toUInt(&isCode, 16) : 0;
    if (isCode && code > 0 && code <= 0xFFFF)
        return QString(QChar(char16_t(code)));
    return special(name);
}

QString htmlEscaped(QChar c)
{
    switch (c.unicode()) {
    case u'&': return QStringLiteral("&amp;");
    case u'<': return QStringLiteral("&lt;");
    case u'>': return QStringLiteral("&gt;");
    case u'"': return QStringLiteral("&quot;");
    default: return QString(c);
    }
}

// Chinese characters and punctuation, between which a line break is no blank.
bool isWide(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF) || u == u'“'
        || u == u'”' || u == u'‘' || u == u'’';
}

// The first or last character of HTML outside its tags.
QChar firstShown(QStringView html)
{
    for (qsizetype i = 0; i < html.size(); ++i) {
        if (html[i] == u'<')
            i = html.indexOf(u'>', i);
        else
            return html[i];
        if (i < 0)
            break;
    }
    return {};
}

QChar lastShown(QStringView html)
{
    for (qsizetype i = html.size() - 1; i >= 0; --i) {
        if (html[i] == u'>')
            i = html.lastIndexOf(u'<', i);
        else
            return html[i];
        if (i < 0)
            break;
    }
    return {};
}

class Converter
{
public:
    explicit Converter(ManualPage::Html &html) : m_html(html) {}

    void take(const QString &line);
    void finish();

private:
    enum class Block { None, Paragraph, Term, Definition };

    void request(const QString &name, const QStringList &arguments);
    void heading(int level, const QString &html);
    void text(const QString &html);
    void endParagraph();
    void endList();
    QString inlineText(QStringView roff, QChar font = u'R');
    QString alternating(const QStringList &arguments, QChar first, QChar second);

    ManualPage::Html &m_html;
    QString m_body;
    QStringList m_contents;
    QList<qsizetype> m_sectionStarts; // where each section begins in the body
    int m_subsections = 0;            // of the section being filled
    Block m_block = Block::None;
    bool m_inList = false;
    bool m_blockEmpty = true; // the block has no text yet
    bool m_preformatted = false;
    int m_headingAwaited = 0;    // .SH or .SS without a title: the next line is the title
    QChar m_nextLineFont = u'R'; // .B or .I without arguments: the next line in that font
};

void Converter::take(const QString &line)
{
    if (line.startsWith(u'.') || line.startsWith(u'\'')) {
        const QStringView rest = QStringView(line).mid(1).trimmed();
        if (rest.isEmpty() || rest.startsWith(u"\\\""))
            return; // an empty request or a comment
        const qsizetype blank = rest.indexOf(u' ');
        const QString name = rest.left(blank).toString();
        request(name, blank < 0 ? QStringList() : argumentsOf(rest.mid(blank + 1)));
        return;
    }
    if (m_preformatted) {
        m_body += inlineText(line) + u'\n';
        return;
    }
    const QChar font = std::exchange(m_nextLineFont, u'R');
    if (m_headingAwaited > 0)
        heading(std::exchange(m_headingAwaited, 0), inlineText(line, font));
    else
        text(inlineText(line, font));
}

void Converter::request(const QString &name, const QStringList &arguments)
{
    const QString joined = arguments.join(u' ');
    if (name == u"TH" || name == u"ad") {
        // the page's header and its adjustment: the help window has a title and fills lines of
        // its own
    } else if (name == u"SH" || name == u"SS") {
        const int level = name == u"SH" ? 2 : 3;
        if (arguments.isEmpty())
            m_headingAwaited = level;
        else
            heading(level, inlineText(joined));
    } else if (name == u"PP" || name == u"P" || name == u"LP") {
        endList();
    } else if (name == u"TP") {
        endParagraph();
        if (!m_inList)
            m_body += QStringLiteral("<dl>");
        m_inList = true;
        m_body += QStringLiteral("<dt>");
        m_block = Block::Term;
    } else if (name == u"IP") {
        // An indented paragraph: a further one of the item above, or an item of its own with a tag.
        endParagraph();
        if (!m_inList)
            m_body += QStringLiteral("<dl>");
        m_inList = true;
        if (!arguments.isEmpty())
            m_body += QStringLiteral("<dt>") + inlineText(arguments.first()) + QStringLiteral("</dt>");
        m_body += QStringLiteral("<dd>");
        m_block = Block::Definition;
        m_blockEmpty = true;
    } else if (name == u"ad") {
        // the adjustment of terminal lines: HTML runs ragged-right anyway
    } else if (name == u"br") {
        m_body += QStringLiteral("<br>");
    } else if (name == u"RS") {
        endParagraph();
        m_body += QStringLiteral("<blockquote>");
    } else if (name == u"RE") {
        endParagraph();
        m_body += QStringLiteral("</blockquote>");
    } else if (name == u"nf" || name == u"EX") {
        endParagraph();
        m_body += QStringLiteral("<pre>");
        m_preformatted = true;
    } else if (name == u"fi" || name == u"EE") {
        m_body += QStringLiteral("</pre>");
        m_preformatted = false;
    } else if ((name == u"B" || name == u"I") && arguments.isEmpty()) {
        m_nextLineFont = name[0];
    } else if (name == u"B" || name == u"I") {
        text(inlineText(joined, name[0]));
    } else if (name.size() == 2 && QStringLiteral("BIR").contains(name[0]) && QStringLiteral("BIR").contains(name[1])
               && name[0] != name[1]) {
        text(alternating(arguments, name[0], name[1]));
    } else {
        m_html.unknown << u'.' + name;
    }
}

// Sections and subsections carry anchors, which the contents list and references lead to.
void Converter::heading(int level, const QString &html)
{
    endList();
    QString anchor;
    if (level == 2) {
        m_sectionStarts << m_body.size();
        m_subsections = 0;
        anchor = QStringLiteral("section%1").arg(m_sectionStarts.size());
        m_contents << QStringLiteral("<li><a href=\"#%1\">%2</a></li>").arg(anchor, html);
    } else {
        anchor = QStringLiteral("section%1.%2").arg(m_sectionStarts.size()).arg(++m_subsections);
    }
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    m_html.headings.append({anchor, QString(html).remove(tag)});
    m_body += QStringLiteral("<h%1><a name=\"%2\"></a>%3</h%1>").arg(level).arg(anchor, html);
}

// Text goes into the block being filled: the term of a .TP, whose one line makes it, or a
// paragraph, opened by its first line.
void Converter::text(const QString &html)
{
    switch (m_block) {
    case Block::Term:
        m_body += html + QStringLiteral("</dt><dd>");
        m_block = Block::Definition;
        m_blockEmpty = true;
        return;
    case Block::None:
        m_body += QStringLiteral("<p>");
        m_block = Block::Paragraph;
        break;
    case Block::Paragraph:
    case Block::Definition:
        // A line break in roff is a blank, but Chinese text runs on without one.
        if (!m_blockEmpty && !(isWide(lastShown(m_body)) && isWide(firstShown(html))))
            m_body += u' ';
        break;
    }
    m_body += html;
    m_blockEmpty = false;
}

void Converter::endParagraph()
{
    switch (m_block) {
    case Block::Paragraph: m_body += QStringLiteral("</p>"); break;
    case Block::Term: m_body += QStringLiteral("</dt>"); break;
    case Block::Definition: m_body += QStringLiteral("</dd>"); break;
    case Block::None: break;
    }
    m_block = Block::None;
}

void Converter::endList()
{
    endParagraph();
    if (m_inList)
        m_body += QStringLiteral("</dl>");
    m_inList = false;
}

// A text line's characters and escapes, in `font` (R, B or I) until a \f escape changes it.
QString Converter::inlineText(QStringView roff, QChar font)
{
    QString html;
    auto open = [&html](QChar f) {
        if (f != u'R')
            html += f == u'B' ? QStringLiteral("<b>") : QStringLiteral("<i>");
    };
    auto close = [&html](QChar f) {
        if (f != u'R')
            html += f == u'B' ? QStringLiteral("</b>") : QStringLiteral("</i>");
    };
    open(font);
    for (qsizetype i = 0; i < roff.size(); ++i) {
        if (roff[i] != u'\\' || i + 1 == roff.size()) {
            html += htmlEscaped(roff[i]);
            continue;
        }
        const QChar escape = roff[++i];
        if (escape == u'-') {
            html += u'-';
        } else if (escape == u'e') {
            html += u'\\';
        } else if (escape == u'&') {
        } else if (escape == u' ') {
            html += u' ';
        } else if (escape == u'(' && i + 2 < roff.size() && !special(roff.mid(i + 1, 2)).isEmpty()) {
            html += htmlEscaped(special(roff.mid(i + 1, 2))[0]);
            i += 2;
        } else if (const QString named = bracketed(roff, i); !named.isEmpty()) {
            html += htmlEscaped(named[0]);
            i = roff.indexOf(u']', i);
        } else if (escape == u'f' && i + 1 < roff.size() && QStringLiteral("BIRP").contains(roff[i + 1])) {
            close(font);
            font = roff[++i] == u'P' ? QChar(u'R') : roff[i];
            open(font);
        } else {
            m_html.unknown << u'\\' + roff.mid(i, escape == u'(' ? 3 : 1).toString();
            html += htmlEscaped(escape);
        }
    }
    close(font);
    return html;
}

// .BR, .IR, .RB and the like: the arguments in two fonts by turns, without a space between.
QString Converter::alternating(const QStringList &arguments, QChar first, QChar second)
{
    QString html;
    for (qsizetype i = 0; i < arguments.size(); ++i)
        html += inlineText(arguments[i], i % 2 == 0 ? first : second);
    return html;
}

void Converter::finish()
{
    endList();
    if (m_preformatted)
        m_body += QStringLiteral("</pre>");
    m_html.text = QStringLiteral("<ul>") + m_contents.join(QString()) + QStringLiteral("</ul>") + m_body;
    m_sectionStarts << m_body.size();
    for (qsizetype i = 0; i + 1 < m_sectionStarts.size(); ++i)
        m_html.sections << m_body.mid(m_sectionStarts[i], m_sectionStarts[i + 1] - m_sectionStarts[i]);
}

// Whether the place `at` of html lies between an opening and its closing (an element, a tag).
bool within(const QString &html, qsizetype at, QLatin1StringView open, QLatin1StringView close)
{
    return html.lastIndexOf(open, at) > html.lastIndexOf(close, at);
}

// Where a reference must not be linked: in a tag, a heading, a link, an example, bold or italic
// text (names of options and values, never references to sections).
bool maySeeLink(const QString &html, qsizetype at)
{
    static const std::pair<QLatin1StringView, QLatin1StringView> elements[] = {
        {QLatin1StringView("<"), QLatin1StringView(">")},
        {QLatin1StringView("<h2>"), QLatin1StringView("</h2>")},
        {QLatin1StringView("<h3>"), QLatin1StringView("</h3>")},
        {QLatin1StringView("<a "), QLatin1StringView("</a>")},
        {QLatin1StringView("<pre>"), QLatin1StringView("</pre>")},
        {QLatin1StringView("<b>"), QLatin1StringView("</b>")},
        {QLatin1StringView("<i>"), QLatin1StringView("</i>")},
    };
    return std::none_of(std::begin(elements), std::end(elements),
                        [&](const auto &element) { return within(html, at - 1, element.first, element.second); });
}

// Every match of pattern that may be a link becomes one to target.
QString linkEach(const QString &html, const QRegularExpression &pattern, const QString &target,
                 bool (*accepted)(const QString &, qsizetype))
{
    QString linked;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(html)) {
        if (!accepted(html, match.capturedStart()))
            continue;
        linked += html.mid(done, match.capturedStart() - done);
        linked += QStringLiteral("<a href=\"%1\">%2</a>").arg(target, match.captured());
        done = match.capturedEnd();
    }
    return linked + html.mid(done);
}

QString chineseName(const QString &page)
{
    return page.left(page.lastIndexOf(u'.')) + QStringLiteral(".zh_CN") + page.mid(page.lastIndexOf(u'.'));
}

bool isChinese(LanguageMode mode)
{
    return mode == Language::Simplified || mode == Language::Traditional;
}

// A page converted, once: the resources do not change while the program runs.
const ManualPage::Html &converted(const QString &page, bool chinese)
{
    static QHash<QString, ManualPage::Html> pages;
    const QString key = chinese ? chineseName(page) : page;
    auto found = pages.constFind(key);
    if (found == pages.cend())
        found = pages.insert(
            key, ManualPage::fromRoff(ManualPage::roffOf(page, chinese ? Language::Simplified : Language::English)));
    return *found;
}

// A heading's text as the references to it are written: in capitals as words of their own, or
// quoted before 一节 ("section") or after "section".
QList<QRegularExpression> referencesTo(const QString &heading)
{
    QString words = QRegularExpression::escape(heading);
    words.replace(QStringLiteral("\\ "), QStringLiteral("\\s+"));
    QList<QRegularExpression> patterns {
        QRegularExpression(QStringLiteral("“%1”(?=一节)|(?<=section )“%1”").arg(words))};
    if (heading.size() > 2 && heading == heading.toUpper()
        && heading.contains(QRegularExpression(QStringLiteral("[A-Z]"))))
        patterns << QRegularExpression(QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(words));
    return patterns;
}

// A reference to a page as the pages write it: "qv540-cli(1)", the name bold or not.
QRegularExpression pageReference(const QString &page)
{
    const QString name = QRegularExpression::escape(page.section(u'.', 0, 0));
    return QRegularExpression(
        QStringLiteral("(?:<b>)?(?<![\\w-])%1(?:</b>)?\\(%2\\)").arg(name, page.section(u'.', 1)));
}

// References to the carried pages and to their sections made links: a section of this page
// first, else of the first page that has one of that name.
QString linked(QString html, const QString &page, bool chinese)
{
    const QStringList carried = ManualPage::pages();
    for (const QString &other : carried)
        html = linkEach(html, pageReference(other), other, maySeeLink);
    QStringList order {page};
    for (const QString &other : carried)
        if (other != page)
            order << other;
    for (const QString &target : std::as_const(order))
        for (const ManualPage::Heading &heading : converted(target, chinese).headings)
            for (const QRegularExpression &pattern : referencesTo(heading.text))
                html =
                    linkEach(html, pattern, (target == page ? QString() : target) + u'#' + heading.anchor, maySeeLink);
    return html;
}

} // namespace

namespace ManualPage {

Html fromRoff(const QString &roff)
{
    Html html;
    Converter converter(html);
    for (const QString &line : roff.split(u'\n'))
        converter.take(line);
    converter.finish();
    return html;
}

QStringList pages()
{
    return {QStringLiteral("qv540.1"), QStringLiteral("qv540-cli.1"), QStringLiteral("qv540-formats.5"),
            QStringLiteral("qv540-guide.7"), QStringLiteral("qv540-settings.7")};
}

QString roffOf(const QString &page, LanguageMode mode)
{
    if (!pages().contains(page))
        return {};
    QFile file(QStringLiteral(":/manual/") + (isChinese(mode) ? chineseName(page) : page));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString htmlOf(const QString &page, LanguageMode mode, int section)
{
    const Html &whole = converted(page, isChinese(mode));
    const QString html = linked(section == 0 ? whole.text : whole.sections.value(section - 1), page, isChinese(mode));
    return mode == Language::Traditional ? toTraditional(html) : html;
}

int sectionOf(const QString &page, const QString &heading)
{
    int section = 0;
    for (const Heading &each : converted(page, false).headings) {
        if (each.anchor.contains(u'.'))
            continue; // a subsection
        ++section;
        if (each.text == heading)
            return section;
    }
    return 0;
}

// A message stands in its entry as its first sentence, the placeholders of what it
// names (a port, a file) standing for any text, those at its end left out, line breaks as any
// blank. The rest of a message is advice, which the entry gives in its own words.
QRegularExpression entryOf(const QString &wording)
{
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!?](?=\\s)|[。！？]"));
    static const QRegularExpression trailingPlaceholder(QStringLiteral("(\\s*%\\d)+\\s*$"));
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    const QRegularExpressionMatch end = sentenceEnd.match(wording);
    QString sentence = end.hasMatch() ? wording.left(end.capturedEnd()) : wording;
    sentence = sentence.remove(trailingPlaceholder).trimmed();
    QStringList parts;
    for (const QString &part : sentence.split(placeholder))
        parts << QRegularExpression::escape(part).replace(QStringLiteral("\\ "), QStringLiteral("\\s+"));
    return QRegularExpression(parts.join(QStringLiteral(".+?")));
}

} // namespace ManualPage
