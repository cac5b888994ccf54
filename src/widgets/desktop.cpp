#include "widgets/desktop.h"

#include "dialogs/datafiledialog.h"

#include <QDesktopServices>
#include <QPrintDialog>
#include <QPrinter>
#include <QTime>
#include <QUrl>

#ifndef QV540_WEB_ADDRESS
#define QV540_WEB_ADDRESS ""
#endif

const Desktop &Desktop::real()
{
    static const Desktop desktop {
        [](QWidget *owner, const MessageBoxRequest &request) { return ::showMessageBox(owner, request); },
        &DataFileDialog::choose,
        [](QWidget *parent, QPrinter &printer) {
            QPrintDialog dialog(&printer, parent);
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
    };
    return desktop;
}

MessageAnswer Desktop::showMessageBox(QWidget *owner, LanguageMode mode, const QString &text, MessageStyle style,
                                      const QString &title, MessageBoxWithdrawal *withdrawal) const
{
    if (withdrawal && withdrawal->isWithdrawn())
        return MessageAnswer::Withdrawn;
    const MessageAnswer answer = messageBoxes(owner, messageBoxRequest(mode, text, style, title, withdrawal));
    return withdrawal && withdrawal->isWithdrawn() ? MessageAnswer::Withdrawn : answer;
}

void Desktop::openWebPage() const
{
    if (!webAddress.isEmpty())
        QDesktopServices::openUrl(QUrl(webAddress)); // what the browser makes of it is not ours to report
}
