/*
 * Edits the programming's two embedded texts as a FeatureDialog. The constructor builds one line
 * edit per text and keeps them in m_texts. load and store copy both texts between those edits and
 * EditorState, and showsSame compares only those texts. Input is checked in two places: the event
 * filter judges each typed key before the edit sees it, and the textEdited handler strips whatever
 * arrived another way.
 */
#include "dialogs/embeddedtextsdialog.h"

#include "rules/settingsrules.h"
#include "widgets/typedkey.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace SettingsRules;

EmbeddedTextsDialog::EmbeddedTextsDialog(ProgrammingDocument &document, const Desktop &desktop, QWidget *parent)
    : FeatureDialog(document, desktop, "Form7", parent)
{
    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        auto *box = new QLineEdit;
        // Text1 and Text2 are the names applyCaptions looks the captions up by, under the dialog's
        // name (Form7.Text1).
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        box->setMinimumWidth(353);
        // Key presses reach eventFilter below first, and it may swallow them.
        box->installEventFilter(this);
        // A paste or an input method may bring characters typing would refuse: they go.
        connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
            const QString kept = storableEmbeddedText(text);
            // The text is rewritten only when something was removed; setText does not emit
            // textEdited, so this handler never calls itself again.
            if (kept != text)
                box->setText(kept);
        });
        layout->addWidget(box);
        m_texts[i] = box;
    }
    layout->addStretch(1);
    addButtons(layout);
}

QWidget *EmbeddedTextsDialog::firstControl() const
{
    return m_texts[0];
}

void EmbeddedTextsDialog::load(const EditorState &state)
{
    for (int i = 0; i < 2; ++i)
        m_texts[i]->setText(state.embeddedTexts[i]);
}

void EmbeddedTextsDialog::store(EditorState &state)
{
    for (int i = 0; i < 2; ++i)
        state.embeddedTexts[i] = m_texts[i]->text();
}

bool EmbeddedTextsDialog::showsSame(const EditorState &a, const EditorState &b) const
{
    return a.embeddedTexts == b.embeddedTexts;
}

bool EmbeddedTextsDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Returning true consumes the key, so the edit never inserts it. The selection's length is
        // passed because a typed character replaces the selection.
        if (typesCharacter(key))
            return !embeddedKeyAccepted(box->text().size(), box->selectedText().size(), key->text().front());
    }
    // Other events, and keys that type no character, go to the base class's filter.
    return FeatureDialog::eventFilter(watched, event);
}
