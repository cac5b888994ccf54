#pragma once

#include "image/differences.h"
#include "wording/languagemode.h"

#include <QString>

// A difference as the window's comparison shows it, in the user's language: what differs (the
// captions of the window and its dialogs), and each side's value as the lists show it.
struct DifferenceTexts
{
    QString item;
    QString a;
    QString b;

    static DifferenceTexts of(const Differences::Difference &difference, LanguageMode mode);
    // What changed from one programming to another, in a few words: the first difference's item
    // ("Channel 5 RX frequency"), and how many more there are; empty when nothing did.
    static QString summary(const EditorState &before, const EditorState &after, LanguageMode mode);
};
