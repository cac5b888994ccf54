/*
 * Shows short texts in a main window's status bar, which stays hidden while it has nothing to say.
 * A notice is remembered in a bar property so that hover tips do not overwrite it while it is
 * still shown.
 */
#include "app/statusbarnotice.h"

#include <QMainWindow>
#include <QStatusBar>

namespace {

constexpr char NoticeShown[] = "notice";

// The window's status bar, which shows itself while it says something.
QStatusBar *barOf(QMainWindow *window)
{
    QStatusBar *bar = window->statusBar();
    static constexpr char HidesWhenSilent[] = "hidesWhenSilent";
    // The property marks a bar already hooked up, so repeated calls never connect twice.
    if (!bar->property(HidesWhenSilent).toBool()) {
        bar->setProperty(HidesWhenSilent, true);
        QObject::connect(bar, &QStatusBar::messageChanged, bar,
                         [bar](const QString &message) { bar->setVisible(!message.isEmpty()); });
        bar->setVisible(!bar->currentMessage().isEmpty());
    }
    return bar;
}

} // namespace

void showStatusBarNotice(QMainWindow *window, const QString &text, int timeout)
{
    QStatusBar *bar = barOf(window);
    bar->setProperty(NoticeShown, text);
    bar->showMessage(text, timeout);
    bar->show();
}

void showStatusTip(QMainWindow *window, const QString &tip)
{
    // statusBar() would create a bar, so an empty tip with no bar yet returns early.
    if (tip.isEmpty() && !window->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly))
        return; // nothing to take away
    QStatusBar *bar = barOf(window);
    const QString notice = bar->property(NoticeShown).toString();
    // Once the notice has timed out or been replaced, the current message differs and tips show
    // again.
    if (!notice.isEmpty() && bar->currentMessage() == notice)
        return;
    bar->showMessage(tip);
}

void clearStatusBarNotice(QMainWindow *window)
{
    window->statusBar()->clearMessage();
}
