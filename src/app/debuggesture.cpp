/*
 * Passes the window's gesture clicks to the debug mode's timed click counters and, once a sequence
 * completes and the document allows the command, unlocks or relocks the programming's debug mode.
 */
#include "app/debuggesture.h"

#include "document/programmingdocument.h"
#include "widgets/desktop.h"

DebugGesture::DebugGesture(ProgrammingDocument &document, const Desktop &desktop, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_desktop(desktop)
{}

void DebugGesture::captionClicked(int caption)
{
    if (!m_document.allows(Command::UnlockDebug))
        return;
    if (m_unlock.click(caption, m_desktop.clock()))
        m_document.setDebugUnlocked(true);
}

void DebugGesture::relockClicked()
{
    if (!m_document.allows(Command::RelockDebug) || !m_relock.click(m_desktop.clock()))
        return;
    m_unlock.reset();
    m_document.setDebugUnlocked(false);
}
