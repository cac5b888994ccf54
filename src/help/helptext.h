#pragma once

#include <QTextEdit>
#include <QUrl>

// The text of the help: read-only, with a keyboard caret and links reached by Tab and followed by
// Enter or a click. A text edit rather than a text browser: Qt 6.4 presents a QTextBrowser to a
// screen reader as a label (static text), which Orca can only read whole; a read-only text edit
// is a text with its text interface, read by line and by word.
class HelpText : public QTextEdit
{
    Q_OBJECT

public:
    explicit HelpText(QWidget *parent = nullptr);

signals:
    void anchorClicked(const QUrl &link);

protected:
    // Tab and Shift+Tab go from link to link, then on to the next control.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_pressedAnchor; // the link a press began on: a release there, not dragged, follows it
    QPoint m_pressedAt;
};
