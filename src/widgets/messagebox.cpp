/*
 * Builds and shows the program's modal message boxes. messageBoxRequest turns a style into button
 * labels in the user's language. showMessageBox maps those labels back onto MessageAnswer values
 * through the same buttonsOf order, runs the box, and honours a withdrawal before, during and
 * after it. BoundedMessageBox caps the box's height and, once the text is too tall, moves the text
 * label into a scroll area.
 */
#include "widgets/messagebox.h"

#include "wording/messages.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <vector>

namespace {

// A message box that never grows past the screen: a text taller than nine tenths of it (a long
// report) scrolls, the buttons below it staying in reach.
class BoundedMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        // Runs after the base has sized the box, so the real height is known; only the first fit
        // centres the box.
        fitScreen(true);
    }
    bool event(QEvent *event) override
    {
        const bool result = QMessageBox::event(event);
        // Any later relayout, for example after a text change, is fitted again but not moved.
        if (event->type() == QEvent::LayoutRequest)
            fitScreen(false);
        return result;
    }

private:
    void fitScreen(bool centre)
    {
        if (!isVisible() || !screen())
            return;
        const QRect available = screen()->availableGeometry();
        // The title bar and borders: the frame height beyond the client area, never below zero.
        const int frame = std::max(frameGeometry().height() - height(), 0);
        // For example, an available height of 1000 and a frame of 30 give 1000*9/10-30 = 870.
        const int limit = available.height() * 9 / 10 - frame;
        if (!m_scroll && height() <= limit)
            return;
        // Once wrapped, the box stays wrapped on later relayouts. If the layout is not found, the
        // box is left untouched.
        if (!m_scroll && !wrapText())
            return;
        // The first fitted width is kept, so later relayouts cannot widen or narrow the box.
        if (m_width == 0)
            m_width = width();
        m_label->setWordWrap(true); // the box's own sizing unwraps it
        setFixedSize(m_width, limit);
        if (centre)
            move(x(), available.top() + (available.height() - frameGeometry().height()) / 2);
    }
    // Moves the text's label into a scroll area where it was; false if the box is not built as
    // expected, when it stays as it is.
    bool wrapText()
    {
        // The label is looked up by the object name the toolkit gives a message box's text; any
        // other build returns false below.
        auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        auto *grid = qobject_cast<QGridLayout *>(layout());
        const int index = grid && label ? grid->indexOf(label) : -1;
        if (index < 0)
            return false;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        // Measured before the move, while the label still has its laid-out width.
        const int labelHeight = label->heightForWidth(label->width());
        grid->removeWidget(label);
        m_scroll = new QScrollArea(this);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setFocusPolicy(Qt::StrongFocus); // the arrow keys scroll it
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_scroll->setWidget(label);
        m_label = label;
        // The scroll area may shrink to three text lines, or to the whole text when that is
        // shorter.
        m_scroll->setMinimumHeight(std::min(labelHeight, fontMetrics().height() * 3));
        grid->addWidget(m_scroll, row, column, rows, columns);
        m_scroll->show();
        return true;
    }

    QScrollArea *m_scroll = nullptr;
    QLabel *m_label = nullptr;
    int m_width = 0;
};

