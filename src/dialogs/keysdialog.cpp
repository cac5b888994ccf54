/*
 * Edits the functions of the programmable side keys as a FeatureDialog for the "Form6" form. Both
 * lists are filled from the Simplified list table under the form and combo names. load turns each
 * stored function into a list position through keyFunctionShown, and store writes the list
 * positions back. showsSame compares both keys, so the hidden PF2 list takes part in each step.
 */
#include "dialogs/keysdialog.h"

#include "dialogs/pictures.h"
#include "i18n/listitems.h"
#include "rules/settingsrules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

KeysDialog::KeysDialog(ProgrammingDocument &document, const Desktop &desktop, QWidget *parent)
    : FeatureDialog(document, desktop, "Form6", parent)
    , m_pf1Combo(new QComboBox)
    , m_pf2Combo(new QComboBox)
{
    auto *pf1 = new QLabel;
    pf1->setObjectName(QStringLiteral("Label1"));
    auto *pf2 = new QLabel;
    pf2->setObjectName(QStringLiteral("Label2"));
    m_pf1Combo->setObjectName(QStringLiteral("Combo1"));
    m_pf2Combo->setObjectName(QStringLiteral("Combo2"));
    for (QComboBox *combo : {m_pf1Combo, m_pf2Combo})
        combo->addItems(listItems(objectName() + u'.' + combo->objectName(), Language::Simplified));
    pf1->setBuddy(m_pf1Combo);
    pf2->setBuddy(m_pf2Combo);
    pf2->hide(); // the dialog offers PF1 only
    m_pf2Combo->hide();

    auto *keys = new QGridLayout;
    keys->addWidget(pf1, 0, 0);
    keys->addWidget(m_pf1Combo, 0, 1);
    keys->addWidget(pf2, 1, 0);
    keys->addWidget(m_pf2Combo, 1, 1);
    keys->setColumnStretch(1, 1);
    keys->setRowStretch(2, 1);
    auto *left = new QVBoxLayout;
    // Fixed space above the key rows.
    left->addSpacing(60);
    left->addLayout(keys);
    addButtons(left);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    auto *picture = new RadioPicture(RadioPicture::Kind::SideKeys);
    picture->setObjectName(QStringLiteral("Image1"));
    layout->addWidget(picture);
}

QWidget *KeysDialog::firstControl() const
{
    return m_pf1Combo;
}

void KeysDialog::load(const EditorState &state)
{
    // keyFunctionShown turns the stored value into the position shown; store writes the position
    // itself back, not the stored value.
    m_pf1Combo->setCurrentIndex(SettingsRules::keyFunctionShown(state.keyFunction1));
    m_pf2Combo->setCurrentIndex(SettingsRules::keyFunctionShown(state.keyFunction2));
}

void KeysDialog::store(EditorState &state)
{
    state.keyFunction1 = m_pf1Combo->currentIndex();
    state.keyFunction2 = m_pf2Combo->currentIndex();
}

bool KeysDialog::showsSame(const EditorState &a, const EditorState &b) const
{
    // PF2 is compared too, although its list is hidden.
    return a.keyFunction1 == b.keyFunction1 && a.keyFunction2 == b.keyFunction2;
}
