#include "dialogs/portdialog.h"

#include "help/controlhelp.h"
#include "i18n/captions.h"
#include "i18n/controlnames.h"
#include "link/portselection.h"
#include "link/radiofinder.h"
#include "link/sessiondriver.h"
#include "widgets/accessibility.h"
#include "widgets/desktop.h"
#include "wording/portwording.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

// A slot's label as its button shows it: a long device path is shortened in the middle, so
// that the dialog keeps its four rows of five and stays narrow; the tooltip has it whole.
QString buttonLabel(const QRadioButton *button, const QString &label)
{
    const QFontMetrics metrics(button->font());
    return metrics.elidedText(label, Qt::ElideMiddle, metrics.horizontalAdvance(QStringLiteral("COM20 ttyUSB10")));
}

} // namespace

PortDialog::PortDialog(SessionDriver &session, const Desktop &desktop, int slot, LanguageMode mode, QWidget *parent,
                       const PortIdentity &remembered)
    : QDialog(parent)
    , m_session(session)
    , m_desktop(desktop)
    , m_slot(slot)
    , m_remembered(remembered)
    , m_wording([mode](const Message &message) { return message.text(mode); })
{
    setObjectName(QStringLiteral("FormCOM"));
    setWindowTitle(QStringLiteral("Com"));
    new Notice(this, desktop);
    if (parent)
        setWindowIcon(parent->windowIcon());
    auto *layout = new QGridLayout(this);
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < PortSlots::Count; ++i) {
        auto *button = new QRadioButton(QStringLiteral("COM%1").arg(i + 1));
        button->setObjectName(QStringLiteral("OptionCOM_%1").arg(i));
        group->addButton(button, i);
        layout->addWidget(button, i / 5, i % 5); // four rows of five
        button->installEventFilter(this);
        m_buttons[i] = button;
    }
    connect(group, &QButtonGroup::idClicked, this, &PortDialog::choose);
    // Shown only when brltty may have taken the cable's adapter.
    m_brlttyHint = new QLabel(m_wording(Messages::BrlttyHint));
    m_brlttyHint->setObjectName(QStringLiteral("LabelBrltty"));
    m_brlttyHint->setWordWrap(true);
    m_brlttyHint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_brlttyHint, PortSlots::Count / 5, 0, 1, 5);
    m_findStatus = new QLabel;
    m_findStatus->setObjectName(QStringLiteral("LabelFind"));
    m_findStatus->setWordWrap(true);
    m_findStatus->hide();
    layout->addWidget(m_findStatus, PortSlots::Count / 5 + 1, 0, 1, 5);
    m_findButton = new QPushButton(captionText(u"FormCOM.Command2", mode));
    m_findButton->setObjectName(QStringLiteral("Command2"));
    m_findButton->setAutoDefault(false);
    m_finder = new RadioFinder(desktop.sessionTicks, &m_session, this);
    connect(m_findButton, &QPushButton::clicked, this, &PortDialog::findRadio);
    connect(m_finder, &RadioFinder::trying, this, [this](const PortSlots::Entry &slot) {
        showFinding(m_wording(Messages::FindTrying).arg(slot.number).arg(slot.device));
    });
    connect(m_finder, &RadioFinder::finished, this, &PortDialog::radioFound);
    layout->addWidget(m_findButton, PortSlots::Count / 5 + 2, 0, 1, 2, Qt::AlignLeft);
    // Closes as Escape does; the default button, so that Enter closes too.
    auto *close = new QPushButton(captionText(u"FormCOM.Command1", mode));
    close->setObjectName(QStringLiteral("Command1"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, PortSlots::Count / 5 + 2, 2, 1, 3, Qt::AlignRight);
    Accessibility::nameControls(this, mode);
    ControlHelp::explain(this, mode); // the slots then say what they are (showTable)
    showSlots();
    m_present = presentDevices();
    // Plugging is followed while the dialog is open: the list is looked at every second.
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, &PortDialog::followPlugging);
    poll->start(PollInterval);
}

