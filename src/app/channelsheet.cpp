/*
 * Builds the channel sheet as HTML and turns it into a printable document or a PDF file. html()
 * lays out the title and facts, then a bordered grid with a two-digit channel number before each
 * row's cells, then the settings, the keys and the texts side by side in a two-column table. Every
 * caption, heading and value is HTML-escaped before it is inserted. document() wraps that HTML in
 * a QTextDocument with a 9-point font, and writePdf renders such a document in memory and hands
 * the bytes to WholeFile::write.
 */
#include "app/channelsheet.h"

#include "storage/wholefile.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString rowsTable(const QList<ChannelSheet::Row> &rows)
{
    QString html = QStringLiteral("<table cellspacing=0 cellpadding=2>");
    for (const auto &[caption, value] : rows)
        html += QStringLiteral("<tr><td>%1</td><td><b>%2</b></td></tr>").arg(escaped(caption), escaped(value));
    return html + QStringLiteral("</table>");
}

} // namespace

QString ChannelSheet::html() const
{
    QString html = QStringLiteral("<h2>%1</h2>").arg(escaped(title)) + rowsTable(facts);
    html += QStringLiteral("<p></p><table border=1 cellspacing=0 cellpadding=3 width=100%><tr>");
    for (const QString &heading : header)
        html += QStringLiteral("<th>%1</th>").arg(escaped(heading));
    html += QStringLiteral("</tr>");
    for (int channel = 1; channel <= ChannelCount; ++channel) {
        // Channels run from 1 to ChannelCount and are padded to two digits, so channel 3 shows as
        // "03"; rows is indexed from 0, hence channel - 1.
        html += QStringLiteral("<tr><td align=center>%1</td>").arg(channel, 2, 10, QLatin1Char('0'));
        for (const QString &cell : rows.at(channel - 1))
            html += QStringLiteral("<td align=center>%1</td>").arg(escaped(cell));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table><table cellspacing=12><tr><td valign=top><h3>%1</h3>%2</td>")
                .arg(escaped(settingsTitle), rowsTable(settings));
    html += QStringLiteral("<td valign=top><h3>%1</h3>%2").arg(escaped(keysTitle), rowsTable(keys));
    html += QStringLiteral("<h3>%1</h3>").arg(escaped(textsTitle));
    for (const QString &text : texts)
        html += QStringLiteral("<p>%1</p>").arg(escaped(text));
    return html + QStringLiteral("</td></tr></table>");
}

QTextDocument *ChannelSheet::document() const
{
    auto *document = new QTextDocument;
    QFont font = document->defaultFont();
    // The two CJK families are tried first, and the document's own default family stays last in
    // the list.
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"), font.family()});
    font.setPointSizeF(9);
    document->setDefaultFont(font);
    document->setHtml(html());
    return document;
}

Written writePdf(QTextDocument &document, const QString &path)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        // The PDF title is the first line of the document's plain text, which in a sheet is its
        // heading.
        writer.setTitle(document.toPlainText().section(QLatin1Char('\n'), 0, 0));
        writer.setCreator(QStringLiteral("qv540"));
        document.print(&writer);
    }
    // Nothing reaches the path until the whole PDF has been built in memory.
    return WholeFile::write(path, pdf.data());
}
