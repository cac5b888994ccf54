#pragma once

#include <QObject>

class BandSelector;
class ProgrammingDocument;
class WindowPrompts;

// The band change: a band picked from the band list asks first, since the channels of one band
// make no sense in another, then clears the channels and sets the band as one edit. OK leaves
// the focus in the grid (where the window's questions leave it); Cancel, or a change refused
// meanwhile, on the band list, which shows the band in force again.
class BandCommands : public QObject
{
    Q_OBJECT

public:
    BandCommands(ProgrammingDocument &document, WindowPrompts &prompts, BandSelector *selector, QObject *parent);

    void changeBand(int band);
    // The band list shows the programming's band, without a question.
    void showBand();

private:
    ProgrammingDocument &m_document;
    WindowPrompts &m_prompts;
    BandSelector *m_selector;
};