void PortDialog::findRadio()
{
    for (QRadioButton *button : m_buttons)
        button->setEnabled(false);
    m_findButton->setEnabled(false);
    m_finder->start(m_slots);
}

void PortDialog::radioFound(const RadioFinder::Result &result)
{
    const int slot = result.found;
    letGoOfPort(slot != 0); // none found: the port held before is given back, not chosen anew
    QStringList lines;
    if (slot) {
        m_slot = slot;
        lines << m_wording(Messages::FindFound).arg(slot).arg(m_slots.at(slot - 1).device);
    } else {
        lines << m_wording(Messages::FindNone);
    }
    for (const PortSlots::Entry &skipped : result.skipped)
        lines << m_wording(Messages::FindSkipped)
                     .arg(skipped.number)
                     .arg(PortWording::reasonText(skipped.problem, m_wording));
    showFinding(lines.join(u'\n'));
    m_findButton->setEnabled(true);
    showTable();
    if (slot)
        m_buttons[slot - 1]->setChecked(true);
    updateTabStop();
}

// What finding the radio does, shown and said.
void PortDialog::showFinding(const QString &text)
{
    m_findStatus->setText(text);
    m_findStatus->show();
    growToFit();
    Notice::of(this).say(text);
}

// The dialog grows to a result of several lines, which would be cut off otherwise: a window's
// minimum size does not follow the height its wrapped text needs at the width it has.
void PortDialog::growToFit()
{
    layout()->activate();
    if (const int needed = heightForWidth(width()); needed > height())
        resize(width(), needed);
}

// Closing during a search stops it first; the window's port is given back.
void PortDialog::reject()
{
    m_finder->abort();
    QDialog::reject();
}

QStringList PortDialog::presentDevices() const
{
    QStringList present;
    for (const PortSlots::Device &device : m_desktop.machine.devices())
        present << device.path;
    for (const QString &path : PortSlots::extraDevices())
        present << path + (QFileInfo::exists(path) ? QStringLiteral(" +") : QStringLiteral(" -"));
    return present;
}

// A device plugged in or pulled while the dialog is open: the slots are bound afresh. Nothing is
// opened: the port in use stays as it is and counts as usable, a device seen before keeps what
// its probe said, a new one counts as usable until chosen, and a path naming nothing says why.
// The chosen device stays chosen, under its new number if the slots moved.
void PortDialog::followPlugging()
{
    if (m_finder->isRunning())
        return; // the search holds the slots; plugging is looked at again after it
    const QStringList present = presentDevices();
    if (present == m_present)
        return;
    const QStringList before = std::exchange(m_present, present);
    auto wasPresent = [&before](const QString &path) {
        return before.contains(path) || before.contains(path + QStringLiteral(" +"));
    };
    const QString chosen = m_slot >= 1 && m_slot <= m_slots.size() ? m_slots.at(m_slot - 1).device : QString();
    const QString inUse = m_session.isPortOpen() ? m_session.link().device() : QString();
    QList<PortSlots::Entry> table =
        PortSlots::bind(m_desktop.machine.devices(), PortSlots::extraDevices(), PortSlots::systemNaming());
    for (PortSlots::Entry &slot : table) {
        auto known = std::find_if(m_slots.cbegin(), m_slots.cend(),
                                  [&slot](const PortSlots::Entry &old) { return old.device == slot.device; });
        if (slot.device.isEmpty())
            slot.problem = {PortSlots::Problem::Kind::NoDevice, std::nullopt, {}};
        else if (PortSlots::sameDevice(slot.device, inUse))
            slot.problem = {};
        else if (!QFileInfo::exists(slot.device))
            slot.problem = PortSlots::probeDevice(slot.device); // there is nothing to open
        else if (known != m_slots.cend() && wasPresent(slot.device))
            slot.problem = known->problem;
        else
            slot.problem = {};
        slot.usable = slot.problem.isNone();
    }
    m_slots = table;
    for (const PortSlots::Entry &slot : std::as_const(m_slots))
        if (!chosen.isEmpty() && slot.device == chosen)
            m_slot = slot.number;
    showTable();
    if (m_slot >= 1 && m_slot <= PortSlots::Count && m_slots.at(m_slot - 1).device == chosen && !chosen.isEmpty())
        m_buttons[m_slot - 1]->setChecked(true);
    updateTabStop();
}

