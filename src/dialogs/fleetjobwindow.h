#pragma once

#include "fleet/cableworker.h"
#include "wording/languagemode.h"
#include "wording/messages.h"

#include <QDialog>

class FleetJob;
struct FleetRow;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
struct Desktop;

// A running job that programs several radios, as the person swapping them follows it: a line per
// cable (its port, then what it does or what the person is to do), the rows of the log as they
// are logged, how many ended with each result, and the rows whose radios still need attention.
// Every change of a cable's step is said to a screen reader (a write's percentages are not), and
// the desktop beeps when a radio may be taken off. Stop ends the job cleanly; Open the Log opens
// the log in the desktop's program for it. It stays open while its job runs; once the job has
// ended it says so (and why, if it ended by itself), keeps what it shows, and Close closes it.
class FleetJobWindow : public QDialog
{
    Q_OBJECT

public:
    // cableNames: the job's cables as the person knows them, in the job's order. The job and the
    // desktop outlive the window.
    FleetJobWindow(FleetJob &job, const QStringList &cableNames, const Desktop &desktop, LanguageMode mode,
                   QWidget *parent = nullptr);

    void retranslate(LanguageMode mode);
    // Shows the window, raised, with the focus on Stop while the job runs.
    void present();

    QTreeWidget *cableList() const { return m_cableList; }
    QTreeWidget *rowList() const { return m_rowList; }
    QListWidget *attentionList() const { return m_attentionList; }
    QLabel *countsLine() const { return m_counts; }
    QLabel *stateLine() const { return m_state; }

    // Escape and the close box close the window only once its job has ended.
    void reject() override;

private:
    void cableChanged(int cable, const CableStatus &status);
    void rowLogged(const FleetRow &row);
    void jobFinished();
    void showCable(int cable);
    void showRows();
    void showCounts();
    void showState();
    QString cableNameOf(const FleetRow &row) const;
    QString text(const Message &message) const;

    FleetJob &m_job;
    const Desktop &m_desktop;
    QStringList m_cableNames;
    LanguageMode m_language;
    QList<CableStatus> m_said; // each cable's step last said
    QLabel *m_summary;
    QLabel *m_cableLabel;
    QTreeWidget *m_cableList;
    QLabel *m_rowLabel;
    QTreeWidget *m_rowList;
    QLabel *m_counts;
    QLabel *m_attentionLabel;
    QListWidget *m_attentionList;
    QLabel *m_state; // running, or ended and why
    QPushButton *m_stop;
    QPushButton *m_openLog;
    QPushButton *m_close;
};
