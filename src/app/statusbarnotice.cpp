#include "app/statusbarnotice.h"

#include <QMainWindow>
#include <QStatusBar>

void showStatusBarNotice(QMainWindow *window, const QString &text, int timeout)
{
    QStatusBar *bar = window->statusBar();
    static constexpr char HidesWhenSilent[] = "hidesWhenSilent";
    if (!bar->property(HidesWhenSilent).toBool()) {
        bar->setProperty(HidesWhenSilent, true);
        QObject::connect(bar, &QStatusBar::messageChanged, bar,
                         [bar](const QString &message) { bar->setVisible(!message.isEmpty()); });
    }
    bar->showMessage(text, timeout);
    bar->show();
}

void clearStatusBarNotice(QMainWindow *window)
{
    window->statusBar()->clearMessage();
}
