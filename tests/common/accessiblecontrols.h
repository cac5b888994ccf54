#pragma once

// What a screen reader finds in a window: every control a user can act on or read a value from,
// with its accessible name.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

#include "widgets/accessibility.h"
#include "widgets/desktop.h"

struct AccessibleControl
{
    QWidget *widget;
    QAccessible::Role role;
    QString name; // what a screen reader says it is
    bool input;   // it sets a value
};

inline bool isInput(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSlider *>(widget)
        || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QCheckBox *>(widget)
        || qobject_cast<const QRadioButton *>(widget);
}

// Part of another control: a list's own line, a view's header, scroll bar or in-place editor.
inline bool isInnerPart(const QWidget *widget)
{
    if (qobject_cast<const QHeaderView *>(widget))
        return true;
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QComboBox *>(up) || qobject_cast<const QAbstractScrollArea *>(up))
            return true;
    return false;
}

// The controls a window shows, in the order of its widget tree.
inline QList<AccessibleControl> accessibleControls(const QWidget *window)
{
    QList<AccessibleControl> controls;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || widget->window() != window || isInnerPart(widget))
            continue;
        const bool input = isInput(widget);
        if (!input && !qobject_cast<QAbstractButton *>(widget) && !qobject_cast<QAbstractItemView *>(widget)
            && !qobject_cast<QProgressBar *>(widget) && !qobject_cast<QTextEdit *>(widget)
            && !widget->inherits("LinkLabel"))
            continue;
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget))
            controls.push_back({widget, iface->role(), iface->text(QAccessible::Name), input});
    }
    return controls;
}

// What the windows on a desktop say to a screen reader through their notices, recorded while it
// lives.
class NoticeRecorder
{
public:
    explicit NoticeRecorder(Desktop &desktop) : m_desktop(desktop)
    {
        m_desktop.noticeListener = [this](const QString &text) { m_said << text; };
    }
    ~NoticeRecorder() { m_desktop.noticeListener = nullptr; }
    Q_DISABLE_COPY_MOVE(NoticeRecorder)

    const QStringList &recorded() const { return m_said; }
    void clear() { m_said.clear(); }

private:
    Desktop &m_desktop;
    QStringList m_said;
};
