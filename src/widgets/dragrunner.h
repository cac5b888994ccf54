#pragma once

#include <QtCore/qnamespace.h>
#include <functional>

class QDrag;

// Runs a drag to its end as QDrag::exec does: the user carries the data to a drop, and the
// action the target took comes back. Tests stand in for the hand that drags, since the platform
// they run on carries no drags.
using DragRunner = std::function<Qt::DropAction(QDrag &drag, Qt::DropActions actions)>;

// For tests: another runner; an empty one puts QDrag::exec back.
void setDragRunner(DragRunner runner);
// The drag is deleted once it has ended, as QDrag::exec deletes it.
Qt::DropAction runDrag(QDrag &drag, Qt::DropActions actions, Qt::DropAction defaultAction);
