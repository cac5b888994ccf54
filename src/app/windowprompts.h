#pragma once

#include "widgets/desktop.h"
#include "widgets/messagebox.h"
#include "wording/filewording.h"
#include "wording/languagemode.h"
#include "wording/messages.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

// The main window's voice: the language it speaks, the desktop it speaks to (whom the window's
// commands ask), and the message boxes it raises there, owned by the window. When one of them
// closes, the keyboard focus goes to where work goes on (the channel
// grid's current cell), not to wherever the toolkit left it.
class WindowPrompts
{
public:
    WindowPrompts(QWidget *window, const Desktop &desktop, std::function<void()> refocus)
        : m_window(window)
        , m_desktop(desktop)
        , m_refocus(std::move(refocus))
    {}

    const Desktop &desktop() const { return m_desktop; }

    LanguageMode language() const { return m_language; }
    void setLanguage(LanguageMode mode) { m_language = mode; }
    QString text(const Message &message) const { return message.text(m_language); }
    // The window's language as a report's wording (FileWording, PortWording).
    MessageWording wording() const
    {
        return [mode = m_language](const Message &message) { return message.text(mode); };
    }

    MessageAnswer ask(const Message &text, MessageStyle style = {}, const Message *title = nullptr,
                      MessageBoxWithdrawal *withdrawal = nullptr)
    {
        return shown(m_desktop.showMessageBox(m_window, m_language, text.text(m_language), style,
                                              title ? title->text(m_language) : QString(), withdrawal));
    }
    MessageAnswer tell(const QString &text, MessageStyle style = {}, MessageBoxWithdrawal *withdrawal = nullptr)
    {
        return shown(m_desktop.showMessageBox(m_window, m_language, text, style, QString(), withdrawal));
    }
    // Who explains a failure: F1 pressed while its box is open calls it with the failure's message,
    // and again once the box has closed, in place of giving the focus back to the work.
    void setHelp(std::function<void(const Message &failure)> help) { m_help = std::move(help); }
    // A failure that help explains, told in text (its message and what it concerns).
    MessageAnswer tellFailure(const Message &failure, const QString &text,
                              MessageStyle style = {MessageButtons::Ok, MessageIcon::Critical})
    {
        MessageBoxRequest request = messageBoxRequest(m_language, text, style);
        // Shared, so that a request kept after its box closed (a test's record) stays safe to call.
        const auto helped = std::make_shared<bool>(false);
        if (m_help)
            request.help = [help = m_help, failure, helped] {
                *helped = true;
                help(failure);
            };
        const MessageAnswer answer = m_desktop.showMessageBox(m_window, request);
        if (!*helped)
            return shown(answer);
        m_help(failure);
        return answer;
    }
    // A failure: the message, then what it concerns (a file's path, the system's reason).
    void tellError(const Message &message, const QString &detail) { tellFailure(message, text(message) + detail); }
    // A file that could not be written: the message, its path, and why.
    void tellError(const Message &message, const FileFailure &failure)
    {
        tellError(message, failure.path + u'\n' + FileWording::reasonText(failure, wording()));
    }

private:
    MessageAnswer shown(MessageAnswer answer)
    {
        m_refocus();
        return answer;
    }

    QWidget *m_window;
    const Desktop &m_desktop;
    std::function<void()> m_refocus;
    std::function<void(const Message &)> m_help;
    LanguageMode m_language = Language::Simplified;
};
