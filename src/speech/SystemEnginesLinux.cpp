/*
 * Supplies the Linux speech engines, Flite, eSpeak and Festival, in that order. It reports that
 * they may start on any thread and gives the no-voice message naming the packages that hold their
 * voices.
 */
#include "speech/EspeakEngine.h"
#include "speech/FestivalEngine.h"
#include "speech/FliteEngine.h"
#include "speech/SpVoice.h"
#include "speech/VoiceList.h"

namespace vocarin {

std::vector<std::unique_ptr<SpeechEngine>> SpVoice::defaultEngines()
{
    std::vector<std::unique_ptr<SpeechEngine>> engines;
    // Each call makes new engines, and the returned vector owns them.
    engines.push_back(std::make_unique<FliteEngine>());
    engines.push_back(std::make_unique<EspeakEngine>());
    engines.push_back(std::make_unique<FestivalEngine>());
    return engines;
}

bool SpVoice::defaultEnginesStartOnAnyThread()
{
    return true;
}

// The Debian packages that hold the voices of the three engines.
QString noVoiceMessage()
{
    return QStringLiteral("英語を読み上げる声が見つかりません。\n"
                          "次のパッケージのどれかをインストールしてください: "
                          "libflite1（flite の声）、espeak-ng-data（eSpeak NG の声）、"
                          "festvox-us-slt-hts（Festival の声）。");
}

} // namespace vocarin
