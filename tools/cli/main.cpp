// qv540-cli: reads, writes, verifies and dumps QV-540 programming from scripts, on the same
// session driver and image codec as the window.

#include "clicommand.h"
#include "cliinput.h"
#include "clirunner.h"

#include "link/portslots.h"
#include "link/sessiondriver.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    CliInput::holdClosedStandardDescriptors(); // before anything opens a file
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qv540-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QV540_VERSION));
    SessionDriver::Ticks ticks;
    if (const int tick = qEnvironmentVariableIntValue(SessionDriver::TestTickVariable); tick > 0)
        ticks.session = tick;
    CliRunner runner(stdout, stderr, ticks, PortSlots::Machine::real());
    return runner.run(CliCommand::parse(QCoreApplication::arguments()));
}
