#include "widgets/styleicons.h"

#include <QGuiApplication>

QList<QIcon> styleIcons(const QStyle &style, const QList<QStyle::StandardPixmap> &pixmaps)
{
    // The style consults the theme only for a program that follows the desktop's settings.
    const bool followsDesktop = QGuiApplication::desktopSettingsAware();
    const bool baseTheme = QIcon::themeName() == QLatin1StringView("hicolor");
    if (baseTheme)
        QGuiApplication::setDesktopSettingsAware(false);
    QList<QIcon> icons;
    for (QStyle::StandardPixmap pixmap : pixmaps)
        icons << style.standardIcon(pixmap);
    if (baseTheme)
        QGuiApplication::setDesktopSettingsAware(followsDesktop);
    return icons;
}
