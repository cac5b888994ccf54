#include "widgets/dragrunner.h"

#include <QDrag>

namespace {

DragRunner &runner()
{
    static DragRunner instance;
    return instance;
}

} // namespace

void setDragRunner(DragRunner replacement)
{
    runner() = std::move(replacement);
}

Qt::DropAction runDrag(QDrag &drag, Qt::DropActions actions, Qt::DropAction defaultAction)
{
    if (!runner())
        return drag.exec(actions, defaultAction);
    const Qt::DropAction done = runner()(drag, actions);
    drag.deleteLater(); // as after exec
    return done;
}
