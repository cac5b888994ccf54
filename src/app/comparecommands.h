#pragma once

#include "dialogs/comparewindow.h"
#include "image/radioimage.h"
#include "wording/languagemode.h"

#include <QObject>
#include <optional>

class FileCommands;
class ProgrammingDocument;
class RadioCommands;
class QWidget;
struct Desktop;

// Compare and Compare with File: the programming being edited against what the radio holds
// (read into an image of its own, as far as a write reaches) or against a data file (every byte).
// Neither touches the programming, its history, its file or the debug mode; both run under the
// editing lock. The list follows the programming and what is known of the other side: it is
// worked out again after every change of the programming; the radio's side becomes what a read
// brought and takes the blocks a write got acknowledged, whole or cut off; the file's side is
// read again when the window saves over that file.
class CompareCommands : public QObject
{
    Q_OBJECT

public:
    CompareCommands(ProgrammingDocument &document, const Desktop &desktop, FileCommands &files, RadioCommands &radio,
                    QWidget *window);

    void compareWithRadio();
    void compareWithFile();
    void retranslate(LanguageMode mode);
    CompareWindow &compareWindow();

signals:
    // Write in the comparison: the window's Write, with its questions.
    void writeRequested();

private:
    // What the programming is compared with.
    struct Other
    {
        RadioImage image; // the radio's memory as read (and written since), or the file's image
        CompareWindow::Other kind;
        QString filePath;         // the file's, absolute
        bool writeCutOff = false; // the radio may hold more of a write than it acknowledged
    };

    void showRadio(const RadioImage &read);
    void radioRead(const RadioImage &read);
    void sessionEnded();
    void fileSaved(const QString &path, const RadioImage &saved);
    QList<Differences::Difference> differences() const;
    // Lists what differs from m_other, showing the window when present is set.
    void compare(bool present);

    ProgrammingDocument &m_document;
    FileCommands &m_files;
    RadioCommands &m_radio;
    QWidget *m_window;
    const Desktop &m_desktop;
    CompareWindow *m_compareWindow = nullptr; // owned by the window
    LanguageMode m_language = Language::Simplified;
    std::optional<Other> m_other; // none before the first comparison
};
