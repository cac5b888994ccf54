/*
 * Ends a drag through the given runner or through QDrag::exec. In the runner case it schedules the
 * drag's deletion itself.
 */
#include "widgets/dragrunner.h"

#include <QDrag>

Qt::DropAction runDrag(const DragRunner &runner, QDrag &drag, Qt::DropActions actions, Qt::DropAction defaultAction)
{
    if (!runner)
        return drag.exec(actions, defaultAction);
    const Qt::DropAction done = runner(drag, actions);
    drag.deleteLater(); // as after exec
    return done;
}
