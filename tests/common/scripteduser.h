#pragma once

// The person at the window in a test: answers its message boxes from a list, names the files its
// file dialogs ask for, and keeps what was asked and which files it was to open. It sees none of
// the machine's serial ports. Its desktop is the one a window of the test is given
// (startWindow); a test changes a member of it to stand in for more (a printer, a drag, the
// clock). Made in a test's init() and dropped in its cleanup(), after the windows it serves.

#include "dialogs/datafiledialog.h"
#include "link/portslots.h"
#include "widgets/desktop.h"

#include <QtGlobal>
#include <functional>

class ScriptedUser
{
public:
    QList<MessageBoxRequest> messages; // every message box, in order
    QList<MessageAnswer> answers;      // taken in order; when none is left, otherwise answers
    std::function<MessageAnswer(const MessageBoxRequest &)> otherwise = [](const MessageBoxRequest &) {
        return MessageAnswer::Ok;
    };
    std::function<void(const MessageBoxRequest &)> whileOpen; // runs before each answer: time may pass
    QStringList fileNames;                                    // the file dialogs' answers; cancelled when none is left
    QList<DataFileDialog::Kind> fileDialogs;                  // every file dialog, in order
    QStringList openedFiles;                                  // every file the desktop was asked to open
    QStringList values;                // the answers to the questions for a value; cancelled when none is left
    QStringList valueQuestions;        // every such question's text, in order
    Desktop desktop = Desktop::real(); // the real one but for what this user stands in for

    ScriptedUser()
    {
        desktop.machine.devices = [] { return QList<PortSlots::Device>(); };
        answerMessageBoxes();
        desktop.fileChooser = [this](QWidget *, DataFileDialog::Kind kind) {
            fileDialogs << kind;
            return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
        };
        desktop.fileOpener = [this](const QString &path) { openedFiles << path; };
        desktop.valueAsker = [this](QWidget *, const QString &label, const QStringList &) -> std::optional<QString> {
            valueQuestions << label;
            return values.isEmpty() ? std::nullopt : std::optional(values.takeFirst());
        };
    }
    ~ScriptedUser()
    {
        if (m_ports.isNull())
            qunsetenv(PortSlots::EnvironmentVariable);
        else
            qputenv(PortSlots::EnvironmentVariable, m_ports);
    }

    // Answers the message boxes again, after a test let real ones show.
    void answerMessageBoxes()
    {
        desktop.messageBoxes = [this](QWidget *, const MessageBoxRequest &request) {
            messages << request;
            if (whileOpen)
                whileOpen(request);
            return answers.isEmpty() ? otherwise(request) : answers.takeFirst();
        };
    }
    // The text of a message box, the last one by default.
    QString messageText(int i = -1) const { return messages.value(i < 0 ? messages.size() - 1 : i).text; }
    Q_DISABLE_COPY_MOVE(ScriptedUser)

private:
    // The ports named in the environment (none while this user is at the window), as they were.
    QByteArray m_ports = [] {
        QByteArray ports = qgetenv(PortSlots::EnvironmentVariable);
        qunsetenv(PortSlots::EnvironmentVariable);
        return ports;
    }();
};
