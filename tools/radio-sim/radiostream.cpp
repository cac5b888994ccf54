/*
 * Parses stream files into appearances and plays them out on one RadioSimulator, deciding when
 * each radio goes on and off the cable. Each radio's memory lives in m_radios between appearances:
 * presentNext loads it into the simulator, and takeOff copies the simulator's memory back. The
 * simulator's sessionEnded and fellSilent signals drive the moves. A whole read followed by a
 * handshake-only poll, a swap-before-verify write, or a silent or cut-off radio each lead to
 * takeOff, either directly or through the take-off timer. The swap timer then calls presentNext.
 * m_current is -1 between appearances, and sessionEnded, fallSilent and takeOff return early then.
 */
#include "radiostream.h"

#include "radiosimulator.h"

#include "image/editorstate.h"
#include "image/layout.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int PowerTuningLow = Layout::offsetOf(Layout::Field::PowerTuning1);
constexpr int PowerTuningHigh = Layout::offsetOf(Layout::Field::PowerTuning2);

// Reads text as a decimal int from `from` to `to`, both ends included. Empty, non-numeric or
// out-of-range text gives nullopt, so "band=" and "band=9x" are both refused.
std::optional<int> numberIn(const QString &text, int from, int to)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < from || value > to)
        return std::nullopt;
    return value;
}

// One option of an appearance into appearance; false with the reason in error.
bool takeOption(const QString &option, RadioStream::Appearance &appearance, QString *error)
{
    using Fault = RadioStream::Fault;
    const QString name = option.section(u'=', 0, 0);
    const QString value = option.section(u'=', 1);
    const bool valued = option.contains(u'=');
    // An appearance has one fault at most: any second fault option is refused, even a repeat of
    // the same one such as "silent silent".
    auto setFault = [&](Fault fault) {
        if (appearance.fault != Fault::None) {
            *error = QStringLiteral("silent, cut-off and swap-before-verify exclude each other");
            return false;
        }
        appearance.fault = fault;
        return true;
    };
    // Options without '=' reach only the exact-match checks below, so a bare band or cut-off ends
    // as an unknown option. A second band= on the same line finds appearance.band already set and
    // is refused.
    if (name == QLatin1StringView("band") && valued) {
        const auto band = numberIn(value, 0, BandCount - 1);
        if (!band || appearance.band) {
            *error = QStringLiteral("band= takes one band, 0 to %1").arg(BandCount - 1);
            return false;
        }
        appearance.band = band;
        return true;
    }
    if (name == QLatin1StringView("cut-off") && valued) {
        const auto blocks = numberIn(value, 0, 255);
        if (!blocks) {
            *error = QStringLiteral("cut-off= takes a number of blocks, 0 to 255");
            return false;
        }
        appearance.cutOffBlocks = *blocks;
        return setFault(Fault::CutOff);
    }
    if (option == QLatin1StringView("silent"))
        return setFault(Fault::Silent);
    if (option == QLatin1StringView("swap-before-verify"))
        return setFault(Fault::SwapBeforeVerify);
    *error = QStringLiteral("unknown option %1").arg(option);
    return false;
}

// A line's fields, without its comment.
QStringList fieldsOf(const QString &line)
{
    // Static, so the expression is built once. Everything after the first # is dropped, then runs
    // of whitespace split the rest: "3 band=2  # x" gives 3 and band=2.
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return line.section(u'#', 0, 0).split(space, Qt::SkipEmptyParts);
}

} // namespace

std::optional<QList<RadioStream::Appearance>> RadioStream::parse(const QString &text, QString *error)
{
    QList<Appearance> appearances;
    const QStringList lines = text.split(u'\n');
    // Blank and comment-only lines are skipped but still counted, so at + 1 in a message is the
    // line's number in the file. Empty text yields an empty list, not nullopt.
    for (qsizetype at = 0; at < lines.size(); ++at) {
        const QStringList fields = fieldsOf(lines.at(at));
        if (fields.isEmpty())
            continue;
        auto refuse = [&](const QString &why) {
            *error = QStringLiteral("line %1: %2").arg(at + 1).arg(why);
            return std::nullopt;
        };
        // The first field is the radio and the rest are options, so "5 cut-off=10" becomes radio 5
        // with fault CutOff after 10 blocks.
        const auto radio = numberIn(fields.first(), 1, MaxRadio);
        if (!radio)
            return refuse(QStringLiteral("a line starts with the radio's number, 1 to %1").arg(MaxRadio));
        Appearance appearance;
        appearance.radio = *radio;
        QString why;
        for (const QString &option : fields.mid(1))
            if (!takeOption(option, appearance, &why))
                return refuse(why);
        appearances << appearance;
    }
    return appearances;
}

QList<RadioStream::Appearance> RadioStream::radios(int count)
{
    QList<Appearance> appearances;
    // A count below 1 gives an empty list.
    for (int radio = 1; radio <= count; ++radio)
        appearances << Appearance {radio, std::nullopt, Fault::None, 0};
    return appearances;
}

QByteArray RadioStream::memoryOfRadio(QByteArray memory, int link, int radio)
{
    // Pads with 0xFF, or truncates, to exactly the simulator's size before the two bytes are set.
    // For radio 300 on link 2, the low byte is 300 % 256 = 44 and the high byte is 16 * 2 + 300 /
    // 256 = 33.
    memory.resize(RadioSimulator::MemorySize, char(0xFF));
    memory[PowerTuningLow] = char(radio % 256);
    memory[PowerTuningHigh] = char(16 * link + radio / 256);
    return memory;
}

