#include "dialogs/optionsdialog.h"

#include "dialogs/dtmfpage.h"
#include "i18n/listitems.h"
#include "rules/settingsrules.h"
#include "widgets/desktop.h"
#include "widgets/messagebox.h"
#include "widgets/onscreen.h"
#include "wording/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QValidator>

using namespace SettingsRules;

namespace {

// Whole seconds from 0 to 300, refused as typed (and pasted) otherwise.
class DelayValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override { return delayTextAccepted(input) ? Acceptable : Invalid; }
};

// A caption whose text the caption table gives, naming the control it belongs to, if any.
QLabel *caption(const char *name, QWidget *control = nullptr)
{
    auto *label = new QLabel;
    label->setObjectName(QLatin1StringView(name));
    label->setBuddy(control);
    return label;
}

} // namespace

OptionsDialog::OptionsDialog(ProgrammingDocument &document, const Desktop &desktop, QWidget *parent)
    : FeatureDialog(document, desktop, "Form5", parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *frames = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(buildVoxFrame());
    auto *below = new QGridLayout;
    QComboBox *pttId = addList("Combo4", &OptionalFunctions::pttId);
    QComboBox *duplicate = addList("Combo10", &OptionalFunctions::duplicate);
    below->addWidget(caption("Label4", pttId), 0, 0);
    below->addWidget(pttId, 0, 1);
    below->addWidget(caption("Label11", duplicate), 1, 0);
    below->addWidget(duplicate, 1, 1);
    below->setColumnStretch(1, 1);
    left->addLayout(below);
    left->addStretch(1);
    m_dtmfButton = new QPushButton;
    m_dtmfButton->setObjectName(QStringLiteral("Command3"));
    m_dtmfButton->setCheckable(true);
    m_dtmfButton->setAutoDefault(false); // Enter in the dialog stays with OK
    left->addWidget(m_dtmfButton, 0, Qt::AlignLeft);
    frames->addLayout(left);
    frames->addWidget(buildScanFrame());
    frames->addWidget(m_dtmfPage = new DtmfPage(objectName(), desktop));
    m_dtmfPage->hide();
    connect(m_dtmfButton, &QPushButton::toggled, this, &OptionsDialog::showDtmf);
    layout->addLayout(frames);
    addButtons(layout);
    // Reading order for Tab: the VOX frame, PTT ID, duplicate and the DTMF button, the scan frame,
    // the DTMF page when it is shown, then OK and Cancel.
    setMinimumSize(648, 382);
}

void OptionsDialog::showDtmf(bool shown)
{
    if (shown)
        m_collapsedSize = size();
    m_dtmfPage->setVisible(shown);
    layout()->activate();
    if (!shown) {
        resize(m_collapsedSize.expandedTo(minimumSize()));
        return; // narrowed, it stays where it is
    }
    // Widened to the right, as far as the page asks and the screen has room for, and moved left
    // (and up, if it grew taller) as far as needed to keep OK and Cancel on the screen.
    resize(size().expandedTo(sizeHint()).boundedTo(roomOnScreen(this)).expandedTo(minimumSizeHint()));
    keepOnScreen(this);
}

void OptionsDialog::retranslate(LanguageMode mode)
{
    FeatureDialog::retranslate(mode);
    m_dtmfPage->retranslate(mode);
}

void OptionsDialog::finishEditing()
{
    m_dtmfPage->finishEditing();
}

QWidget *OptionsDialog::buildVoxFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("VOX"));
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    m_voxCombo = addList("Combo6", &OptionalFunctions::vox);
    const std::pair<QLabel *, QComboBox *> rows[] = {
        {caption("Label8"), m_voxCombo},
        {caption("Label10"), addList("Combo7", &OptionalFunctions::voxGain)},
        {caption("Label9"), addList("Combo8", &OptionalFunctions::voxDelay)},
        {caption("Label7"), addList("Combo9", &OptionalFunctions::voxTone)}};
    int row = 0;
    for (const auto &[label, combo] : rows) {
        label->setBuddy(combo);
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row++, 1);
    }
    m_cancelCheck = new QCheckBox;
    m_cancelCheck->setObjectName(QStringLiteral("Check3"));
    m_receiveVoxCheck = new QCheckBox;
    m_receiveVoxCheck->setObjectName(QStringLiteral("Check4"));
    grid->addWidget(m_cancelCheck, row++, 0, 1, 2);
    grid->addWidget(m_receiveVoxCheck, row++, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return frame;
}

