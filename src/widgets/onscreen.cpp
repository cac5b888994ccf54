#include "widgets/onscreen.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

QPoint positionOnScreen(const QRect &frame, const QRect &available)
{
    // The far edge first, then the near one, which wins when the frame is the larger.
    auto fit = [](int start, int length, int first, int last) {
        return std::max(std::min(start, last - length + 1), first);
    };
    return {fit(frame.x(), frame.width(), available.left(), available.right()),
            fit(frame.y(), frame.height(), available.top(), available.bottom())};
}

QSize roomOnScreen(const QWidget *window)
{
    const QSize frame = window->frameGeometry().size() - window->size();
    return window->screen()->availableGeometry().size() - frame;
}

void keepOnScreen(QWidget *window)
{
    // A window's position is that of its frame.
    window->move(positionOnScreen(window->frameGeometry(), window->screen()->availableGeometry()));
}
