#include "help/manualpage.h"

#include "i18n/totraditional.h"

#include <QFile>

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
    explicit Converter(QStringList &unknown) : m_unknown(unknown) {}

    void take(const QString &line);
    QString finish();

private:
    enum class Block { None, Paragraph, Term, Definition };

    void request(const QString &name, const QStringList &arguments);
    void heading(int level, const QString &html);
    void text(const QString &html);
    void endParagraph();
    void endList();
    QString inlineText(QStringView roff, QChar font = u'R');
    QString alternating(const QStringList &arguments, QChar first, QChar second);

    QStringList &m_unknown;
    QString m_body;
    QStringList m_contents;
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
    } else if (name == u"ad") {
        // adjustment: the help window lays its text out itself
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
        m_unknown << u'.' + name;
    }
}

void Converter::heading(int level, const QString &html)
{
    endList();
    QString anchor;
    if (level == 2) {
        anchor = QStringLiteral("<a name=\"section%1\"></a>").arg(m_contents.size() + 1);
        m_contents << QStringLiteral("<li><a href=\"#section%1\">%2</a></li>").arg(m_contents.size() + 1).arg(html);
    }
    m_body += QStringLiteral("<h%1>%2%3</h%1>").arg(level).arg(anchor, html);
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
        } else if (escape == u'f' && i + 1 < roff.size() && QStringLiteral("BIRP").contains(roff[i + 1])) {
            close(font);
            font = roff[++i] == u'P' ? QChar(u'R') : roff[i];
            open(font);
        } else {
            m_unknown << u'\\' + roff.mid(i, escape == u'(' ? 3 : 1).toString();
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

QString Converter::finish()
{
    endList();
    if (m_preformatted)
        m_body += QStringLiteral("</pre>");
    return QStringLiteral("<ul>") + m_contents.join(QString()) + QStringLiteral("</ul>") + m_body;
}

} // namespace

namespace ManualPage {

Html fromRoff(const QString &roff)
{
    Html html;
    Converter converter(html.unknown);
    for (const QString &line : roff.split(u'\n'))
        converter.take(line);
    html.text = converter.finish();
    return html;
}

QString roffOf(LanguageMode mode)
{
    const bool chinese = mode == Language::Simplified || mode == Language::Traditional;
    QFile page(chinese ? QStringLiteral(":/manual/qv540.zh_CN.1") : QStringLiteral(":/manual/qv540.1"));
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

QString htmlOf(LanguageMode mode)
{
    const QString html = fromRoff(roffOf(mode)).text;
    return mode == Language::Traditional ? toTraditional(html) : html;
}

} // namespace ManualPage
