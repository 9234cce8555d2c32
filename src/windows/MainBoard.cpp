/*
 * Binds the exercise's Board calls to the main window's controls in BoardControls, each method
 * reading or setting one property of one control. The English word label and the shown answer
 * label also get accessible names rebuilt from their text, so their text must change through this
 * class for the two to stay in step.
 */
#include "windows/MainBoard.h"

#include "widgets/AnswerButton.h"
#include "widgets/CircleShape.h"
#include "windows/Displays.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace vocarin {

namespace {

// Prefixes of the two labels' accessible names, so a screen reader says what the text is before
// the text itself.
const QString kEnglishName = u"英単語"_s;
const QString kShownAnswerName = u"選んだ答え"_s;

// What a label is, then what it shows, as the counts read.
QString labelName(const QString& what, const QString& shown)
{
    // With shown "apple" the name is the prefix, the full-width colon, a space and "apple"; an
    // empty text leaves the bare prefix with no trailing colon.
    return shown.isEmpty() ? what : what + u"： "_s + shown;
}

} // namespace

MainBoard::MainBoard(const BoardControls& controls) : m_controls(controls)
{
    // The names start from whatever text the designer gave the labels, so they hold before the
    // exercise first sets them.
    m_controls.english->setAccessibleName(labelName(kEnglishName, m_controls.english->text()));
    m_controls.shownAnswer->setAccessibleName(
        labelName(kShownAnswerName, m_controls.shownAnswer->text()));
}

// A caption "Course [*]" reaches the title as "Course [*][*]" and is shown unchanged.
void MainBoard::setCaption(const QString& caption)
{
    // The toolkit reads "[*]" in a title as the place of its modified mark;
    // doubled, it shows as written.
    m_controls.window->setWindowTitle(QString(caption).replace(u"[*]"_s, u"[*][*]"_s));
}

void MainBoard::setAnswerText(int button, const QString& text)
{
    // button runs from 1 to 6 as in BoardControls; at() throws std::out_of_range above 6.
    m_controls.answers.at(button)->setMeaning(text);
}

QString MainBoard::answerText(int button) const
{
    return m_controls.answers.at(button)->meaning();
}

void MainBoard::setAnswerVisible(int button, bool visible)
{
    m_controls.answers.at(button)->setVisible(visible);
}

void MainBoard::setAnswerEnabled(int button, bool enabled)
{
    m_controls.answers.at(button)->setEnabled(enabled);
}

void MainBoard::setEnglishText(const QString& text)
{
    m_controls.english->setText(text);
    m_controls.english->setAccessibleName(labelName(kEnglishName, text));
}

void MainBoard::setShownAnswer(const QString& text)
{
    m_controls.shownAnswer->setText(text);
    m_controls.shownAnswer->setAccessibleName(labelName(kShownAnswerName, text));
}

// Only the name changes; call this after setShownAnswer, which rebuilds the name from the text and
// drops the verdict.
void MainBoard::setShownAnswerRight(bool right)
{
    // The circle shows a right answer, and stays over a wrong one pressed
    // after it: the name says how this one was judged.
    m_controls.shownAnswer->setAccessibleName(
        labelName(kShownAnswerName,
                  m_controls.shownAnswer->text() + (right ? u"（正解）"_s : u"（不正解）"_s)));
}

QString MainBoard::shownAnswer() const
{
    return m_controls.shownAnswer->text();
}

void MainBoard::setQuestNumText(const QString& text)
{
    m_controls.questNum->setText(text);
}

void MainBoard::setCorrectNumText(const QString& text)
{
    m_controls.correctNum->setText(text);
}

void MainBoard::setWrongNumText(const QString& text)
{
    m_controls.wrongNum->setText(text);
}

void MainBoard::setCircleVisible(bool visible)
{
    m_controls.circle->setVisible(visible);
}

void MainBoard::setNextEnabled(bool enabled)
{
    m_controls.next->setEnabled(enabled);
}

void MainBoard::setListenAgainEnabled(bool enabled)
{
    m_controls.listenAgain->setEnabled(enabled);
}

bool MainBoard::isRandomOrderOn() const
{
    return m_controls.randomOn->isChecked();
}

bool MainBoard::isEnglishOn() const
{
    return m_controls.englishOn->isChecked();
}

bool MainBoard::isEnglishOff() const
{
    return m_controls.englishOff->isChecked();
}

void MainBoard::checkChoiceCount(int count)
{
    // When no button in the group has count as its id, the choice already checked stays as it was.
    if (QAbstractButton* button = m_controls.choiceCounts->button(count))
        button->setChecked(true);
}

void MainBoard::showMessage(const QString& text)
{
    // Qualified so the free function is called; unqualified, the name would find this member and
    // recurse.
    vocarin::showMessage(text);
}

void MainBoard::closeMainWindow()
{
    m_controls.window->close();
}

} // namespace vocarin
