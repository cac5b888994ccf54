#pragma once

#include "link/portslots.h"
#include "link/sessiondriver.h"
#include "widgets/dragrunner.h"
#include "widgets/messagebox.h"
#include "wording/languagemode.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace DataFileDialog {
enum class Kind;
}

// Whom the window asks and what it asks of the machine: the person's answers to message boxes
// and to the file and print dialogs, the hand that drags, who hears the notices, the clock, the
// machine's serial devices and programs, the maker's web address, the sessions' ticks and the
// programs that open the user's files. The window is given one when it is made and hands it to
// whatever it makes that asks a person or the machine; the real desktop is the default. A test
// gives one whose members stand in for the person and the machine (ScriptedUser), so that two
// windows can have two users.
struct Desktop
{
    // Shows a message box owned by owner and gives the button it was closed with.
    using MessageBoxes = std::function<MessageAnswer(QWidget *owner, const MessageBoxRequest &request)>;
    // Asks for a file name; empty when cancelled.
    using FileChooser = std::function<QString(QWidget *parent, DataFileDialog::Kind kind)>;
    // Sets up a printer; false when cancelled.
    using PrinterChooser = std::function<bool(QWidget *parent, QPrinter &printer)>;
    // Hears what a notice says, besides the screen reader.
    using NoticeListener = std::function<void(const QString &text)>;
    // The time of day in seconds since midnight, with fractions.
    using Clock = std::function<double()>;
    // Opens a file in the program the desktop has for its type (a CSV log in a spreadsheet).
    using FileOpener = std::function<void(const QString &path)>;
    // Asks for a value: one of items, or one typed in their place; nothing when cancelled.
    using ValueAsker =
        std::function<std::optional<QString>(QWidget *parent, const QString &label, const QStringList &items)>;

    MessageBoxes messageBoxes;
    FileChooser fileChooser;
    PrinterChooser printerChooser;
    DragRunner dragRunner;         // empty: the person's own hand (QDrag::exec)
    NoticeListener noticeListener; // empty: none but the screen reader
    Clock clock;                   // what the debug mode's gestures are timed by
    PortSlots::Machine machine;
    QString webAddress; // the maker's page; empty: the link opens nothing
    SessionDriver::Ticks sessionTicks;
    FileOpener fileOpener;
    ValueAsker valueAsker;

    // The desktop the program runs on: the toolkit's dialogs, this machine, the time of day, the
    // address set at build time and the program's own intervals.
    static const Desktop &real();

    // A message box as showMessageBox describes it, answered by messageBoxes: the button
    // pressed, or Withdrawn when the box was taken back through withdrawal before an answer.
    MessageAnswer showMessageBox(QWidget *owner, LanguageMode mode, const QString &text, MessageStyle style = {},
                                 const QString &title = {}, MessageBoxWithdrawal *withdrawal = nullptr) const;
    // The same for a request made with messageBoxRequest and completed (its help, say).
    MessageAnswer showMessageBox(QWidget *owner, const MessageBoxRequest &request) const;
    QString chooseFile(QWidget *parent, DataFileDialog::Kind kind) const { return fileChooser(parent, kind); }
    bool choosePrinter(QWidget *parent, QPrinter &printer) const { return printerChooser(parent, printer); }
    // The drag is deleted once it has ended, as QDrag::exec deletes it.
    Qt::DropAction runDrag(QDrag &drag, Qt::DropActions actions, Qt::DropAction defaultAction) const
    {
        return ::runDrag(dragRunner, drag, actions, defaultAction);
    }
    // Opens the maker's page in the desktop's browser; nothing when the address is empty.
    void openWebPage() const;
    void openFile(const QString &path) const { fileOpener(path); }
    std::optional<QString> askValue(QWidget *parent, const QString &label, const QStringList &items) const
    {
        return valueAsker(parent, label, items);
    }
};
