#pragma once

#include "fleet/fleetplan.h"
#include "link/portslots.h"
#include "wording/languagemode.h"

#include <QDateTime>
#include <QDialog>
#include <memory>
#include <optional>

class FleetJob;
class ProgrammingDocument;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct Desktop;

// The setup of a job that programs several radios: the programming (what the window shows, as
// its Write would send it, or a data file), the cables (each port slot bound to a device as a
// check box, several may be checked; one that cannot be opened is greyed and says why), the log
// and the folder for what each radio held before. The log is by default a new file named by the
// time in the folder of the programming's data file (else the documents folder), the folder
// beside it. Start (the default button) starts the job, which the caller then takes; a log that
// holds anything is refused, so that a log never mixes two jobs. Cancel or Escape closes it.
class FleetDialog : public QDialog
{
    Q_OBJECT

public:
    // document: the programming the window shows; desktop: whom the dialog asks (its message
    // boxes and file dialogs), the machine whose slots it lists and the sessions' ticks the job
    // runs on.
    FleetDialog(const ProgrammingDocument &document, const Desktop &desktop, LanguageMode mode,
                QWidget *parent = nullptr);
    ~FleetDialog() override;

    void retranslate(LanguageMode mode);
    // The job Start started; null before, and once taken.
    std::unique_ptr<FleetJob> takeJob();
    // The job's cables as a person knows them ("COM3 (ttyUSB0)"), in the job's order.
    QStringList cableNames() const { return m_cableNames; }
    // The check box of a port slot, 1 to 20; null for a slot without a device.
    QCheckBox *cableBox(int slot) const;

    // fleet-YYYYMMDD-HHMMSS.csv in folder.
    static QString defaultLog(const QString &folder, const QDateTime &time);
    // The folder beside a log, named as the log without its extension.
    static QString folderBeside(const QString &log);

    // Start: the job starts, or the dialog stays open and says why not.
    void accept() override;

private:
    struct Cable
    {
        PortSlots::Entry slot;
        QCheckBox *box;
    };

    void chooseDataFile();
    void chooseLog();
    void followProgramming();
    void showSummary();
    void showCables();
    // The folder a relative name is taken in, and the default log's: the programming's data
    // file's, else the documents folder.
    QString homeFolder() const;
    // The window's programming: named by its file when the file holds it exactly.
    FleetProgramming shownProgramming() const;
    // The programming of a data file, as the window's Open would write it; nothing, after saying
    // why, when the file is none.
    std::optional<FleetProgramming> loadDataFile(const QString &path);
    std::optional<FleetProgramming> chosenProgramming();
    void tell(const QString &text, QWidget *focus);
    QString text(const char *key) const;

    const ProgrammingDocument &m_document;
    const Desktop &m_desktop;
    LanguageMode m_language;
    QDateTime m_opened; // names the default log
    QGroupBox *m_programmingBox;
    QRadioButton *m_shownButton;
    QRadioButton *m_fileButton;
    QLineEdit *m_fileEdit;
    QPushButton *m_fileBrowse;
    QLabel *m_summary; // the programming chosen: its file and band
    QGroupBox *m_cableBox;
    QLabel *m_noCable; // shown when no slot has a device
    QLabel *m_logLabel;
    QLineEdit *m_logEdit;
    QPushButton *m_logBrowse;
    QLabel *m_folderLabel;
    QLineEdit *m_folderEdit;
    QPushButton *m_start;
    QPushButton *m_cancel;
    QList<Cable> m_cables;
    std::optional<FleetProgramming> m_fileProgramming; // the data file chosen, loaded
    bool m_logTyped = false;                           // the log or the folder named by the user
    bool m_folderTyped = false;
    std::unique_ptr<FleetJob> m_job;
    QStringList m_cableNames;
};
