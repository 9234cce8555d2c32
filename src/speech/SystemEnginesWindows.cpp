#include "speech/FliteEngine.h"
#include "speech/SapiEngine.h"
#include "speech/SpVoice.h"
#include "speech/VoiceList.h"

namespace vocarin {

// The system's own voices first. Festival is not built for Windows.
std::vector<std::unique_ptr<SpeechEngine>> SpVoice::defaultEngines()
{
    std::vector<std::unique_ptr<SpeechEngine>> engines;
    engines.push_back(std::make_unique<SapiEngine>());
    engines.push_back(std::make_unique<FliteEngine>());
    return engines;
}

// SAPI's objects belong to the apartment of the thread that made them.
bool SpVoice::defaultEnginesStartOnAnyThread()
{
    return false;
}

QString noVoiceMessage()
{
    return QStringLiteral("Microsoft 音声合成 (TTS: text-to-speech) を利用できません。\r\n"
                          "Microsoft 音声合成をインストールして下さい。");
}

} // namespace vocarin
