/*
 * Every setter and action below discards its arguments and stores nothing, so Board and CuePlayer
 * calls cost only the virtual dispatch.
 */
#pragma once

// The exercise's window and cue player doing nothing, for benchmarks that
// measure the exercise and what it speaks through.

#include "exercise/Board.h"
#include "exercise/CuePlayer.h"

namespace vocarin::bench {

class NoBoard : public Board
{
public:
    void setCaption(const QString&) override {}
    void setAnswerText(int, const QString&) override {}
    // Reading back gives an empty string whatever was set before, since no text is kept.
    QString answerText(int) const override { return {}; }
    void setAnswerVisible(int, bool) override {}
    void setAnswerEnabled(int, bool) override {}
    void setEnglishText(const QString&) override {}
    void setShownAnswer(const QString&) override {}
    QString shownAnswer() const override { return {}; }
    void setShownAnswerRight(bool) override {}
    void setQuestNumText(const QString&) override {}
    void setCorrectNumText(const QString&) override {}
    void setWrongNumText(const QString&) override {}
    void setCircleVisible(bool) override {}
    void setNextEnabled(bool) override {}
    void setListenAgainEnabled(bool) override {}
    // The option queries answer as if random order and English are both switched on, with
    // isEnglishOff kept the opposite of isEnglishOn.
    bool isRandomOrderOn() const override { return true; }
    bool isEnglishOn() const override { return true; }
    bool isEnglishOff() const override { return false; }
    void checkChoiceCount(int) override {}
    void showMessage(const QString&) override {}
    void closeMainWindow() override {}
};

class NoCues : public CuePlayer
{
public:
    // Each cue is dropped at once, so nothing sounds and no audio output is needed.
    void play(Cue) override {}
};

} // namespace vocarin::bench
