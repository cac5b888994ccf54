/*
 * Records a RadioStream's signals as files in one folder. Each handler saves the relevant memory
 * first and then appends the event's line, so a test reading the log finds the file already in
 * place. memoryOf supplies the bytes: the live memory while a radio is on the cable, the stored
 * memory once it is off. Lines are logged only after open() succeeds, but memory files are written
 * either way.
 */
#include "streamrecord.h"

#include "radiostream.h"

#include <QDir>
#include <QSaveFile>

StreamRecord::StreamRecord(const RadioStream &stream, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_stream(stream)
    , m_folder(folder)
{
    connect(&stream, &RadioStream::presented, this, [this](int appearance, int radio) {
        // Saved as it is presented, before any write, so tests can compare it with what the radio
        // ends up holding.
        save(fileName(QStringLiteral("appearance-%1.bin").arg(appearance)), m_stream.memoryOf(radio));
        note(appearance, radio, QStringLiteral("presented"));
    });
    connect(&stream, &RadioStream::writeStarted, this,
            [this](int appearance, int radio) { note(appearance, radio, QStringLiteral("write started")); });
    connect(&stream, &RadioStream::writeEnded, this, [this](int appearance, int radio, int blocks) {
        saveRadio(radio);
        note(appearance, radio, QStringLiteral("write ended %1 blocks").arg(blocks));
    });
    connect(&stream, &RadioStream::fellSilent, this,
            [this](int appearance, int radio) { note(appearance, radio, QStringLiteral("fell silent")); });
    connect(&stream, &RadioStream::takenOff, this, [this](int appearance, int radio) {
        saveRadio(radio); // a write cut off never ended
        note(appearance, radio, QStringLiteral("taken off"));
    });
}

bool StreamRecord::open(QString *error)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(m_folder)) {
        *error = QStringLiteral("cannot make the folder %1").arg(m_folder);
        return false;
    }
    m_events.setFileName(fileName(QStringLiteral("events.log")));
    // Truncate starts the log afresh on each open.
    if (!m_events.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        *error = QStringLiteral("%1: %2").arg(m_events.fileName(), m_events.errorString());
        return false;
    }
    return true;
}

void StreamRecord::saveRadios()
{
    for (const int radio : m_stream.radioNumbers())
        saveRadio(radio);
}

// The folder's file of this link named `name`: link-L-name.
QString StreamRecord::fileName(const QString &name) const
{
    // For link 2 and events.log this gives folder/link-2-events.log.
    return QDir(m_folder).filePath(QStringLiteral("link-%1-%2").arg(m_stream.link()).arg(name));
}

void StreamRecord::saveRadio(int radio)
{
    save(fileName(QStringLiteral("radio-%1.bin").arg(radio)), m_stream.memoryOf(radio));
}

// Written whole, so that a test never reads half a memory.
void StreamRecord::save(const QString &file, const QByteArray &memory)
{
    QSaveFile out(file);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any earlier copy in place. The failure is reported and the record goes on.
    if (!out.open(QIODevice::WriteOnly) || out.write(memory) != memory.size() || !out.commit())
        emit failed(QStringLiteral("cannot save %1: %2").arg(file, out.errorString()));
}

void StreamRecord::note(int appearance, int radio, const QString &event)
{
    // Events that come before a successful open() are dropped without error.
    if (!m_events.isOpen())
        return;
    m_events.write(QStringLiteral("appearance %1 radio %2 %3\n").arg(appearance).arg(radio).arg(event).toUtf8());
    m_events.flush(); // tests read it while the emulator runs
}
