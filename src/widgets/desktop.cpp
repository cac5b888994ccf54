/*
 * Gathers what the window asks of the person and the machine into one Desktop value. real() builds
 * the toolkit-backed one once. The showMessageBox overloads and openWebPage run on top of its
 * members.
 */
#include "widgets/desktop.h"

#include "dialogs/datafiledialog.h"
#include "wording/messages.h"

#include <QDesktopServices>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTime>
#include <QUrl>

#ifndef QV540_WEB_ADDRESS
#define QV540_WEB_ADDRESS ""
#endif

const Desktop &Desktop::real()
{
    // A function-local static, built on the first call and shared after that. The entries follow
    // the member order. The empty entries leave dragRunner, noticeListener and sessionTicks unset:
    // drags go through QDrag::exec and no listener hears the notices.
    static const Desktop desktop {
        [](QWidget *owner, const MessageBoxRequest &request) { return ::showMessageBox(owner, request); },
        &DataFileDialog::choose,
        [](QWidget *parent, QPrinter &printer) {
            QPrintDialog dialog(&printer, parent);
            // A dialog closed any way other than Accepted counts as a cancelled printer setup.
            return dialog.exec() == QDialog::Accepted;
        },
        {},
        {},
        [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; },
        PortSlots::Machine::real(),
        QStringLiteral(QV540_WEB_ADDRESS),
        {},
        // What the desktop's program makes of it is not ours to report.
        [](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); },
        [](QWidget *parent, const QString &label, const QStringList &items) -> std::optional<QString> {
            bool ok = false;
            const QString value =
                QInputDialog::getItem(parent, QString::fromLatin1(ProgramName), label, items, 0, true, &ok);
            // The item list is editable and opens on its first item; ok stays false on cancel,
            // which gives nothing.
            return ok ? std::optional(value) : std::nullopt;
        },
    };
    return desktop;
}

MessageAnswer Desktop::showMessageBox(QWidget *owner, LanguageMode mode, const QString &text, MessageStyle style,
                                      const QString &title, MessageBoxWithdrawal *withdrawal) const
{
    // Builds the request with its buttons labelled for mode, then goes through the request
    // overload so both share the withdrawal checks.
    return showMessageBox(owner, messageBoxRequest(mode, text, style, title, withdrawal));
}

MessageAnswer Desktop::showMessageBox(QWidget *owner, const MessageBoxRequest &request) const
{
    MessageBoxWithdrawal *const withdrawal = request.withdrawal;
    if (withdrawal && withdrawal->isWithdrawn())
        return MessageAnswer::Withdrawn;
    const MessageAnswer answer = messageBoxes(owner, request);
    // Checked again after the answer, so a box taken back while it was open gives Withdrawn even
    // when messageBoxes itself took no notice of the withdrawal.
    return withdrawal && withdrawal->isWithdrawn() ? MessageAnswer::Withdrawn : answer;
}

void Desktop::openWebPage() const
{
    // With no address set at build time the macro leaves this empty, and the link does nothing.
    if (!webAddress.isEmpty())
        QDesktopServices::openUrl(QUrl(webAddress)); // what the browser makes of it is not ours to report
}
