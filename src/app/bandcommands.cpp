/*
 * Turns a band picked from the band list into an edit. The user confirms first, AskedCommand
 * rechecks once the answer comes, and then one edit clears the channels and sets the band.
 */
#include "app/bandcommands.h"

#include "app/askedcommand.h"
#include "app/bandselector.h"
#include "rules/channelrules.h"

BandCommands::BandCommands(ProgrammingDocument &document, WindowPrompts &prompts, BandSelector *selector,
                           QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_prompts(prompts)
    , m_selector(selector)
{
    connect(m_selector, &BandSelector::bandPicked, this, &BandCommands::changeBand);
}

void BandCommands::changeBand(int band)
{
    // Picking the band already in force asks nothing.
    if (band == m_document.state().currentBand)
        return;
    // Made before the question, so stillStands compares against the revision the user was asked
    // about.
    const AskedCommand asked(m_document, Command::ChangeBand);
    const MessageStyle style {MessageButtons::OkCancel, MessageIcon::Question, 1};
    const bool clear = m_prompts.ask(Messages::BandChange, style, &Messages::BandChangeTitle) == MessageAnswer::Ok;
    const bool changed =
        clear && asked.stillStands(m_prompts) && m_document.edit(Command::ChangeBand, [band](EditorState &state) {
            ChannelRules::clearAllChannels(state);
            state.currentBand = band;
        });
    // Runs even when nothing changed, so a cancelled or refused pick stops showing in the list.
    showBand();
    if (!changed && m_selector->isEnabled())
        m_selector->setFocus(Qt::OtherFocusReason);
}

void BandCommands::showBand()
{
    m_selector->setCurrentIndex(m_document.state().currentBand);
}
