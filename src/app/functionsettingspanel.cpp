/*
 * Shows the six radio-wide function settings and edits them. A table pairs each setting's caption
 * and list names with a member of the editor state. The constructor builds one label and one list
 * per row, turning each list's index change into an edit of the document, and redraws the lists
 * whenever the programming changes. retranslate refills captions and items, then re-reads the
 * values. The static helpers read the same table to describe any programming without a panel.
 */
#include "app/functionsettingspanel.h"

#include "document/programmingdocument.h"
#include "i18n/captions.h"
#include "i18n/listitems.h"
#include "widgets/layoutunits.h"
#include "widgets/legibility.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// The six settings in the frame's order: the caption's and the list's object names, the value.
struct SettingRow
{
    const char *label;
    const char *list;
    // The member read and written as the list's index, so item position and stored value are the
    // same number.
    int EditorState::*value;
};

// Row order here is both the grid order and the order settingsOf returns.
constexpr SettingRow SettingRows[] = {
    {"Label4", "Combo2", &EditorState::voicePrompt}, {"Label5", "Combo3", &EditorState::timeout},
    {"Label1", "Combo4", &EditorState::timeoutWarn}, {"Label6", "Combo9", &EditorState::squelch},
    {"Label7", "Combo6", &EditorState::batterySave}, {"Label8", "Combo7", &EditorState::beep}};

// Replaces a list's items, keeping its selection and sending no change.
void setItems(QComboBox *combo, const QStringList &items)
{
    const QSignalBlocker quiet(combo);
    const int index = combo->currentIndex();
    combo->clear();
    combo->addItems(items);
    // A kept index that no longer fits selects nothing, e.g. index 5 after refilling with 4 items
    // gives -1.
    combo->setCurrentIndex(index < items.size() ? index : -1);
}

} // namespace

FunctionSettingsPanel::FunctionSettingsPanel(ProgrammingDocument &document, QWidget *parent)
    : QGroupBox(parent)
    , m_document(document)
{
    setObjectName(QStringLiteral("Frame2"));
    auto *layout = new QGridLayout(this);
    layout->setVerticalSpacing(12);
    for (const auto &[labelName, listName, value] : SettingRows) {
        auto *label = new QLabel;
        label->setObjectName(QLatin1StringView(labelName));
        auto *list = new QComboBox;
        list->setObjectName(QLatin1StringView(listName));
        list->setMinimumWidth(twipsToPixels(this, 1335));
        label->setBuddy(list);
        // m_settings.size() before the push gives rows 0 to 5.
        layout->addWidget(label, int(m_settings.size()), 0);
        layout->addWidget(list, int(m_settings.size()), 1);
        connect(list, &QComboBox::currentIndexChanged, this, [this, list, value](int index) {
            // Refused (the frame is disabled then, so only a program could choose): the list
            // shows the setting again.
            if (!m_document.edit(Command::ChangeSetting, [&](EditorState &state) { state.*value = index; }))
                showSettings();
        });
        m_settings.push_back({label, list, value});
    }
    // The stretch row after the last list keeps the lists packed at the top.
    layout->setRowStretch(int(m_settings.size()), 1);
    makeLegibleWhenDisabled(this);
    connect(&m_document, &ProgrammingDocument::programmingChanged, this, &FunctionSettingsPanel::showSettings);
}

void FunctionSettingsPanel::retranslate(LanguageMode mode)
{
    auto caption = [mode](const QString &key) { return captionText(key, mode); };
    setTitle(caption(objectName()));
    for (const Setting &setting : m_settings)
        setting.label->setText(caption(setting.label->objectName()));
    for (const Setting &setting : m_settings)
        setItems(setting.list, listItems(setting.list->objectName(), mode));
    // setItems kept the old positions; this re-reads the document so each list matches the stored
    // value.
    showSettings();
}

void FunctionSettingsPanel::showSettings()
{
    for (const Setting &setting : m_settings) {
        const int index = m_document.state().*setting.value;
        const QSignalBlocker quiet(setting.list);
        // A stored value outside the list's items shows no selection, and the blocker keeps that
        // from becoming an edit.
        setting.list->setCurrentIndex(index >= 0 && index < setting.list->count() ? index : -1);
    }
}

QString FunctionSettingsPanel::titleIn(LanguageMode mode)
{
    return captionText(QStringLiteral("Frame2"), mode);
}

QList<std::pair<QString, QString>> FunctionSettingsPanel::settingsOf(const EditorState &state, LanguageMode mode)
{
    QList<std::pair<QString, QString>> shown;
    for (const auto &[labelName, listName, value] : SettingRows)
        shown.push_back({captionText(QString::fromLatin1(labelName), mode),
                         listItems(QString::fromLatin1(listName), mode).value(state.*value)});
    return shown;
}
