/*
 * Turns the settings manual page into short tooltip texts keyed by control. entriesOf walks the
 * roff line by line: a control comment starts an entry, the line after its first .TP is taken as
 * the term and dropped, and the lines after it are gathered until a line that ends the summary.
 * Those lines are then rendered through ManualPage::fromRoff and stripped of markup. entries
 * builds one table per language on first use, and the Traditional table is the Simplified texts
 * converted. of looks a key up in that table, first exactly, then against keys ending in "*".
 */
#include "help/settinghelp.h"

#include "help/manualpage.h"
#include "i18n/totraditional.h"

#include <QRegularExpression>

namespace {

// Both Chinese modes read the Simplified page; Traditional differs only by conversion afterwards.
bool isChinese(LanguageMode mode)
{
    return mode == Language::Simplified || mode == Language::Traditional;
}

// Roff text lines as the help window shows them, without markup: what a tooltip shows.
QString plainText(const QStringList &roffLines)
{
    // fromRoff's text begins with a contents list closed by "</ul>", and the part after it is the
    // body. An entry holds no .SH, so the list is "<ul></ul>" and everything after it is the
    // entry's text.
    QString html = ManualPage::fromRoff(roffLines.join(u'\n')).text.section(QStringLiteral("</ul>"), 1);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    html.remove(tag);
    // "&amp;" is replaced last, so a roff "&lt;" escaped to "&amp;lt;" comes out as "&lt;" and not
    // as "<".
    return html.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
        .trimmed();
}

// A line that ends the first lines of an entry: a line break, the next entry or section.
bool endsSummary(const QString &line)
{
    static const QRegularExpression request(QStringLiteral("^\\.(br|TP|PP|P|LP|SH|SS|RS)\\b"));
    return request.match(line).hasMatch() || line.startsWith(QStringLiteral(".\\\" control:"));
}

// The explanations of a language, read from the program's page once.
const QHash<QString, QString> &entries(LanguageMode mode)
{
    static const QHash<QString, QString> english = SettingHelp::entriesOf(SettingHelp::roffOf(Language::English));
    static const QHash<QString, QString> chinese = SettingHelp::entriesOf(SettingHelp::roffOf(Language::Simplified));
    // Built from `chinese`, a static initialized on an earlier line of the same call, so it is
    // ready here.
    static const QHash<QString, QString> traditional = [] {
        QHash<QString, QString> converted;
        for (auto it = chinese.cbegin(); it != chinese.cend(); ++it)
            converted.insert(it.key(), toTraditional(it.value()));
        return converted;
    }();
    if (mode == Language::Traditional)
        return traditional;
    return isChinese(mode) ? chinese : english;
}

} // namespace

namespace SettingHelp {

QHash<QString, QString> entriesOf(const QString &roff)
{
    QHash<QString, QString> found;
    QStringList keys;
    QStringList summary;
    bool termAwaited = false; // the line after .TP names the entry and is no part of its text
    // Every key of one control comment gets the same text. QHash::insert replaces, so a key named
    // again later takes the later entry's text.
    auto finish = [&] {
        if (!keys.isEmpty() && !summary.isEmpty())
            for (const QString &key : std::as_const(keys))
                found.insert(key, plainText(summary));
        keys.clear();
        summary.clear();
    };
    static const QRegularExpression control(QStringLiteral("^\\.\\\\\" control: (.*)$"));
    for (const QString &line : roff.split(u'\n')) {
        if (const QRegularExpressionMatch match = control.match(line); match.hasMatch()) {
            finish();
            keys = match.captured(1).split(u' ', Qt::SkipEmptyParts);
            continue;
        }
        // Lines before the first control comment, and those after an entry ended, are skipped
        // until the next control comment.
        if (keys.isEmpty())
            continue;
        // Only a .TP before any summary line opens the term. A .TP after the text has begun
        // reaches endsSummary and ends the entry.
        if (line.startsWith(QStringLiteral(".TP")) && summary.isEmpty() && !termAwaited) {
            termAwaited = true;
        } else if (termAwaited) {
            termAwaited = false;
        } else if (endsSummary(line)) {
            finish();
        } else {
            summary << line;
        }
    }
    // The last entry has no following line to end it.
    finish();
    return found;
}

QString roffOf(LanguageMode mode)
{
    return ManualPage::roffOf(QStringLiteral("qv540-settings.7"), mode);
}

QString of(const QString &key, LanguageMode mode)
{
    const QHash<QString, QString> &explained = entries(mode);
    if (const auto it = explained.constFind(key); it != explained.cend())
        return it.value();
    // QHash order is unspecified, so when two "*" keys both match, which one answers is not fixed.
    // For example, a key "Form5.*" answers "Form5.Check3".
    for (auto it = explained.cbegin(); it != explained.cend(); ++it)
        if (it.key().endsWith(u'*') && key.startsWith(QStringView(it.key()).chopped(1)))
            return it.value();
    return {};
}

} // namespace SettingHelp