QWidget *OptionsDialog::buildScanFrame()
{
    auto *frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("Frame2"));
    auto *grid = new QGridLayout(frame);
    m_priorityCombo = addList("Combo11", &OptionalFunctions::priorityMode);
    m_priorityChannelCombo = newList("Combo12");
    connect(m_priorityCombo, &QComboBox::activated, this, &OptionsDialog::priorityModeChosen);
    connect(m_priorityChannelCombo, &QComboBox::activated, this, &OptionsDialog::priorityChannelChosen);

    m_unlockCaptions = {caption("Label17"), caption("Label16"), caption("Label18")};
    for (QLabel *label : m_unlockCaptions)
        label->installEventFilter(this);
    const std::pair<QLabel *, QComboBox *> rows[] = {
        {caption("Label14"), m_priorityCombo},
        {caption("Label15"), m_priorityChannelCombo},
        {m_unlockCaptions[0], addList("Combo13", &OptionalFunctions::revertTimeA)},
        {m_unlockCaptions[1], addList("Combo14", &OptionalFunctions::revertTimeB)},
        {m_unlockCaptions[2], addList("Combo15", &OptionalFunctions::returnChannel)}};
    int row = 0;
    for (const auto &[label, combo] : rows) {
        label->setBuddy(combo);
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row++, 1, 1, 2);
    }
    m_receiveDelayEdit = addDelayBox("Text5", m_receiveDelaySpin);
    grid->addWidget(caption("Label19", m_receiveDelayEdit), row, 0);
    grid->addWidget(m_receiveDelayEdit, row, 1);
    grid->addWidget(m_receiveDelaySpin, row++, 2);
    m_transmitDelayEdit = addDelayBox("Text6", m_transmitDelaySpin);
    grid->addWidget(caption("Label20", m_transmitDelayEdit), row, 0);
    grid->addWidget(m_transmitDelayEdit, row, 1);
    grid->addWidget(m_transmitDelaySpin, row++, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    return frame;
}

QComboBox *OptionsDialog::newList(const char *name)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QLatin1StringView(name));
    combo->addItems(listItems(objectName() + u'.' + combo->objectName(), Language::Simplified));
    return combo;
}

QComboBox *OptionsDialog::addList(const char *name, int OptionalFunctions::*setting)
{
    QComboBox *combo = newList(name);
    m_lists.push_back({combo, setting});
    return combo;
}

// A delay box with its spin bar. The bar has a position of its own, from 0 to 300, which starts
// at 0 and is never taken from the box: each of its steps writes the position into the box.
QLineEdit *OptionsDialog::addDelayBox(const char *name, QScrollBar *&spin)
{
    auto *box = new QLineEdit;
    box->setObjectName(QLatin1StringView(name));
    box->setValidator(new DelayValidator(box));
    spin = new QScrollBar(Qt::Vertical);
    spin->setObjectName(QStringLiteral("VScroll%1").arg(name[4] == '5' ? 1 : 2));
    spin->setRange(0, MaxDelay);
    spin->setSingleStep(1);
    spin->setPageStep(1);
    spin->setFixedHeight(box->sizeHint().height());
    connect(spin, &QScrollBar::valueChanged, box, [box](int position) { box->setText(QString::number(position)); });
    return box;
}

QWidget *OptionsDialog::firstControl() const
{
    return m_voxCombo;
}

// Setting the controls runs none of the priority checks: they answer the user's choices only.
void OptionsDialog::load(const EditorState &state)
{
    const OptionalFunctions &options = state.options;
    for (const SettingList &list : m_lists)
        list.combo->setCurrentIndex(listPositionOf(options.*list.setting, list.combo->count()));
    const int channel = listPositionOf(options.priorityChannel, ChannelCount + 1); // 0: none
    m_priorityChannelCombo->setCurrentIndex(channel - 1);
    m_receiveDelayEdit->setText(options.scanReceiveDelay);
    m_transmitDelayEdit->setText(options.scanTransmitDelay);
    m_cancelCheck->setChecked(options.voxCancel == 1);
    m_receiveVoxCheck->setChecked(options.voxOffOnReceive == 1);

    m_dtmfPage->load(state);
}

void OptionsDialog::store(EditorState &state)
{
    OptionalFunctions &options = state.options;
    for (const SettingList &list : m_lists)
        if (list.combo->currentIndex() >= 0) // a list showing no item leaves its setting as it was
            options.*list.setting = list.combo->currentIndex();
    options.priorityChannel = m_priorityChannelCombo->currentIndex() + 1;
    options.scanReceiveDelay = m_receiveDelayEdit->text();
    options.scanTransmitDelay = m_transmitDelayEdit->text();
    options.voxCancel = m_cancelCheck->isChecked() ? 1 : 0;
    options.voxOffOnReceive = m_receiveVoxCheck->isChecked() ? 1 : 0;

    m_dtmfPage->store(state);
}

bool OptionsDialog::showsSame(const EditorState &a, const EditorState &b) const
{
    return a.options == b.options && DtmfPage::showsSame(a, b);
}

// "Fixed" takes the first channel that has a receive frequency; without one it is refused.
void OptionsDialog::priorityModeChosen(int index)
{
    if (index != 1)
        return;
    if (const int channel = firstChannelWithFrequency(state())) {
        m_fixedPriorityChannel = channel;
        m_priorityChannelCombo->setCurrentIndex(channel - 1);
        return;
    }
    desktop().showMessageBox(this, language(), Messages::FixedNeedsChannel.text(language()), {},
                             Messages::FixedNeedsChannelTitle.text(language()));
    m_priorityCombo->setCurrentIndex(0);
}

// In "fixed" mode an empty channel cannot be the priority channel.
void OptionsDialog::priorityChannelChosen(int index)
{
    if (m_priorityCombo->currentIndex() != 1 || state().channelExists(index + 1))
        return;
    desktop().showMessageBox(this, language(), Messages::EmptyChannelChosen.text(language()));
    m_priorityChannelCombo->setCurrentIndex(m_fixedPriorityChannel - 1);
}

bool OptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        for (int caption = 1; caption <= 3; ++caption)
            if (watched == m_unlockCaptions[caption - 1])
                emit unlockCaptionClicked(caption);
    return FeatureDialog::eventFilter(watched, event);
}
