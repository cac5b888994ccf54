#pragma once

#include "image/differences.h"
#include "wording/languagemode.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
struct Desktop;

// What differs between the programming being edited and the radio or a data file: a row each,
// the editor's value beside the other side's, or one line saying that nothing differs. Write
// asks for the programming to be written, with the questions a write asks; Close (or Escape)
// closes. Each value is named to a screen reader by its column ("Radio: D023N").
class CompareWindow : public QDialog
{
    Q_OBJECT

public:
    enum class Other { Radio, File };

    // desktop: where its notice is heard.
    CompareWindow(const Desktop &desktop, QWidget *parent);

    // differences: from the other side (a) to the editor's programming (b). The row chosen stays
    // where it was. writeCutOff: a write to the radio compared with was cut off, so that the
    // radio may hold more of the programming than the list knows; a first line says so.
    void setDifferences(const QList<Differences::Difference> &differences, Other other, const QString &fileName = {},
                        bool writeCutOff = false);
    // Shows the window, raised, with the focus on the list (on Close when nothing differs).
    void present();
    void retranslate(LanguageMode mode);
    void setWriteEnabled(bool enabled);

    QTreeWidget *list() const { return m_list; }
    QLabel *sameLine() const { return m_same; }

signals:
    void writeRequested();

private:
    void fill();

    QTreeWidget *m_list;
    QLabel *m_same;
    QPushButton *m_write;
    QPushButton *m_close;
    QList<Differences::Difference> m_differences;
    Other m_other = Other::Radio;
    QString m_fileName;
    bool m_writeCutOff = false;
    LanguageMode m_language = Language::Simplified;
};
