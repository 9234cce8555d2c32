/*
 * Chooses the voice to select at start-up: the first preferred description with a match wins, and
 * among duplicates the last matching index. listVoices pairs that choice with every voice's
 * description.
 */
#include "speech/VoiceList.h"

#include "speech/SpVoice.h"

namespace vocarin {

qint32 findPreferredVoice(const VoiceCollection& voices)
{
    for (const QString& preferred : preferredVoiceDescriptions()) {
        qint32 found = kNoPreferredVoice;
        for (qint32 i = 0; i < voices.Count(); ++i)
            if (voices.Item(i).GetDescription() == preferred)
                found = i;
        if (found != kNoPreferredVoice)
            return found;
    }
    return kNoPreferredVoice;
}

VoiceList listVoices(const VoiceCollection& voices)
{
    VoiceList list;
    for (qint32 i = 0; i < voices.Count(); ++i)
        list.descriptions.append(voices.Item(i).GetDescription());
    list.KeyVoice = findPreferredVoice(voices);
    return list;
}

} // namespace vocarin
