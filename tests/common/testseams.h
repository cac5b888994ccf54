#pragma once

// The process-wide seams through which the window's tests stand in for a person (message boxes,
// file and printer dialogs, drags), the machine's serial devices, the maker's web address and the
// session's clock; and the one guard that puts every one of them back.

#include "app/channelsheet.h"
#include "app/datafiledialog.h"
#include "link/portslots.h"
#include "link/sessiondriver.h"
#include "widgets/accessibility.h"
#include "widgets/dragrunner.h"
#include "widgets/messagebox.h"
#include "widgets/weblink.h"

#include <QtGlobal>

// Made before a test sets any seam; when it goes, every seam is as the program has it again.
class TestSeams
{
public:
    TestSeams()
        : m_webAddress(WebLink::address())
        , m_ticks(SessionDriver::ticks())
        , m_ports(qgetenv(PortSlots::EnvironmentVariable))
    {}
    ~TestSeams()
    {
        setMessageBoxResponder(nullptr);
        DataFileDialog::setChooser(nullptr);
        setPrinterChooser(nullptr);
        setDragRunner(nullptr);
        Notice::setObserver(nullptr);
        PortSlots::setSystemDeviceLister(nullptr);
        PortSlots::setProgramLister(nullptr);
        WebLink::setAddress(m_webAddress);
        SessionDriver::setTicks(m_ticks);
        if (m_ports.isNull())
            qunsetenv(PortSlots::EnvironmentVariable);
        else
            qputenv(PortSlots::EnvironmentVariable, m_ports);
    }
    Q_DISABLE_COPY_MOVE(TestSeams)

private:
    QString m_webAddress;
    SessionDriver::Ticks m_ticks;
    QByteArray m_ports;
};
