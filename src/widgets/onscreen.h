#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window's frame goes so that all of it lies within available, a screen's available
// geometry: moved left and up as little as needed, and not at all when it already lies within.
// A frame wider (or taller) than the screen keeps its left (top) edge on the screen, where the
// title bar and the first controls are.
QPoint positionOnScreen(const QRect &frame, const QRect &available);

// The largest size a window can take with its frame on its screen.
QSize roomOnScreen(const QWidget *window);

// Moves a window that has grown past the edge of its screen back onto it (positionOnScreen).
void keepOnScreen(QWidget *window);
