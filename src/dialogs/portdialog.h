#pragma once

#include "link/portidentity.h"
#include "link/portslots.h"
#include "link/radiofinder.h"
#include "wording/languagemode.h"
#include "wording/messages.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;
class SessionDriver;
struct Desktop;

// The port dialog: 20 option buttons, "COM1" to "COM20", for the serial port of the cable.
// Creating it probes the ports and checks that the port of the given slot, or else of the first
// usable one, opens, as start-up does; a click on a button checks that slot's port the same way.
// Each port is let go once it has opened: the window opens it for its sessions. By keyboard the slots are
// one stop of the Tab chain, entered at the checked slot; the arrow keys move to the previous
// (Up, Left) or next (Down, Right) usable slot, greyed ones skipped, and choose it as a click
// does. Close, Enter or Escape closes it; the window asks it for the slot in use when it closes.
// While it is open it follows devices plugged in and pulled, within a second. "Find the radio"
// tries each usable slot in turn (RadioFinder) and chooses the one where a QV-540 answers.
class PortDialog : public QDialog
{
    Q_OBJECT

public:
    // desktop: the machine whose ports the slots stand for, and where the dialog's notice is heard.
    // slot: the slot in use or chosen last, 1 to 20; anything else when none has been chosen.
    // remembered: the port the slot stood for when chosen, opened under whatever number it has
    // now (none: the slot's number counts).
    PortDialog(SessionDriver &session, const Desktop &desktop, int slot, LanguageMode mode, QWidget *parent = nullptr,
               const PortIdentity &remembered = {});

    // The slot in use or chosen last; the given one when no slot is usable.
    int slot() const { return m_slot; }
    // The device of the port that opened last, probed, chosen or found; empty when none opened.
    // The dialog holds no port: each is let go once it has opened.
    QString openedDevice() const { return m_openedDevice; }
    // The button of slot 1 to 20.
    QRadioButton *portButton(int slot) const { return m_buttons.at(slot - 1); }
    // Closing during a search for the radio stops the search first.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int PollInterval = 1000; // ms between looks at the devices present
    void showSlots();
    void showTable();
    void followPlugging();
    void findRadio();
    void radioFound(const RadioFinder::Result &result);
    void showFinding(const QString &text);
    void growToFit();
    // What plugging changes: the devices the system lists, and which paths of QV540_PORTS exist.
    QStringList presentDevices() const;
    void choose(int index);
    // Closes the port the dialog checked; chosen: it is the user's choice, kept as openedDevice.
    void letGoOfPort(bool chosen = true);
    // Only the checked slot (or the first usable one) is a stop of the Tab chain.
    void updateTabStop();
    // The usable slot after (step 1) or before (step -1) a slot, or 0: none.
    int usableSlotFrom(int slot, int step) const;

    SessionDriver &m_session;
    const Desktop &m_desktop;
    int m_slot;
    PortIdentity m_remembered;
    QString m_openedDevice;
    MessageWording m_wording;                                  // the language of the reasons a slot is greyed
    std::array<QRadioButton *, PortSlots::Count> m_buttons {}; // button i stands for slot i + 1
    QLabel *m_brlttyHint = nullptr;                            // shown when brltty may hold the cable's adapter
    QPushButton *m_findButton = nullptr;
    QLabel *m_findStatus = nullptr; // what finding the radio is doing or found
    RadioFinder *m_finder = nullptr;
    QList<PortSlots::Entry> m_slots;
    QStringList m_present; // the devices present when the slots were last bound
};
