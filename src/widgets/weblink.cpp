/*
 * Opens the desktop's web page on a left-button press, which QLabel still receives; the hand
 * cursor is set at construction.
 */
#include "widgets/weblink.h"

#include "widgets/desktop.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(const Desktop &desktop, QWidget *parent) : QLabel(parent), m_desktop(desktop)
{
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_desktop.openWebPage();
    QLabel::mousePressEvent(event);
}
