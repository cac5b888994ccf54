#pragma once

#include "rules/debugmode.h"

#include <QObject>

class ProgrammingDocument;
struct Desktop;

// The hidden debug mode's gestures on the window: clicks on three captions of the optional
// functions unlock it, two quick clicks on the toolbar's relock button lock it again. The mode
// itself is the programming's. The gestures are timed by the desktop's clock.
class DebugGesture : public QObject
{
    Q_OBJECT

public:
    DebugGesture(ProgrammingDocument &document, const Desktop &desktop, QObject *parent = nullptr);

    // A click on unlock caption 1 to 3 of the optional-functions dialog.
    void captionClicked(int caption);
    // A click on the relock button. The relock goes by the debug mode's own timing of two
    // clicks, not the desktop's double-click interval.
    void relockClicked();

private:
    ProgrammingDocument &m_document;
    DebugUnlockGesture m_unlock;
    DebugRelock m_relock;
    const Desktop &m_desktop;
};
