#include "app/bandselector.h"

#include <QAbstractItemView>
#include <QKeyEvent>

BandSelector::BandSelector(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, &BandSelector::bandPicked);
    // Filters installed later run first: this one before the popup's own, which picks on Return.
    view()->installEventFilter(this);
}

bool BandSelector::eventFilter(QObject *watched, QEvent *event)
{
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (watched == view() && key && !view()->isVisible())
        return true;
    return QComboBox::eventFilter(watched, event);
}

void BandSelector::keyPressEvent(QKeyEvent *event)
{
    const bool plain = !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (plain) {
            showPopup();
            return;
        }
        break; // Alt+Down opens the list as it does anywhere
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return;
    default:
        if (plain && !event->text().isEmpty() && event->text().front().isPrint())
            return; // no type-ahead to another band
    }
    QComboBox::keyPressEvent(event);
}

void BandSelector::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}
