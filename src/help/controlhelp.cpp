/*
 * Puts the SettingHelp text for each control of one window onto that control as its tooltip,
 * status tip and accessible description. Each control is looked up by a key made of a prefix and
 * its object name. A toolbar button with a default action is keyed by the action's name and gets
 * only a status tip and a description, so its tooltip is left as it was.
 */
#include "help/controlhelp.h"

#include "help/settinghelp.h"

#include <QAction>
#include <QMainWindow>
#include <QToolButton>
#include <QWidget>

namespace ControlHelp {

void explain(QWidget *window, LanguageMode mode)
{
    // The main window's keys are bare object names. Any other window's keys carry its own object
    // name and a dot, for example "frmHelp.cmdBack".
    const QString prefix = qobject_cast<QMainWindow *>(window) ? QString() : window->objectName() + u'.';
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // findChildren also reaches the controls of dialogs this window owns; a control whose top
        // window is another one is left for that window to explain.
        if (control->window() != window)
            continue;
        if (auto *button = qobject_cast<QToolButton *>(control); button && button->defaultAction()) {
            QAction *command = button->defaultAction();
            const QString text = SettingHelp::of(prefix + command->objectName(), mode);
            if (!text.isEmpty()) {
                command->setStatusTip(text); // the menu's entry shows it too
                button->setAccessibleDescription(text);
            }
            // A tool button with a default action is never also looked up by its own name.
            continue;
        }
        // An unnamed control has no key and gets no text.
        if (control->objectName().isEmpty())
            continue;
        if (const QString text = SettingHelp::of(prefix + control->objectName(), mode); !text.isEmpty())
            describe(control, text);
    }
}

void describe(QWidget *control, const QString &text)
{
    control->setToolTip(text);
    control->setStatusTip(text);
    control->setAccessibleDescription(text);
}

} // namespace ControlHelp
