#include "widgets/accessibility.h"

#include "i18n/controlnames.h"
#include "widgets/accessibletable.h"
#include "widgets/desktop.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolButton>

namespace {

// A list as the screen reader should read it: named by its caption (its accessible name), its
// item as its value and its text. The toolkit's own list on this desktop names a list by its item
// and offers no text, so that the screen reader tells neither which setting it is nor, once a
// label names it, which item it shows.
class ListAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ListAccessible(QComboBox *list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Name && !list()->accessibleName().isEmpty())
            return list()->accessibleName();
        if (which == QAccessible::Name || which == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(which);
    }

    // The open list (and an editable list's line) as children, as the toolkit has them.
    int childCount() const override { return list()->lineEdit() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(list()->view());
        if (index == 1 && list()->lineEdit())
            return QAccessible::queryAccessibleInterface(list()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == list()->view())
            return 0;
        return list()->lineEdit() && child->object() == list()->lineEdit() ? 1 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList {showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction()) {
            if (list()->view()->isVisible())
                list()->hidePopup();
            else
                list()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    // The item shown, as read-only text.
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QComboBox *list() const { return static_cast<QComboBox *>(object()); }
    QString shown() const { return list()->currentText(); }
};

// A notice: an object of role notification, named by what it says.
class NoticeAccessible : public QAccessibleWidget
{
public:
    explicit NoticeAccessible(Notice *notice) : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text which) const override
    {
        return which == QAccessible::Name ? static_cast<Notice *>(object())->text() : QString();
    }
};

QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    if (className == QLatin1String("QComboBox"))
        return new ListAccessible(static_cast<QComboBox *>(object));
    if (className == QLatin1String("Notice"))
        return new NoticeAccessible(static_cast<Notice *>(object));
    return AccessibleTable::interfaceFor(className, object);
}

} // namespace

namespace Accessibility {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}

void nameControls(QWidget *window, LanguageMode mode)
{
    const QString prefix = qobject_cast<QMainWindow *>(window) ? QString() : window->objectName() + u'.';
    // A dialog the window owns is a window of its own, whose controls it names itself by its own keys.
    QList<QWidget *> controls = window->findChildren<QWidget *>();
    controls.removeIf([window](const QWidget *control) { return control->window() != window; });
    for (QWidget *control : std::as_const(controls)) {
        if (auto *slider = qobject_cast<QAbstractSlider *>(control))
            if (auto *frame = qobject_cast<QGroupBox *>(slider->parentWidget()); frame && !frame->title().isEmpty())
                slider->setAccessibleName(ControlNames::plainCaption(frame->title()));
        // A toolbar's button by its command's whole caption, which the button shows shortened.
        if (auto *tool = qobject_cast<QToolButton *>(control); tool && tool->defaultAction())
            tool->setAccessibleName(ControlNames::plainCaption(tool->defaultAction()->text()));
        else if (auto *button = qobject_cast<QAbstractButton *>(control); button && !button->text().isEmpty())
            button->setAccessibleName(ControlNames::plainCaption(button->text()));
    }
    for (QWidget *control : std::as_const(controls))
        if (auto *label = qobject_cast<QLabel *>(control); label && label->buddy())
            label->buddy()->setAccessibleName(ControlNames::ofCaption(prefix + label->objectName(), mode));
    for (QWidget *control : std::as_const(controls))
        if (!control->objectName().isEmpty())
            if (const QString own = ControlNames::of(prefix + control->objectName(), mode); !own.isEmpty())
                control->setAccessibleName(own);
}

} // namespace Accessibility

Notice::Notice(QWidget *window, const Desktop &desktop) : QWidget(window), m_desktop(desktop)
{
    setObjectName(QStringLiteral("notice"));
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    show();
}

void Notice::say(const QString &text)
{
    if (text.isEmpty())
        return;
    m_text = text;
    if (m_desktop.noticeListener)
        m_desktop.noticeListener(text);
    // Presented as a notice appearing: the screen reader reads a notification as it is shown.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

Notice &Notice::of(QWidget *widget)
{
    QWidget *window = widget->window();
    if (auto *notice = window->findChild<Notice *>(QString(), Qt::FindDirectChildrenOnly))
        return *notice;
    // A window that says things makes its notice with its desktop.
    Q_ASSERT_X(false, "Notice::of", "a window without its notice");
    return *new Notice(window, Desktop::real());
}
