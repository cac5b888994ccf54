#include "app/comparecommands.h"

#include "app/filecommands.h"
#include "app/radiocommands.h"
#include "dialogs/datafiledialog.h"
#include "document/programmingdocument.h"
#include "image/codec.h"
#include "image/differences.h"
#include "link/sessiondriver.h"
#include "widgets/desktop.h"

#include <QFileInfo>

CompareCommands::CompareCommands(ProgrammingDocument &document, const Desktop &desktop, FileCommands &files,
                                 RadioCommands &radio, QWidget *window)
    : QObject(window)
    , m_document(document)
    , m_files(files)
    , m_radio(radio)
    , m_window(window)
    , m_desktop(desktop)
{
    connect(&m_radio, &RadioCommands::radioReadForComparison, this, &CompareCommands::showRadio);
    // What is known of the radio, from every session: the reads into the programming too.
    ProtocolEngine &engine = m_radio.session().engine();
    connect(&engine, &ProtocolEngine::readFinished, this, &CompareCommands::radioRead);
    connect(&engine, &ProtocolEngine::runningChanged, this, [this](bool running) {
        if (!running)
            sessionEnded();
    });
    connect(&m_files, &FileCommands::fileSaved, this, &CompareCommands::fileSaved);
    connect(&m_document, &ProgrammingDocument::modeChanged, this, [this] {
        if (m_compareWindow)
            m_compareWindow->setWriteEnabled(m_document.allows(Command::Write));
    });
    // What Write in the list would send is what the list shows at that moment.
    connect(&m_document, &ProgrammingDocument::programmingChanged, this, [this] { compare(false); });
    connect(&m_document, &ProgrammingDocument::debugModeChanged, this, [this] { compare(false); });
}

// Created the first time a comparison is shown.
CompareWindow &CompareCommands::compareWindow()
{
    if (!m_compareWindow) {
        m_compareWindow = new CompareWindow(m_desktop, m_window);
        m_compareWindow->retranslate(m_language);
        m_compareWindow->setWriteEnabled(m_document.allows(Command::Write));
        connect(m_compareWindow, &CompareWindow::writeRequested, this, &CompareCommands::writeRequested);
    }
    return *m_compareWindow;
}

void CompareCommands::compareWithRadio()
{
    m_radio.readForComparison();
}

void CompareCommands::compareWithFile()
{
    if (!m_document.allows(Command::CompareFile))
        return;
    const QString path = m_desktop.chooseFile(m_window, DataFileDialog::Kind::Open);
    if (path.isEmpty())
        return;
    if (const std::optional<RadioImage> image = m_files.readDataFile(path)) {
        m_other = Other {*image, CompareWindow::Other::File, QFileInfo(path).absoluteFilePath()};
        compare(true);
    }
}

void CompareCommands::retranslate(LanguageMode mode)
{
    m_language = mode;
    if (m_compareWindow)
        m_compareWindow->retranslate(mode);
}

void CompareCommands::showRadio(const RadioImage &read)
{
    m_other = Other {read, CompareWindow::Other::Radio, {}};
    compare(true);
}

// A read into the programming tells what the radio holds as much as a comparison's read does.
void CompareCommands::radioRead(const RadioImage &read)
{
    if (!m_other || m_other->kind != CompareWindow::Other::Radio)
        return;
    if (m_other->image == read && !m_other->writeCutOff)
        return; // a comparison's read, shown already
    m_other->image = read;
    m_other->writeCutOff = false;
    compare(false);
}

// After a write the radio holds the blocks it acknowledged: all of them when the write went
// through, the first ones when it was cut off, when it may also hold the block it got last.
void CompareCommands::sessionEnded()
{
    const ProtocolEngine &engine = m_radio.session().engine();
    if (!m_other || m_other->kind != CompareWindow::Other::Radio || !engine.blocksWritten())
        return;
    QList<int> offsets;
    for (int address : engine.acknowledgedBlocks())
        offsets << address - RadioImage::FirstAddress;
    m_other->image = Differences::afterWrite(m_other->image, engine.writeImage(), offsets);
    m_other->writeCutOff = offsets.size() < engine.writeBlockCount();
    compare(false);
}

// The file compared with, saved over: its old contents are gone.
void CompareCommands::fileSaved(const QString &path, const RadioImage &saved)
{
    if (!m_other || m_other->kind != CompareWindow::Other::File || QFileInfo(path) != QFileInfo(m_other->filePath))
        return;
    m_other->image = m_files.readDataFile(m_other->filePath).value_or(saved);
    compare(false);
}

// The other side decodes as Open or Read would decode it onto the programming shown. Against the
// radio, what a write would change: the radio's bytes where a write reaches (the power-tuning
// block too in debug mode, whose write may send it), the programming's elsewhere.
QList<Differences::Difference> CompareCommands::differences() const
{
    const RadioImage shown = m_document.image();
    const RadioImage other = m_other->kind == CompareWindow::Other::Radio
        ? Differences::asFarAsAWriteReaches(m_other->image, shown, m_document.isDebugUnlocked())
        : m_other->image;
    const EditorState &editor = m_document.state();
    EditorState decoded = editor;
    decodeImage(other, decoded);
    return Differences::between(decoded, other, editor, shown);
}

void CompareCommands::compare(bool present)
{
    if (!m_other || (!present && !(m_compareWindow && m_compareWindow->isVisible())))
        return;
    CompareWindow &window = compareWindow();
    const QString fileName = m_other->filePath.isEmpty() ? QString() : QFileInfo(m_other->filePath).fileName();
    window.setDifferences(differences(), m_other->kind, fileName, m_other->writeCutOff);
    if (present)
        window.present();
}
