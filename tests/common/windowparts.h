#pragma once

// Reaching the parts of a window as a test does: by the object names that key the caption
// table ("Combo9", "mnureadFre", "Toolbar1"), and clicking as a user does.

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QTest>
#include <QToolBar>
#include <QWidget>

// The widget or action of a window with the given object name; the test stops without one.
template <class T>
T *findPart(const QWidget *window, const char *name)
{
    T *part = window->findChild<T *>(QLatin1StringView(name));
    if (!part)
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return part;
}

// Clicks the toolbar button of an action, such as "mnureadFre".
inline void clickToolbarButton(const QWidget *window, const char *actionName)
{
    QToolBar *toolbar = findPart<QToolBar>(window, "Toolbar1");
    QTest::mouseClick(toolbar->widgetForAction(findPart<QAction>(window, actionName)), Qt::LeftButton);
}

// Picks an item of a list as a user does by keyboard: Alt+Down opens the list (any list, the band
// list too), the item is highlighted, Return picks it.
inline void pickByKeyboard(QComboBox *list, int index)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView *view = list->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }))
        qWarning("the list did not open");
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
}
