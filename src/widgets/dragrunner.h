#pragma once

#include <QtCore/qnamespace.h>
#include <functional>

class QDrag;

// Runs a drag to its end as QDrag::exec does: the user carries the data to a drop, and the
// action the target took comes back. Tests stand in for the hand that drags (Desktop), since the
// platform they run on carries no drags.
using DragRunner = std::function<Qt::DropAction(QDrag &drag, Qt::DropActions actions)>;

// Runs a drag with runner, or with QDrag::exec when it is empty. The drag is deleted once it has
// ended, as QDrag::exec deletes it.
Qt::DropAction runDrag(const DragRunner &runner, QDrag &drag, Qt::DropActions actions, Qt::DropAction defaultAction);
