#pragma once

#include "link/portslots.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <array>
#include <optional>

// How a session with a radio on one port ended and what it moved, in one vocabulary for every
// program that reports sessions to scripts (qv540-cli --json, a job over many ports): the same
// names and the same JSON object whatever ran the session.
struct SessionOutcome
{
    enum class Result {
        Ok,
        NotThere,     // the device is not there
        PortBusy,     // another program holds the device
        NoAnswer,     // no QV-540 identified itself
        CutOff,       // the session ended midway: the device vanished, or the radio fell silent
        BandMismatch, // the radio's band differs from the file's; nothing was written
        Differs,      // the radio holds other than the file writes
    };

    // "OK", "NOT_THERE", "PORT_BUSY", "NO_ANSWER", "CUT_OFF", "BAND_MISMATCH", "DIFFERS".
    static QString nameOf(Result result);

    QString port;   // as the user named it: "COM3", "/dev/serial/by-id/usb-..."
    QString device; // the device opened
    std::optional<PortSlots::Adapter> adapter;
    QString model;                // the model identifier the radio gave, empty when none identified itself
    int band = -1;                // the radio's band index, -1 when unknown
    std::optional<Result> result; // none for a failure outside the vocabulary (a port the account may not use)
    int blocksDone = 0;
    int blocksTotal = 0;
    double seconds = 0;
    std::optional<QByteArray> sha256;                 // of the bytes sent or read
    std::optional<std::array<quint8, 2>> powerTuning; // radio addresses 0x0183 and 0x0188, when read

    // Every key always, null where nothing is known or there is no result; power_tuning only
    // where it was read.
    QJsonObject json() const;
};