// A button's label in the language of mode. The Traditional labels are stored as they are,
// not converted.
QString buttonText(MessageAnswer button, LanguageMode mode)
{
    static const char *const simplified[] = {"确定", "取消", "放弃", "重试", "忽略", "是", "否"};
    static const char *const english[] = {"OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
    static const char *const traditional[] = {"確定", "取消", "放棄", "重試", "忽略", "是", "否"};
    // Ok is the first answer after Withdrawn, so Ok maps to 0 and No to 6, matching the order of
    // the three tables.
    const int index = int(button) - int(MessageAnswer::Ok);
    switch (mode) {
    case Language::Simplified: return QString::fromUtf8(simplified[index]);
    case Language::Traditional: return QString::fromUtf8(traditional[index]);
    default: return QString::fromUtf8(english[index]); // English, and the toolkit's own labels
    }
}

std::vector<MessageAnswer> buttonsOf(MessageButtons buttons)
{
    using enum MessageAnswer;
    switch (buttons) {
    case MessageButtons::OkCancel: return {Ok, Cancel};
    case MessageButtons::AbortRetryIgnore: return {Abort, Retry, Ignore};
    case MessageButtons::YesNoCancel: return {Yes, No, Cancel};
    case MessageButtons::YesNo: return {Yes, No};
    case MessageButtons::RetryCancel: return {Retry, Cancel};
    case MessageButtons::Ok: break;
    }
    // MessageButtons::Ok and any value not listed get a single OK button.
    return {Ok};
}

QMessageBox::ButtonRole roleOf(MessageAnswer button)
{
    switch (button) {
    case MessageAnswer::Ok:
    case MessageAnswer::Yes:
    case MessageAnswer::Retry: return QMessageBox::AcceptRole;
    case MessageAnswer::Cancel:
    case MessageAnswer::Abort: return QMessageBox::RejectRole;
    case MessageAnswer::No: return QMessageBox::NoRole;
    // Ignore is given no accept or reject role.
    default: return QMessageBox::ActionRole;
    }
}

QMessageBox::Icon iconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageBoxRequest messageBoxRequest(LanguageMode mode, const QString &text, MessageStyle style, const QString &title,
                                    MessageBoxWithdrawal *withdrawal)
{
    // An empty title falls back to the program's name. The button labels are filled in below, one
    // per answer in buttonsOf order, which showMessageBox relies on to index them.
    MessageBoxRequest request {text, title.isEmpty() ? QString::fromLatin1(ProgramName) : title, style, {}, withdrawal,
                               {}};
    for (MessageAnswer answer : buttonsOf(style.buttons))
        request.buttons << buttonText(answer, mode);
    return request;
}

MessageAnswer showMessageBox(QWidget *owner, const MessageBoxRequest &request)
{
    MessageBoxWithdrawal *const withdrawal = request.withdrawal;
    if (withdrawal && withdrawal->isWithdrawn())
        return MessageAnswer::Withdrawn;
    const MessageStyle style = request.style;
    const std::vector<MessageAnswer> answers = buttonsOf(style.buttons);
    BoundedMessageBox box(iconOf(style.icon), request.title, request.text, QMessageBox::NoButton, owner);
    std::vector<QPushButton *> buttons;
    for (size_t i = 0; i < answers.size(); ++i)
        buttons.push_back(box.addButton(request.buttons[int(i)], roleOf(answers[i])));
    // The style's index is clamped into range. For example, -1 gives the first button, and 5 with
    // two buttons gives the second.
    box.setDefaultButton(buttons[std::min<size_t>(size_t(std::max(style.defaultButton, 0)), answers.size() - 1)]);
    for (size_t i = 0; i < answers.size(); ++i)
        if (answers[i] == MessageAnswer::Cancel || answers.size() == 1)
            box.setEscapeButton(buttons[i]);
    if (withdrawal)
        QObject::connect(withdrawal, &MessageBoxWithdrawal::withdrawn, &box, [&box] { box.done(0); });
    if (request.help)
        QObject::connect(new QShortcut(QKeySequence(Qt::Key_F1), &box), &QShortcut::activated, &box, request.help);
    box.exec();
    // Until the platform says otherwise, no window is active after a modal box; the owner's
    // focus changes (an editor ending, the grid taking the keys) would not be carried out.
    if (owner && owner->window()->isVisible())
        owner->window()->activateWindow();
    // Checked after exec as well: a box taken back returns Withdrawn even if a button was also
    // pressed.
    if (withdrawal && withdrawal->isWithdrawn())
        return MessageAnswer::Withdrawn;
    for (size_t i = 0; i < answers.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return answers[i];
    // Reached when no listed button was clicked, as when the box was closed by done.
    return answers.size() == 1 ? answers.front() : MessageAnswer::Cancel;
}
