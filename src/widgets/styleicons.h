#pragma once

#include <QIcon>
#include <QList>
#include <QStyle>

// The style's icons for the given standard pixmaps, as QStyle::standardIcon() gives them. The
// style looks each up in the desktop's icon theme first; where that theme is the freedesktop
// base theme "hicolor", which holds the icons programs install for themselves rather than a set
// for commands, the look-up finds none of them and only costs reading the theme's index (as
// long as building the main window), so the style's own pictures are taken at once.
QList<QIcon> styleIcons(const QStyle &style, const QList<QStyle::StandardPixmap> &pixmaps);
