#pragma once

#include <QFile>
#include <QObject>
#include <QString>

class RadioStream;

// What became of every radio of a stream, in files of one folder, for tests to check byte by byte.
// For link L, made afresh when the record opens:
//   link-L-appearance-A.bin  the radio's 1024 bytes as appearance A puts it on the cable
//   link-L-radio-K.bin       radio K's 1024 bytes after each session that wrote to it, when it is
//                            taken off, and when saveRadios() is called (every radio, on exit)
//   link-L-events.log        a line an event, written when it happens (a file before the line
//                            that tells of it):
//                              appearance A radio K presented
//                              appearance A radio K write started
//                              appearance A radio K write ended N blocks
//                              appearance A radio K fell silent
//                              appearance A radio K taken off
class StreamRecord : public QObject
{
    Q_OBJECT

public:
    StreamRecord(const RadioStream &stream, const QString &folder, QObject *parent = nullptr);

    // Makes the folder and the events log; false with the reason in error.
    bool open(QString *error);
    void saveRadios();

signals:
    // A file could not be written: the record goes on without it.
    void failed(const QString &message);

private:
    QString fileName(const QString &name) const;
    void saveRadio(int radio);
    void save(const QString &file, const QByteArray &memory);
    void note(int appearance, int radio, const QString &event);

    const RadioStream &m_stream;
    QString m_folder;
    QFile m_events;
};
