/*
 * Turns an editor state into the page a dump prints, or into JSON through the shared programming
 * codec. text writes the band, the six function settings each with a reading, the keys and the
 * power tuning, then the channel table, then the texts and test frequencies. Every helper appends
 * to one QTextStream over one QString. A value outside its list prints as "no selection", and each
 * text from the state is escaped so that its control characters never reach the terminal.
 */
#include "filedump.h"

#include "image/textconversions.h"
#include "interchange/channelwords.h"
#include "interchange/programmingjson.h"
#include "rules/bands.h"

#include <QTextStream>
#include <algorithm>

namespace {

QString bandName(int band)
{
    const QStringList names = Bands::items();
    // A band outside the list gets an empty name, so band 9 prints as "Band: 9 ()".
    return band >= 0 && band < names.size() ? names.at(band) : QString();
}

// The six function settings of the main window, with a reading of each list position.
struct Setting
{
    const char *label;
    int value;
    QString meaning;
};

QString listItem(int index, const QStringList &items)
{
    // Negative or past-the-end indexes read as "no selection"; listItem(-1, {}) is used below to
    // get that text.
    return index >= 0 && index < items.size() ? items.at(index) : QStringLiteral("no selection");
}

QList<Setting> settingsOf(const EditorState &s)
{
    auto seconds = [](int value) { return QStringLiteral("%1 s").arg(value); };
    // Positions 0 to 39 stand for 15 * (n + 1) seconds: 0 gives "15 s", 39 gives "600 s".
    const bool timeoutListed = s.timeout >= 0 && s.timeout < 40;
    // 0 reads as "off" and 1 to 10 as that many seconds; anything else as "no selection".
    const bool warnListed = s.timeoutWarn >= 0 && s.timeoutWarn <= 10;
    const bool squelchListed = s.squelch >= 0 && s.squelch <= 9;
    return {
        {"Voice prompt", s.voicePrompt, listItem(s.voicePrompt, {"off", "Chinese", "English"})},
        {"Time-out", s.timeout, timeoutListed ? seconds(15 * (s.timeout + 1)) : listItem(-1, {})},
        {"Time-out warning", s.timeoutWarn,
         warnListed ? (s.timeoutWarn == 0 ? QStringLiteral("off") : seconds(s.timeoutWarn)) : listItem(-1, {})},
        {"Squelch", s.squelch, squelchListed ? QStringLiteral("level %1").arg(s.squelch) : listItem(-1, {})},
        {"Battery save", s.batterySave, listItem(s.batterySave, {"off", "on"})},
        {"Key beep", s.beep, listItem(s.beep, {"off", "on"})},
    };
}

// Texts come from a file or a radio's memory and may hold any byte: a control character would
// act on the terminal, so each is written as diff and the error lines write it ("\x1B").
QString quoted(const QString &text)
{
    // Quotes are escaped too, so a quote inside the text cannot look like the end of the quoted
    // value.
    return u'"' + escapedText(text, Escapes::ControlsAndQuotes) + u'"';
}

QString shown(const QString &text)
{
    // An empty field prints as "-" so that no column of the table is left blank.
    return text.isEmpty() ? QStringLiteral("-") : escapedText(text, Escapes::Controls);
}

void writeChannels(QTextStream &out, const EditorState &state)
{
    // A state with no channel at all prints one line instead of an empty table.
    if (std::none_of(state.channels.begin(), state.channels.end(),
                     [](const auto &channel) { return channel.has_value(); })) {
        out << "Channels: none\n";
        return;
    }
    const QString row = QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8  %9\n");
    // A positive field width right-aligns and a negative one left-aligns, so the heading lines up
    // with the rows below.
    out << row.arg("Ch", 2)
               .arg("RX", -9)
               .arg("TX", -9)
               .arg("RX tone", -7)
               .arg("TX tone", -7)
               .arg("Power", -5)
               .arg("Busy lock", -9)
               .arg("Bandwidth", -9)
               .arg("Scan");
    // Channels are numbered from 1 and state.channel takes that number; empty slots are skipped,
    // so the table lists only channels that exist.
    for (int number = 1; number <= ChannelCount; ++number) {
        const auto &c = state.channel(number);
        if (!c)
            continue;
        out << row.arg(number, 2)
                   .arg(shown(c->rx.text()), -9)
                   .arg(shown(c->tx.text()), -9)
                   .arg(shown(c->rxTone.text()), -7)
                   .arg(shown(c->txTone.text()), -7)
                   .arg(c->power == Power::High ? "high" : "low", -5)
                   .arg(QLatin1StringView(ChannelWords::BusyLock.at(c->busyLock == BusyLock::Carrier)), -9)
                   .arg(c->bandwidth == Bandwidth::Wide ? "wide" : "narrow", -9)
                   .arg(c->scan ? "yes" : "no");
    }
}

void writeTables(QTextStream &out, const EditorState &s)
{
    // Each text is quoted, so an empty one still shows as "".
    out << "Embedded texts: " << quoted(s.embeddedTexts[0]) << ", " << quoted(s.embeddedTexts[1]) << '\n';
    out << "Code texts:";
    // The codes are shown as 1 to 8 and stored at indexes 0 to 7.
    for (int i = 1; i <= 8; ++i)
        out << ' ' << i << '=' << quoted(s.autoDialCodes[i - 1]);
    out << '\n';
    out << "Test frequencies (RX/TX):";
    bool any = false;
    for (int i = 0; i < ChannelCount; ++i) {
        const auto &pair = s.testFrequencyTable.at(i);
        // A pair with both sides empty is left out; a pair with one side set shows "-" for the
        // other.
        if (pair.rx.isEmpty() && pair.tx.isEmpty())
            continue;
        out << "\n  " << QString::number(i + 1).rightJustified(2) << "  " << shown(pair.rx) << " / " << shown(pair.tx);
        any = true;
    }
    // With at least one pair the list ends with a newline; with none, " none" ends the heading
    // line.
    out << (any ? "\n" : " none\n");
}

} // namespace

namespace FileDump {

QString text(const EditorState &state)
{
    QString page;
    QTextStream out(&page);
    out << "Band: " << state.currentBand << " (" << bandName(state.currentBand) << ")\n";
    for (const Setting &setting : settingsOf(state))
        out << setting.label << ": " << setting.value << " (" << setting.meaning << ")\n";
    out << "Keys: PF1 " << state.keyFunction1 << ", PF2 " << state.keyFunction2 << '\n';
    out << "Power tuning: high " << state.powerTuning1 << ", low " << state.powerTuning2 << '\n';
    out << '\n';
    writeChannels(out, state);
    out << '\n';
    writeTables(out, state);
    return page;
}

QJsonObject json(const EditorState &state)
{
    return ProgrammingJson::toJson(state);
}

} // namespace FileDump
