/*
 * Implements the recording doubles behind Rig: the fake board, the speaker, the cue player and the
 * scripted random source each keep their own state and also add one entry to a shared EventLog for
 * every call. A test can therefore check both where things ended up and the order of calls across
 * all four. Answer buttons are numbered 1 to 6 at the board's interface and stored at index number
 * minus one. Rig::setCourse fills the exercise state directly, so a test can start a run without
 * loading files.
 */
#include "ExerciseDoubles.h"

using namespace Qt::StringLiterals;

namespace vocarin::testkit {

namespace {

// Gives the "on" or "off" suffix for flag entries such as "circle:on".
QString onOff(bool on)
{
    return on ? u"on"_s : u"off"_s;
}

} // namespace

// The break keeps each entry at most once, even when several prefixes match it, and entries keep
// their log order. With entries "cue:Pu", "lbJap:m1", "speak:Right!" and prefixes "cue:" and
// "speak:", the result is "cue:Pu", "speak:Right!". An empty prefix list gives an empty result.
QStringList EventLog::only(const QStringList& prefixes) const
{
    QStringList picked;
    for (const QString& entry : m_entries) {
        for (const QString& prefix : prefixes) {
            if (entry.startsWith(prefix)) {
                picked.append(entry);
                break;
            }
        }
    }
    return picked;
}

const AnswerButton& FakeBoard::at(int button) const
{
    // Button numbers start at 1, so 0 or 7 throws instead of reading past the array.
    if (button < 1 || button > int(buttons.size()))
        throw std::out_of_range("answer button number outside 1 to 6");
    return buttons[button - 1];
}

AnswerButton& FakeBoard::mutableAt(int button)
{
    // Shares the range check of at, so the setters reject the same button numbers as the readers.
    return const_cast<AnswerButton&>(at(button));
}

// Assigns the label, then logs "name:text", for example "lbCorrectNum:正解数： 1".
void FakeBoard::setLabel(QString& label, const QString& name, const QString& text)
{
    label = text;
    m_log.add(name + u':' + text);
}

void FakeBoard::setFlag(bool& flag, const QString& name, bool on)
{
    flag = on;
    m_log.add(name + u':' + onOff(on));
}

void FakeBoard::setCaption(const QString& text)
{
    setLabel(caption, u"caption"_s, text);
}

void FakeBoard::setAnswerText(int button, const QString& text)
{
    mutableAt(button).text = text;
    // Logs, for example, "text2:m1"; the button number is part of the tag.
    m_log.add(u"text%1:"_s.arg(button) + text);
}

void FakeBoard::setAnswerVisible(int button, bool visible)
{
    mutableAt(button).visible = visible;
    // Logs "show3" or "hide3", with no colon, unlike the label entries.
    m_log.add((visible ? u"show%1"_s : u"hide%1"_s).arg(button));
}

void FakeBoard::setAnswerEnabled(int button, bool enabled)
{
    mutableAt(button).enabled = enabled;
    m_log.add((enabled ? u"enable%1"_s : u"disable%1"_s).arg(button));
}

void FakeBoard::setEnglishText(const QString& text)
{
    setLabel(lbEnglish, u"lbEnglish"_s, text);
}

void FakeBoard::setShownAnswer(const QString& text)
{
    setLabel(lbJap, u"lbJap"_s, text);
}

// Logged under the short tag "right", so the tests look for "right:on" and "right:off".
void FakeBoard::setShownAnswerRight(bool right)
{
    setFlag(shownAnswerRight, u"right"_s, right);
}

void FakeBoard::setQuestNumText(const QString& text)
{
    setLabel(lbQuestNum, u"lbQuestNum"_s, text);
}

void FakeBoard::setCorrectNumText(const QString& text)
{
    setLabel(lbCorrectNum, u"lbCorrectNum"_s, text);
}

void FakeBoard::setWrongNumText(const QString& text)
{
    setLabel(lbWrongNum, u"lbWrongNum"_s, text);
}

void FakeBoard::setCircleVisible(bool visible)
{
    setFlag(circle, u"circle"_s, visible);
}

void FakeBoard::setNextEnabled(bool enabled)
{
    setFlag(next, u"next"_s, enabled);
}

void FakeBoard::setListenAgainEnabled(bool enabled)
{
    setFlag(listenAgain, u"listen"_s, enabled);
}

void FakeBoard::checkChoiceCount(int count)
{
    // Keeps only the latest count; the log keeps every call, as "check:3".
    checkedChoice = count;
    m_log.add(u"check:"_s + QString::number(count));
}

void FakeBoard::showMessage(const QString& text)
{
    // Messages accumulate, so a test can count how many times a closing message was shown.
    messages.append(text);
    m_log.add(u"message:"_s + text);
}

void FakeBoard::closeMainWindow()
{
    closed = true;
    m_log.add(u"close"_s);
}

// Goes through the buttons in number order and skips hidden ones, so the result lists what a user
// sees from the first button down.
QStringList FakeBoard::visibleAnswers() const
{
    QStringList texts;
    for (const AnswerButton& button : buttons) {
        if (button.visible)
            texts.append(button.text);
    }
    return texts;
}

void RecordingSpeaker::speak(const QString& text)
{
    spoken.append(text);
    m_log.add(u"speak:"_s + text);
}

void RecordingCuePlayer::play(Cue cue)
{
    // Each cue is logged by its enumerator name; a value outside these three logs nothing.
    switch (cue) {
    case Cue::Pu:
        m_log.add(u"cue:Pu"_s);
        break;
    case Cue::PingPong:
        m_log.add(u"cue:PingPong"_s);
        break;
    case Cue::Bubuu:
        m_log.add(u"cue:Bubuu"_s);
        break;
    }
}

qint32 ScriptedRandom::Random(qint32 n)
{
    // Records n in asked and in the log before the checks, so a draw that throws still shows up in
    // both.
    asked.append(n);
    m_log.add(u"random:"_s + QString::number(n));
    if (m_script.isEmpty())
        throw ScriptExhausted("Random(" + std::to_string(n) + ") drawn past the end of the script");
    // Values come out in queue order. With queue {3}, Random(8) returns 3; with queue {8},
    // Random(8) throws, because 8 is not below 8.
    const qint32 value = m_script.takeFirst();
    if (value < 0 || value >= n)
        throw std::logic_error("scripted value " + std::to_string(value) + " is outside Random(" +
                               std::to_string(n) + ")");
    return value;
}

void Rig::setCourse(const QStringList& english, const QStringList& meanings, qint32 selectNum)
{
    ExerciseState& s = exercise.state();
    // Clears both lists first, so calling setCourse again replaces the course rather than
    // appending to it.
    s.QuestionList.clear();
    s.AnswerList.clear();
    for (const QString& word : english)
        s.QuestionList.add(word);
    for (const QString& meaning : meanings)
        s.AnswerList.add(meaning);
    // The question count comes from the English list alone, which is why the meanings may be
    // fewer.
    s.AllQuestNum = qint32(english.size());
    s.SelectNum = selectNum;
}

void Rig::setNumberedCourse(int count, qint32 selectNum)
{
    // With count 3 this gives w1, w2, w3 and m1, m2, m3, so word k and meaning k line up.
    setCourse(numbered(u"w"_s, count), numbered(u"m"_s, count), selectNum);
}

QStringList numbered(const QString& stem, int count)
{
    QStringList list;
    // Numbering starts at 1; a count of 0 or less gives an empty list.
    for (int i = 1; i <= count; ++i)
        list.append(stem + QString::number(i));
    return list;
}

} // namespace vocarin::testkit
