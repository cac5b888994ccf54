/*
 * Gives every feature dialog its shared cycle. present fills a hidden dialog's controls from the
 * document's state through load. follow refills an open, untouched dialog when the programming
 * changes. accept writes the controls back through store as one ConfirmDialog edit. m_filledFrom
 * holds the state the controls were filled from, and m_untouched holds what store makes of it
 * before the user touches anything; comparing a fresh store with m_untouched is how a user's
 * change is told from a value the controls merely cannot show. applyCaptions writes translated
 * texts into any window, keyed by its object name.
 */
#include "dialogs/featuredialog.h"

#include "document/programmingdocument.h"
#include "help/controlhelp.h"
#include "i18n/captions.h"
#include "i18n/listitems.h"
#include "widgets/accessibility.h"
#include "widgets/desktop.h"
#include "widgets/messagebox.h"
#include "wording/messages.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

void applyCaptions(QWidget *window, LanguageMode mode)
{
    const QString prefix = window->objectName() + u'.';
    // Yields nothing when the table has no row for the child, so that widget keeps its text.
    auto row = [&](const QString &name) -> std::optional<QString> {
        const QString key = prefix + name;
        return hasCaption(key) ? std::optional(captionText(key, mode)) : std::nullopt;
    };
    const QString titleKey = prefix + QStringLiteral("title");
    // The title is looked up in unconvertedLanguage(mode), not in mode as the other rows are.
    if (hasCaption(titleKey))
        window->setWindowTitle(captionText(titleKey, unconvertedLanguage(mode)));
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        if (name.isEmpty())
            continue;
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            const QStringList items = listItems(prefix + name, mode);
            // The combo's signals are blocked while items are renamed. Only as many items as both
            // the combo and the list hold are set, so a short list leaves the remaining items as
            // they were.
            const QSignalBlocker quiet(combo);
            for (int item = 0; item < combo->count() && item < items.size(); ++item)
                combo->setItemText(item, items.at(item));
            continue;
        }
        const auto text = row(name);
        if (!text)
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(*text);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setText(*text);
        else if (auto *box = qobject_cast<QGroupBox *>(widget))
            box->setTitle(*text);
    }
    Accessibility::nameControls(window, mode);
    ControlHelp::explain(window, mode);
}

FeatureDialog::FeatureDialog(ProgrammingDocument &document, const Desktop &desktop, const char *name, QWidget *parent)
    : QDialog(parent)
    , m_document(document)
    , m_desktop(desktop)
{
    setObjectName(QLatin1StringView(name));
    new Notice(this, desktop);
    // Ctrl with either Return key, main or keypad, clicks OK only while OK exists and is enabled,
    // so a mode that refuses OK cannot confirm through the shortcut.
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] {
            if (m_ok && m_ok->isEnabled())
                m_ok->click();
        });
    // A programming change may refill the dialog; a mode change re-greys or re-enables OK.
    connect(&m_document, &ProgrammingDocument::programmingChanged, this, &FeatureDialog::follow);
    connect(&m_document, &ProgrammingDocument::modeChanged, this, &FeatureDialog::updateConfirm);
}

const EditorState &FeatureDialog::state() const
{
    return m_document.state();
}

void FeatureDialog::addButtons(QBoxLayout *layout, const char *okName, const char *cancelName)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton;
    m_ok->setObjectName(QLatin1StringView(okName));
    // Sets OK's state at once, since modeChanged only reports later changes.
    updateConfirm();
    buttons->addWidget(m_ok);
    connect(m_ok, &QPushButton::clicked, this, &FeatureDialog::accept);
    if (cancelName) {
        auto *cancel = new QPushButton;
        cancel->setObjectName(QLatin1StringView(cancelName));
        buttons->addWidget(cancel);
        connect(cancel, &QPushButton::clicked, this, &FeatureDialog::reject);
    }
    layout->addLayout(buttons);
}

void FeatureDialog::present()
{
    if (!isVisible()) {
        // Only a hidden dialog is filled; an open one keeps its edits and is just raised.
        fill(state());
        show();
        if (QWidget *first = firstControl())
            first->setFocus(Qt::ActiveWindowFocusReason);
    }
    raise();
    activateWindow();
}

void FeatureDialog::fill(const EditorState &state)
{
    load(state);
    // For example, a programming value outside a control's range is shown as the nearest value the
    // control allows. Storing it with no user input gives that shown value, so m_untouched records
    // it and holdsChanges does not count it as an edit.
    m_filledFrom = state;
    m_untouched = state;
    store(m_untouched); // a value the dialog shows otherwise than it holds (out of its range) is no change
}

bool FeatureDialog::holdsChanges()
{
    // Storing into a copy of m_filledFrom, not the live state, means only the dialog's own values
    // can differ from m_untouched.
    EditorState stored = m_filledFrom;
    store(stored);
    return stored != m_untouched;
}

void FeatureDialog::follow()
{
    // Refills only when a shown value really changed and the user has not edited; otherwise the
    // edits stay, and accept catches the change.
    if (isVisible() && !showsSame(m_filledFrom, state()) && !holdsChanges())
        fill(state());
}

void FeatureDialog::updateConfirm()
{
    if (m_ok)
        m_ok->setEnabled(m_document.allows(Command::ConfirmDialog));
}

void FeatureDialog::retranslate(LanguageMode mode)
{
    m_language = mode;
    applyCaptions(this, mode);
}

void FeatureDialog::accept()
{
    finishEditing();
    // The programming changed under an edited dialog: it warns, drops the edits by refilling, and
    // stays open.
    if (!showsSame(m_filledFrom, state())) {
        m_desktop.showMessageBox(this, m_language, Messages::ChangedWhileOpen.text(m_language),
                                 {MessageButtons::Ok, MessageIcon::Exclamation});
        fill(state());
        return;
    }
    // edit may refuse; then the dialog stays open and stored is not emitted.
    if (m_document.edit(Command::ConfirmDialog, [this](EditorState &state) { store(state); })) {
        // The dialog closes before stored is emitted.
        QDialog::accept();
        emit stored();
    }
}
