/*
 * Turns the outcome of a CSV import or paste into report text in the caller's language: a headline
 * of success or the failure's reason, followed by the skipped rows. Each skipped row's reason maps
 * to a message whose placeholders take the column, band and an excerpt of the cell. The report
 * names at most maxRows of those rows and counts the rest.
 */
#include "wording/csvwording.h"

#include "image/textconversions.h"

using CsvChannelTable::Import;
using CsvChannelTable::SkippedRow;
using Reason = SkippedRow::Reason;

namespace {

// Reasons without a message of their own, UnknownValue included, take the generic unknown-value
// message.
const Message &messageOf(Reason reason)
{
    switch (reason) {
    case Reason::LocationOutOfRange: return Messages::CsvLocationOutOfRange;
    case Reason::LocationTaken: return Messages::CsvLocationTaken;
    case Reason::NoChannelLeft: return Messages::CsvNoChannelLeft;
    case Reason::NoFrequency: return Messages::CsvNoFrequency;
    case Reason::NotANumber: return Messages::CsvNotANumber;
    case Reason::OffRaster: return Messages::CsvOffRaster;
    case Reason::RxOutOfBand: return Messages::CsvRxOutOfBand;
    case Reason::TxOutOfBand: return Messages::CsvTxOutOfBand;
    case Reason::ToneRefused: return Messages::CsvToneRefused;
    case Reason::Unsupported: return Messages::CsvUnsupported;
    case Reason::PastChannel16: return Messages::CsvPastChannel16;
    case Reason::UnknownValue: break;
    }
    return Messages::CsvUnknownValue;
}

// Failure::None gives an empty string; only the unclosed-quote reason carries the line number.
QString failureReason(Import::Failure failure, int line, const CsvWording::Wording &wording)
{
    switch (failure) {
    case Import::Failure::NoFrequencyColumn: return wording(Messages::CsvNoFrequencyColumn);
    case Import::Failure::NoUsableRow: return wording(Messages::CsvNoUsableRow);
    case Import::Failure::UnclosedQuote: return wording(Messages::CsvUnclosedQuote).arg(line);
    case Import::Failure::None: break;
    }
    return {};
}

// The rows skipped, after a line end: the first maxRows named, the others counted.
QString skippedText(const QList<SkippedRow> &skipped, int count, const CsvWording::Wording &wording, int maxRows)
{
    if (skipped.isEmpty())
        return {};
    QString text = u'\n' + wording(Messages::CsvRowsSkipped);
    for (const SkippedRow &row : skipped.first(std::min<qsizetype>(maxRows, skipped.size())))
        text += u'\n' + CsvWording::skippedRowText(row, wording);
    // The remainder comes from count rather than the list's length: count 25 with maxRows 20 adds
    // one line carrying 5.
    if (count > maxRows)
        text += u'\n' + wording(Messages::CsvMoreRows).arg(count - maxRows);
    return text;
}

} // namespace

namespace CsvWording {

QString skippedRowText(const SkippedRow &row, const Wording &wording)
{
    // The value goes in last: a "%3" in a cell stays as it is. Of a cell, a short part on one line,
    // so that the reason around it is always read.
    const QString reason = wording(messageOf(row.reason))
                               .replace(QLatin1StringView("%1"), row.column)
                               .replace(QLatin1StringView("%3"), row.band)
                               .replace(QLatin1StringView("%2"), excerptOf(row.value));
    // The line number fills %1 of the row template and the worded reason fills %2.
    return wording(Messages::CsvSkippedRow).arg(QString::number(row.line), reason);
}

QString failureText(const Import &import, const Wording &wording)
{
    return failureReason(import.failure, import.failureLine, wording);
}

QString reportText(const Import &import, const QString &fileName, const Wording &wording, int maxRows)
{
    // A false state takes the failure branch, which appends the reason straight after the
    // cannot-import words.
    const QString report = import.state ? wording(Messages::CsvImported).arg(fileName, QString::number(import.imported))
                                        : wording(Messages::CsvCannotImport) + failureText(import, wording);
    return report + skippedText(import.skipped, import.skippedCount, wording, maxRows);
}

QString pasteReportText(const CsvChannelTable::Rows &rows, const Wording &wording, int maxRows)
{
    if (rows.failure != Import::Failure::None)
        return wording(Messages::PasteCannot) + failureReason(rows.failure, rows.failureLine, wording);
    // The nothing-pasted words appear only when no channel was taken and no row was skipped;
    // otherwise the channel count is given, even when it is zero.
    const QString report = rows.channels.isEmpty() && rows.skipped.isEmpty()
        ? wording(Messages::PasteNothing)
        : wording(Messages::PasteDone).arg(rows.channels.size());
    return report + skippedText(rows.skipped, rows.skippedCount, wording, maxRows);
}

} // namespace CsvWording
