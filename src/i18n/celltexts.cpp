/*
 * Builds the grid's list-item texts for one language from the caption table, and from them the
 * text each grid cell shows. gridWords gathers the same items in all three languages, along with
 * the column headers, so that pasted cells can be read back.
 */
#include "i18n/celltexts.h"

#include "i18n/captions.h"
#include "rules/channelrules.h"

using Column = EditorState::Column;

CellTexts CellTexts::forLanguage(LanguageMode mode)
{
    CellTexts texts;
    texts.toneOff = captionText(u"Combo8[0]", mode);
    // Keys take the form "Combo5(6)[1]" for column 6, item 1. Items are stored at column minus
    // Power, so the four option columns fill slots 0 to 3.
    for (int column = Column::Power; column <= Column::Scan; ++column)
        for (int item = 0; item < 2; ++item)
            texts.optionItems[column - Column::Power][item] =
                captionText(QStringLiteral("Combo5(%1)[%2]").arg(column).arg(item), mode);
    return texts;
}

ChannelClipboard::GridWords gridWords(LanguageMode reportLanguage)
{
    ChannelClipboard::GridWords words;
    // Each list gets its Simplified, English and Traditional word in that order, so a pasted cell
    // is recognised whichever language copied it.
    for (LanguageMode mode : {Language::Simplified, Language::English, Language::Traditional}) {
        const CellTexts texts = CellTexts::forLanguage(mode);
        words.toneOff << texts.toneOff;
        for (int column = Column::Power; column <= Column::Scan; ++column)
            for (int item = 0; item < 2; ++item)
                words.options[column - Column::Power][item] << texts.option(column, item);
        // This loop starts at 0, so each headers list also holds the caption of header 0 as well
        // as those of columns 1 to 8.
        for (int column = 0; column <= Column::Scan; ++column)
            words.headers[column] << captionText(QStringLiteral("Grid1.header[%1]").arg(column), mode);
    }
    // Only the column names follow the report language: one name per column from RxFrequency to
    // Scan.
    for (int column = Column::RxFrequency; column <= Column::Scan; ++column)
        words.columnNames << captionText(QStringLiteral("Grid1.header[%1]").arg(column), reportLanguage);
    return words;
}

QString cellText(const EditorState &state, int row, int column, const CellTexts &texts)
{
    const std::optional<Channel> &channel = state.channel(row);
    if (!channel)
        return {};
    switch (column) {
    case Column::RxFrequency:
    case Column::TxFrequency: return ChannelRules::frequencyIn(*channel, column).text();
    case Column::RxTone:
    case Column::TxTone: {
        const Tone &tone = ChannelRules::toneIn(*channel, column);
        if (!tone.isNone())
            return tone.text();
        // A tone with no value shows the Off item only when the frequency in the column before it
        // is set; beside an unset frequency the cell stays empty.
        return ChannelRules::frequencyIn(*channel, column - 1).isNone() ? QString() : texts.toneOff;
    }
    default: return texts.option(column, ChannelRules::optionItem(*channel, column));
    }
}