// The probe: every slot's device is tried; the port of the remembered slot, or else of the
// first usable one, is checked to open. The remembered slot's button shows checked.
void PortDialog::showSlots()
{
    const PortSelection selection = openPreferredPort(m_session, m_desktop.machine, m_slot, m_remembered);
    // The first usable port, taken because nothing was chosen, is not the user's choice.
    letGoOfPort(selection.choice.remembered);
    m_slots = selection.table;
    showTable();
    if (selection.choice.slot != 0) { // else nothing usable: no port is open, the remembered number stays
        m_slot = selection.choice.slot;
        if (selection.choice.remembered)
            m_buttons[m_slot - 1]->setChecked(true);
    }
    updateTabStop();
}

// The buttons as the slots are: label, greyed or not, name, and the device and adapter (or why
// not) as tooltip, status tip and description; and the brltty hint.
void PortDialog::showTable()
{
    const bool brltty = PortSlots::brlttyMayHoldAdapter(m_desktop.machine.devices(), m_desktop.machine.programs());
    m_brlttyHint->setVisible(brltty);
    setAccessibleDescription(brltty ? m_brlttyHint->text() : QString()); // read with the dialog's title
    for (const PortSlots::Entry &slot : m_slots) {
        QRadioButton *button = m_buttons[slot.number - 1];
        button->setText(buttonLabel(button, slot.label));
        button->setEnabled(slot.usable);
        button->setAccessibleName(ControlNames::ofPortSlot(slot.number, slot.device));
        const QString reason = PortWording::reasonText(slot.problem, m_wording);
        // The tooltip's second line says what the adapter is, to tell two adapters apart.
        const QString adapter = PortWording::adapterText(slot.adapter, m_wording);
        if (slot.device.isEmpty())
            ControlHelp::describe(button, reason);
        else
            ControlHelp::describe(button,
                                  (slot.usable ? slot.device : slot.device + QStringLiteral(": ") + reason)
                                      + (adapter.isEmpty() ? QString() : u'\n' + adapter));
    }
}

void PortDialog::updateTabStop()
{
    QRadioButton *stop = nullptr;
    for (QRadioButton *button : m_buttons) {
        if (!button->isEnabled())
            continue;
        if (button->isChecked()) {
            stop = button;
            break;
        }
        if (!stop)
            stop = button;
    }
    for (QRadioButton *button : m_buttons)
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

int PortDialog::usableSlotFrom(int slot, int step) const
{
    for (int next = slot + step; next >= 1 && next <= PortSlots::Count; next += step)
        if (m_buttons[next - 1]->isEnabled())
            return next;
    return 0;
}

bool PortDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QRadioButton *>(watched);
    if (!button || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    int step = 0;
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left)
        step = -1;
    else if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)
        step = 1;
    if (step == 0 || key->modifiers() & ~Qt::KeypadModifier)
        return QDialog::eventFilter(watched, event);
    const int from = int(std::find(m_buttons.begin(), m_buttons.end(), button) - m_buttons.begin()) + 1;
    if (const int next = usableSlotFrom(from, step)) {
        QRadioButton *target = m_buttons[next - 1];
        target->setFocus(Qt::TabFocusReason);
        target->click();
    }
    return true;
}

void PortDialog::choose(int index)
{
    m_slot = index + 1;
    updateTabStop();
    QString error;
    if (!m_session.openPort(m_slots[index].device, &error))
        ControlHelp::describe(m_buttons[index], m_slots[index].device + QStringLiteral(": ") + error); // stays closed
    letGoOfPort();
}

// The port just opened was only checked: its device is kept for the window, the port let go.
void PortDialog::letGoOfPort(bool chosen)
{
    if (chosen && m_session.isPortOpen())
        m_openedDevice = m_session.link().device();
    m_session.closePort();
}
