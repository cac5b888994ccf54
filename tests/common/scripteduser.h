#pragma once

// The person at the window in a test: answers its message boxes from a list, names the files its
// file dialogs ask for, and keeps what was asked. It sees none of the machine's serial ports.
// Made in a test's init() and dropped in its cleanup(), it puts every seam back (TestSeams).

#include "common/testseams.h"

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

    ScriptedUser()
    {
        PortSlots::setSystemDeviceLister([] { return QList<PortSlots::Device>(); });
        qunsetenv(PortSlots::EnvironmentVariable);
        answerMessageBoxes();
        DataFileDialog::setChooser([this](DataFileDialog::Kind kind) {
            fileDialogs << kind;
            return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
        });
    }

    // Answers the message boxes again, after a test let real ones show.
    void answerMessageBoxes()
    {
        setMessageBoxResponder([this](const MessageBoxRequest &request) {
            messages << request;
            if (whileOpen)
                whileOpen(request);
            return answers.isEmpty() ? otherwise(request) : answers.takeFirst();
        });
    }
    // The text of a message box, the last one by default.
    QString messageText(int i = -1) const { return messages.value(i < 0 ? messages.size() - 1 : i).text; }
    Q_DISABLE_COPY_MOVE(ScriptedUser)

private:
    TestSeams m_seams; // made first: it keeps the seams as they were before this user
};
