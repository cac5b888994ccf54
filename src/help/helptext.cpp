/*
 * A read-only text edit that behaves like a link browser. Tab moves from link to link by selecting
 * each one. Enter on a selected link, or a left click that does not drag, emits anchorClicked. The
 * link spans are found again from the document on every Tab, so they follow whatever HTML was last
 * set.
 */
#include "help/helptext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <utility>
#include <vector>

namespace {

// The links of a document, in order: where each begins and ends (its fragments run together).
std::vector<std::pair<int, int>> linksOf(const QTextDocument &document)
{
    std::vector<std::pair<int, int>> links;
    QString lastHref;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            const int end = fragment.position() + fragment.length();
            // A fragment with the same href that begins exactly where the current link ends
            // extends that link. Without this, a link split by a format change would count as two.
            // An unlinked fragment between them ends the link.
            if (href.isEmpty())
                lastHref.clear();
            else if (href == lastHref && !links.empty() && links.back().second == fragment.position())
                links.back().second = end;
            else
                links.emplace_back(fragment.position(), end);
            lastHref = href;
        }
    return links;
}

} // namespace

HelpText::HelpText(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
}

bool HelpText::focusNextPrevChild(bool next)
{
    const QTextCursor cursor = textCursor();
    // Forward starts at the selection's end and skips a link starting at the selection's start.
    // Back takes the last link ending at or before the selection's start. Example with links 10–15
    // and 20–25: selecting 10–15, Tab picks 20–25; selecting 20–25, Shift+Tab picks 10–15.
    const int from = next ? cursor.selectionEnd() : cursor.selectionStart();
    const auto links = linksOf(*document());
    const std::pair<int, int> *found = nullptr;
    for (const auto &link : links)
        if (next ? link.first >= from && link.first != cursor.selectionStart() : link.second <= from) {
            found = &link;
            if (next)
                break;
        }
    // Past the last link, or before the first, focus moves on to the next control as usual.
    if (!found)
        return QTextEdit::focusNextPrevChild(next);
    QTextCursor link(document());
    link.setPosition(found->first);
    link.setPosition(found->second, QTextCursor::KeepAnchor);
    setTextCursor(link);
    ensureCursorVisible();
    return true;
}

// Enter on the link that Tab selected follows it, as a text browser does.
void HelpText::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A cursor's char format is that of the character before its position; after Tab's
        // selection, that is the link's last character.
        const QString anchor = textCursor().charFormat().anchorHref();
        if (textCursor().hasSelection() && !anchor.isEmpty()) {
            emit anchorClicked(QUrl(anchor));
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void HelpText::mousePressEvent(QMouseEvent *event)
{
    // Only a left press records a link; any other button clears it, so its release follows
    // nothing.
    m_pressedAnchor = event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
    m_pressedAt = event->position().toPoint();
    QTextEdit::mousePressEvent(event);
}

void HelpText::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class handles the release first. The link is then followed only if press and
    // release fall on the same link within the drag distance, so selecting text across a link does
    // not follow it.
    QTextEdit::mouseReleaseEvent(event);
    const QString anchor = anchorAt(event->position().toPoint());
    const bool dragged =
        (event->position().toPoint() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance();
    if (event->button() == Qt::LeftButton && !anchor.isEmpty() && anchor == m_pressedAnchor && !dragged)
        emit anchorClicked(QUrl(anchor));
    // Cleared so that a later release without a fresh press on a link cannot match.
    m_pressedAnchor.clear();
}
