#pragma once

// Channel tables drawn as sixteen characters, for the tests of the list commands: a letter is a
// channel whose RX frequency is 400 MHz plus the letter's place in the alphabet ("A" 400 MHz,
// "C" 402 MHz), "." an empty slot, "#" a channel whose frequency field holds digits that are not
// decimal.

#include "image/editorstate.h"

#include <QString>

inline EditorState tableOf(const QString &picture)
{
    EditorState state;
    for (int row = 1; row <= ChannelCount; ++row) {
        const QChar mark = picture.at(row - 1);
        if (mark == '.')
            continue;
        Channel &channel = state.channel(row).emplace();
        channel.rx = mark == '#' ? Frequency::ofBytes({0xAB, 0xCD, 0xEF, 0x12})
                                 : Frequency::ofUnits((400 + mark.unicode() - 'A') * 100'000LL);
        channel.tx = channel.rx;
    }
    return state;
}

inline QString pictureOf(const EditorState &state)
{
    QString picture;
    for (int row = 1; row <= ChannelCount; ++row) {
        const std::optional<Channel> &channel = state.channel(row);
        if (!channel)
            picture += '.';
        else if (!channel->rx.units())
            picture += '#';
        else
            picture += QChar(char16_t('A' + *channel->rx.units() / 100'000 - 400));
    }
    return picture;
}
