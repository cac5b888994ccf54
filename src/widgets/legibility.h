#pragma once

class QWidget;

class QColor;

// Greys a disabled widget's texts (the editing lock, a running session) no lighter than can
// still be read: contrast above 4.5:1 on the light-blue rows and on the frames.
void makeLegibleWhenDisabled(QWidget *widget);

// The colours a disabled widget's texts and cells take there, for views that colour cells of
// their own: the greyed text, and a cell's tint faded towards the greyed cells' grey.
QColor disabledTextColor();
QColor disabledTint(const QColor &tint);