RadioStream::RadioStream(RadioSimulator &simulator, int link, QList<Appearance> appearances, const QByteArray &memory,
                         QObject *parent)
    : QObject(parent)
    , m_simulator(simulator)
    , m_link(link)
    , m_appearances(std::move(appearances))
{
    // A radio that appears more than once gets one entry, made at its first appearance, so later
    // appearances resume with the memory it was last taken off with.
    for (const Appearance &appearance : std::as_const(m_appearances))
        if (!m_radios.contains(appearance.radio))
            m_radios.insert(appearance.radio, {memoryOfRadio(memory, link, appearance.radio), std::nullopt});
    m_simulator.setListening(false);
    m_takeOffTimer.setSingleShot(true);
    m_swapTimer.setSingleShot(true);
    connect(&m_takeOffTimer, &QTimer::timeout, this, [this] { takeOff(m_swapTime); });
    connect(&m_swapTimer, &QTimer::timeout, this, &RadioStream::presentNext);
    connect(&m_simulator, &RadioSimulator::sessionEnded, this, [this](const RadioSimulator::Session &session) {
        sessionEnded(session.blocksWritten, session.wholeMemoryRead, session.handshakeOnly());
    });
    connect(&m_simulator, &RadioSimulator::writeStarted, this, [this] {
        if (m_current >= 0)
            emit writeStarted(currentAppearance(), onCable().radio);
    });
    connect(&m_simulator, &RadioSimulator::fellSilent, this, &RadioStream::fallSilent);
}

void RadioStream::start()
{
    presentNext();
}

QByteArray RadioStream::memoryOf(int radio) const
{
    // The radio on the cable has its live memory in the simulator, while m_radios holds it only as
    // of its last take-off. An unknown radio number gives an empty array.
    if (m_current >= 0 && onCable().radio == radio)
        return m_simulator.memory();
    return m_radios.value(radio).memory;
}

void RadioStream::presentNext()
{
    // m_next only grows, so each appearance is presented once, in list order.
    if (m_next >= m_appearances.size())
        return; // the cable stays silent
    m_current = m_next++;
    m_sessions = 0;
    m_writes = 0;
    m_readWhole = false;
    const Appearance &appearance = onCable();
    Radio &radio = m_radios[appearance.radio];
    // A band given here is stored on the radio, so its later appearances keep reporting it.
    // Without one, the radio's stored code wins over the stream-wide m_bandCode, and when both are
    // absent nullopt is passed.
    if (appearance.band)
        radio.bandCode = Layout::BandCodes[*appearance.band];
    m_simulator.setMemory(radio.memory);
    m_simulator.setBandCode(radio.bandCode ? radio.bandCode : m_bandCode);
    // -1 means no cut-off, so only a CutOff appearance arms it.
    m_simulator.cutOffNextWrite(appearance.fault == Fault::CutOff ? appearance.cutOffBlocks : -1);
    m_simulator.setListening(true);
    emit presented(currentAppearance(), appearance.radio);
}

void RadioStream::sessionEnded(int blocksWritten, bool wholeMemoryRead, bool handshakeOnly)
{
    if (m_current < 0)
        return;
    const Appearance &appearance = onCable();
    // Computed before the increment, so it is true only for the appearance's first session, the
    // one a Silent radio still answers.
    const bool first = m_sessions++ == 0;
    if (blocksWritten > 0) {
        emit writeEnded(currentAppearance(), appearance.radio, blocksWritten);
        // Swapped in haste: the next radio is there before the program reads back.
        if (m_writes++ == 0 && appearance.fault == Fault::SwapBeforeVerify) {
            takeOff(0);
            return;
        }
    }
    // The program polls once it is done with the radio; a poll before its first read finds it.
    if (handshakeOnly && m_readWhole) {
        takeOff(m_swapTime);
        return;
    }
    // Updated after the handshake check, so no session that includes the whole read ends the
    // appearance by itself.
    m_readWhole = m_readWhole || wholeMemoryRead;
    // A Silent radio stops listening right after its first session and goes through the same timed
    // take-off as one the simulator reports silent.
    if (first && appearance.fault == Fault::Silent) {
        m_simulator.setListening(false);
        fallSilent();
    }
}

// The person takes the radio off a while after it last answered, when the program has shown that
// it fails.
void RadioStream::fallSilent()
{
    if (m_current < 0)
        return;
    emit fellSilent(currentAppearance(), onCable().radio);
    // The wait counts from the last reply, not from now. With a fault time of 5000 ms and 1200 ms
    // since the last reply, the timer fires after 3800 ms; once past the fault time, it fires at
    // once.
    m_takeOffTimer.start(int(std::max<qint64>(0, m_faultTime - m_simulator.msSinceLastReply())));
}

// Takes the radio off and puts the next on after swapTime ms.
void RadioStream::takeOff(int swapTime)
{
    if (m_current < 0)
        return;
    const Appearance appearance = onCable();
    const int number = currentAppearance();
    // Saved before listening stops, so the radio's next appearance, and memoryOf, see everything
    // written to it.
    m_radios[appearance.radio].memory = m_simulator.memory();
    m_simulator.setListening(false);
    // Disarmed so that an unused cut-off does not carry over to the next radio.
    m_simulator.cutOffNextWrite(-1);
    // Stopped because takeOff can also come from a session end while the take-off timer is still
    // pending.
    m_takeOffTimer.stop();
    // Cleared before takenOff is emitted, so handlers that call memoryOf get the memory saved just
    // above.
    m_current = -1;
    emit takenOff(number, appearance.radio);
    if (swapTime == 0)
        presentNext();
    else
        m_swapTimer.start(swapTime);
}
