#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

class RadioSimulator;

// The radios one cable meets in turn, and the person who swaps them. Each appearance puts a
// radio on the cable with the memory it had when last taken off. The person takes it off once the
// program is done with it: after a whole read, the program polls with a handshake only, which the
// radio answers before it goes. A radio that failed the program (silent, or cut off in a write)
// is taken off a while after its last reply. The next goes on after the swap time; after the last
// the cable stays silent. The radio on the cable is one RadioSimulator, whose memory and band
// change with each appearance, and which listens to nothing while no radio is on.
class RadioStream : public QObject
{
    Q_OBJECT

public:
    // Every radio of every link is told apart by its two power tuning bytes: the radio's number
    // modulo 256, and 16 times the link plus the number's higher part. Both fit a byte only so far.
    static constexpr int MaxRadio = 4095;
    static constexpr int MaxLinks = 15;
    static constexpr int DefaultSwapTime = 3000; // ms: a person takes a few seconds to swap a radio
    // The program's time-out of 3 s, and a moment for the person to see it.
    static constexpr int DefaultFaultTime = 5000; // ms

    // How an appearance goes wrong.
    enum class Fault {
        None,
        Silent,           // answers the first session it sees, then nothing
        CutOff,           // the first write is acknowledged for cutOffBlocks blocks, then nothing
        SwapBeforeVerify, // taken off when its first write ends, the next put on at once
    };

    struct Appearance
    {
        int radio = 0;           // from 1
        std::optional<int> band; // reported from this appearance on
        Fault fault = Fault::None;
        int cutOffBlocks = 0;

        bool operator==(const Appearance &) const = default;
    };

    // The appearances a stream file lists, a line each; nullopt with "line N: why" in error.
    static std::optional<QList<Appearance>> parse(const QString &text, QString *error);
    // Radios 1 to count, once each.
    static QList<Appearance> radios(int count);
    // What radio (from 1) on link (from 1) holds before the program first writes to it: memory
    // with the radio's own power tuning bytes.
    static QByteArray memoryOfRadio(QByteArray memory, int link, int radio);

    // Takes the simulator over: it listens to nothing until start().
    RadioStream(RadioSimulator &simulator, int link, QList<Appearance> appearances, const QByteArray &memory,
                QObject *parent = nullptr);

    void setSwapTime(int ms) { m_swapTime = ms; }
    void setFaultTime(int ms) { m_faultTime = ms; }
    // The band code every radio reports until an appearance gives it a band; none: its memory's.
    void setBandCode(std::optional<quint8> code) { m_bandCode = code; }

    // Puts the first radio on the cable.
    void start();

    int link() const { return m_link; }
    const QList<Appearance> &appearances() const { return m_appearances; }
    // The radios of the stream, by number.
    QList<int> radioNumbers() const { return m_radios.keys(); }
    // A radio's memory as it is now, on the cable or off.
    QByteArray memoryOf(int radio) const;
    // The appearance on the cable (from 1), 0 while none is.
    int currentAppearance() const { return m_current + 1; }

signals:
    void presented(int appearance, int radio);
    void writeStarted(int appearance, int radio);
    void writeEnded(int appearance, int radio, int blocks);
    // It will answer nothing more; it is taken off after the fault time.
    void fellSilent(int appearance, int radio);
    void takenOff(int appearance, int radio);

private:
    struct Radio
    {
        QByteArray memory;
        std::optional<quint8> bandCode;
    };

    const Appearance &onCable() const { return m_appearances.at(m_current); }
    void presentNext();
    void sessionEnded(int blocksWritten, bool wholeMemoryRead, bool handshakeOnly);
    void fallSilent();
    void takeOff(int swapTime);

    RadioSimulator &m_simulator;
    int m_link;
    QList<Appearance> m_appearances;
    QMap<int, Radio> m_radios;
    std::optional<quint8> m_bandCode;
    int m_swapTime = DefaultSwapTime;
    int m_faultTime = DefaultFaultTime;

    int m_current = -1; // the index of the appearance on the cable
    int m_next = 0;
    // Of the appearance on the cable.
    int m_sessions = 0;
    int m_writes = 0;
    bool m_readWhole = false;

    QTimer m_takeOffTimer; // the person takes a failed radio off
    QTimer m_swapTimer;    // and puts the next on
};
