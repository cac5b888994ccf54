#include "widgets/legibility.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace {

const QColor DisabledBase(232, 232, 232); // white cells greyed

} // namespace

void makeLegibleWhenDisabled(QWidget *widget)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledTextColor());
    palette.setColor(QPalette::Disabled, QPalette::Base, DisabledBase);
    widget->setPalette(palette);
}

QColor disabledTextColor()
{
    return QColor(80, 80, 80);
}

// Halfway: the tint still tells its rows apart, and the greyed text keeps above 4.5:1 on it.
QColor disabledTint(const QColor &tint)
{
    return QColor((tint.red() + DisabledBase.red()) / 2, (tint.green() + DisabledBase.green()) / 2,
                  (tint.blue() + DisabledBase.blue()) / 2);
}
