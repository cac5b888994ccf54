#pragma once

#include "app/windowprompts.h"
#include "document/programmingdocument.h"

// A command that asks before it acts (a question, a file dialog). A session goes on while the
// question is open; when the answer comes, the command must still be allowed and the
// programming must still be the one it asked about, or the answer would be applied to what the
// user never saw (a read that completed meanwhile, overwritten unasked).
class AskedCommand
{
public:
    AskedCommand(const ProgrammingDocument &document, Command command)
        : m_document(document)
        , m_command(command)
        , m_revision(document.revision())
    {}

    // Whether the command may go on with the answer; if not, the user is told why.
    bool stillStands(WindowPrompts &prompts) const
    {
        if (!m_document.allows(m_command)) {
            prompts.ask(Messages::RefusedMeanwhile, {MessageButtons::Ok, MessageIcon::Information});
            return false;
        }
        if (m_document.revision() != m_revision) {
            prompts.ask(Messages::ChangedMeanwhile, {MessageButtons::Ok, MessageIcon::Information});
            return false;
        }
        return true;
    }

private:
    const ProgrammingDocument &m_document;
    Command m_command;
    quint64 m_revision;
};
