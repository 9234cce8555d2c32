#include "WindowTestKit.h"
#include "WorkingFolder.h"

#include "app/Program.h"
#include "speech/VoiceList.h"
#include "widgets/ScaledView.h"
#include "windows/DrillActions.h"
#include "windows/Fmain.h"
#include "windows/Fselect.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

using namespace Qt::StringLiterals;
using namespace vocarin;
using namespace vocarin::testkit;

namespace {

// Course order is relied on: apple is the first question and grape the second, as nextKeys and the
// "next" effect expect.
const QStringList kWords{u"apple"_s, u"grape"_s, u"peach"_s};
// Paired by index with kWords; badgesLeaveTheMeaning compares the sorted button texts against a
// sorted copy of this list.
const QStringList kMeanings{u"りんご"_s, u"ぶどう"_s, u"もも"_s};
// The preferred voice in the middle, chosen at start.
const QStringList kVoices{u"Tone A - English"_s, preferredVoiceDescription(),
                          u"Tone C - English"_s};

// What a learner sees and hears of the run, in one line to compare.
struct Seen
{
    // Label texts as displayed; lastSpoken is the last requested tone text, empty when nothing was
    // spoken yet, because value(-1) returns a default string.
    QString quest, correct, wrong, shown, english, lastSpoken;
    // The number of speech requests so far; every replay, answer or new question adds one.
    qsizetype spoken = 0;
    qsizetype boxes = 0;
    // Taken from the sink's stopCount; the "close" effect expects exactly one more.
    int stops = 0;
    // Current index of the voice box, which starts on the preferred voice at index 1.
    int voice = -1;
    bool listOpen = false;
    bool randomOn = false;
    bool englishOn = true;
    int choices = 0;
    int dialogs = 0;

    // Everything is joined into one string so a failing QCOMPARE prints every field of both
    // snapshots, not only the first one that differs.
    QString line() const
    {
        return QStringList{
            quest,
            correct,
            wrong,
            u"shown "_s + shown,
            u"english "_s + english,
            u"spoken %1 %2"_s.arg(spoken).arg(lastSpoken),
            u"boxes %1 stops %2 dialogs %3"_s.arg(boxes).arg(stops).arg(dialogs),
            u"voice %1%2"_s.arg(voice).arg(listOpen ? u" open"_s : QString()),
            u"random %1 english %2 choices %3"_s.arg(randomOn).arg(englishOn).arg(choices)}
            .join(u" | "_s);
    }
};

// State shared by drive and a test's steps; form stays null until the script finds the course
// dialog.
struct DrillRig
{
    // Set by the first script step, so steps must only run after it.
    TForm1* form = nullptr;
    Made made;
    BoxAnswerer answerer;

    // Answer buttons are named btnWord1 to btnWord3; k counts from 1.
    QPushButton* answer(int k) const
    {
        return qobject_cast<QPushButton*>(form->control(u"btnWord"_s + QString::number(k)));
    }
    // The answer button showing the right meaning, or the first that does not.
    int answerNumber(bool right) const
    {
        // drive writes its courses with three choices, so three buttons are searched.
        for (int k = 1; k <= 3; ++k) {
            // AnsCheckString holds the right meaning; comparing the match with `right` picks
            // either the right button or the first wrong one.
            if ((answer(k)->text() == form->state().AnsCheckString) == right)
                return k;
        }
        // 0 when no button fits the request.
        return 0;
    }
    // Sent to the window handle rather than to a widget, so the key goes through the window's own
    // dispatch and focus handling, as a real keystroke would.
    void key(QKeyCombination key) const
    {
        QTest::keyClick(form->windowHandle(), key.key(), key.keyboardModifiers());
    }
    // Counts tone requests, that is every word or sentence asked to be spoken.
    qsizetype spokenCount() const { return made.tones->requests().size(); }
    // Cue captures only; answerKeys expects two per pressed answer.
    qsizetype cueCount() const { return made.sink->captures(CaptureSink::Kind::Cue).size(); }
    // The control with the keyboard focus, empty for none.
    QString focused() const
    {
        // focusWidget can name a child that no longer holds focus, so hasFocus is checked as well.
        QWidget* control = form->view()->canvas()->focusWidget();
        return control && control->hasFocus() ? control->objectName() : QString();
    }
    // Tab until the control has the focus, as a learner reaches it.
    bool tabTo(const QString& name) const
    {
        // Capped at 25 presses so that a control outside the tab chain fails the check instead of
        // looping forever.
        for (int presses = 0; presses < 25 && focused() != name; ++presses)
            key(Qt::Key_Tab);
        return focused() == name;
    }
    Seen seen() const
    {
        // Read once so that spoken and lastSpoken come from the same list.
        const QStringList spoken = spokenTexts(*made.tones);
        return {.quest = form->control<QLabel>(u"lbQuestNum"_s)->text(),
                .correct = form->control<QLabel>(u"lbCorrectNum"_s)->text(),
                .wrong = form->control<QLabel>(u"lbWrongNum"_s)->text(),
                .shown = form->control<QLabel>(u"lbJap"_s)->text(),
                .english = form->control<QLabel>(u"lbEnglish"_s)->text(),
                .lastSpoken = spoken.value(spoken.size() - 1),
                .spoken = spoken.size(),
                .boxes = answerer.boxes.size(),
                .stops = made.sink->stopCount(),
                .voice = form->control<QComboBox>(u"ComboBox1"_s)->currentIndex(),
                .listOpen = form->control<QComboBox>(u"ComboBox1"_s)->view()->isVisible(),
                .randomOn = form->control<QRadioButton>(u"rbRndOn"_s)->isChecked(),
                .englishOn = form->control<QRadioButton>(u"rbEnglishOn"_s)->isChecked(),
                .choices = form->state().SelectNum,
                .dialogs = dialogs};
    }
    // Raised by focusedControlKeys' dialog closer and copied into each Seen.
    int dialogs = 0; // showings of the course dialog after the first
};

// Starts the program on a three-word course of three choices in course order,
// chooses it, runs the steps on the main window, then closes the program.
void drive(DrillRig& program, const std::function<void()>& steps, bool autoAdvance = true)
{
    // Held for the whole run so the courses written below stay in place until runVocarin returns.
    const WorkingFolder folder;
    writeCourse(u"fruit"_s, u"果物"_s, u"f"_s, 3, kWords, kMeanings);
    // A second course is written as well; the tests expect apple first, so Button1 takes the fruit
    // course.
    writeCourse(u"vegetables"_s, u"野菜"_s, u"v"_s, 3, {u"onion"_s, u"carrot"_s, u"potato"_s},
                {u"たまねぎ"_s, u"にんじん"_s, u"じゃがいも"_s});
    // autoAdvance false lets a test hold a word in mid-speech and end it with advance().
    const Platform platform =
        standInPlatform(program.made, {.voices = kVoices, .autoAdvance = autoAdvance});
    Script script;
    // Looked up afresh on each call; null until the dialog exists.
    const auto dialog = [] { return topLevel<TForm2>(u"Form2"_s); };
    // First step: wait until the course dialog is the active modal window, record the main form,
    // then accept the dialog.
    script.then([&] { return dialog() && QApplication::activeModalWidget() == dialog(); },
                [&] {
                    program.form = topLevel<TForm1>(u"Form1"_s);
                    dialog()->control<QPushButton>(u"Button1"_s)->click();
                });
    // Second step: wait for the dialog to be hidden before any input is given to the main window.
    script.then([&] { return !dialog()->isVisible(); },
                [&] {
                    // The offscreen platform has no window manager to hand the
                    // activation back from the dialog.
                    program.form->activateWindow();
                    // Activation is asynchronous, so QTRY waits for it.
                    QTRY_COMPARE(QApplication::activeWindow(), program.form);
                    // Steps run from inside the program's event loop; closing the form afterwards
                    // ends the run.
                    steps();
                    program.form->close();
                });
    // The run must exit with 0, and both script steps must have fired.
    QCOMPARE(runVocarin(platform), 0);
    QVERIFY(script.done());
}

} // namespace

// Each slot with a _data partner runs once per row of that table.
class DrillTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answerKeys_data();
    void answerKeys();
    void nextKeys_data();
    void nextKeys();
    void listenKeys_data();
    void listenKeys();
    void homeResets();
    void mistakesKey();
    void badgesLeaveTheMeaning();
    void keyDuringSpeechWaits();
    void inputBeforeClosingMessageWaits_data();
    void inputBeforeClosingMessageWaits();
    void contextMenu();
    void focusedControlKeys_data();
    void focusedControlKeys();
};

void DrillTest::answerKeys_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("pressed"); // 0: ignored

    QTest::newRow("1") << QKeyCombination(Qt::Key_1) << 1;
    QTest::newRow("3") << QKeyCombination(Qt::Key_3) << 3;
    // The keypad modifier checks that keypad digits act like the top-row digits.
    QTest::newRow("keypad 2") << (Qt::KeypadModifier | Qt::Key_2) << 2;
    // Only three answer buttons exist with three choices, so 4 and 6 must do nothing.
    QTest::newRow("4, hidden with three choices") << QKeyCombination(Qt::Key_4) << 0;
    QTest::newRow("6, hidden") << QKeyCombination(Qt::Key_6) << 0;
}

void DrillTest::answerKeys()
{
    QFETCH(QKeyCombination, key);
    QFETCH(int, pressed);

    DrillRig p;
    drive(p, [&] {
        // Read before the key press, because a pressed answer puts that button's meaning into
        // lbJap; an ignored key leaves the label empty.
        const QString meaning = pressed ? p.answer(pressed)->text() : QString();
        p.key(key);
        QCOMPARE(p.form->control<QLabel>(u"lbJap"_s)->text(), meaning);
        QCOMPARE(p.cueCount(), pressed ? 2 : 0); // the click, then right or wrong
        if (!pressed)
            return;
        // The pressed answer is disabled, which the second press relies on.
        QVERIFY(!p.answer(pressed)->isEnabled());
        // Pressed again, the disabled button does nothing.
        p.key(key);
        QCOMPARE(p.cueCount(), 2);
    });
}

void DrillTest::nextKeys_data()
{
    QTest::addColumn<QKeyCombination>("key");
    // Each of these keys counts as Next.
    QTest::newRow("Return") << QKeyCombination(Qt::Key_Return);
    QTest::newRow("keypad Enter") << (Qt::KeypadModifier | Qt::Key_Enter);
    QTest::newRow("right arrow") << QKeyCombination(Qt::Key_Right);
}

void DrillTest::nextKeys()
{
    QFETCH(QKeyCombination, key);

    DrillRig p;
    drive(p, [&] {
        p.key(key); // Next is disabled until the right answer
        QCOMPARE(p.form->control<QLabel>(u"lbQuestNum"_s)->text(), u"問題番号： 1/3"_s);
        // A right answer is what enables Next.
        p.answer(p.answerNumber(true))->click();
        p.key(key);
        QCOMPARE(p.form->control<QLabel>(u"lbQuestNum"_s)->text(), u"問題番号： 2/3"_s);
        QCOMPARE(p.form->state().TempWord, u"grape"_s);
    });
}

void DrillTest::listenKeys_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<bool>("slowly");
    // R and F5 replay at the normal rate; Shift+R replays slowly.
    QTest::newRow("R") << QKeyCombination(Qt::Key_R) << false;
    QTest::newRow("F5") << QKeyCombination(Qt::Key_F5) << false;
    QTest::newRow("Shift+R") << (Qt::ShiftModifier | Qt::Key_R) << true;
}

void DrillTest::listenKeys()
{
    QFETCH(QKeyCombination, key);
    QFETCH(bool, slowly);

    DrillRig p;
    drive(p, [&] {
        p.key(key);
        p.form->control<QPushButton>(u"bbtnListenAgain"_s)
            ->click(); // then at the normal rate again
        // Three requests: the first word spoken on load, the key, then the button.
        QCOMPARE(spokenTexts(*p.made.tones), QStringList(3, u"apple"_s));
        const auto speech = p.made.sink->captures(CaptureSink::Kind::Speech);
        // The first clip sets the normal length; a slow replay must be longer and the button's
        // replay the same length.
        const qint64 first = speech.at(0).clip->durationMs();
        QCOMPARE(speech.at(1).clip->durationMs() > first, slowly);
        QCOMPARE(speech.at(2).clip->durationMs(), first);
    });
}

void DrillTest::homeResets()
{
    DrillRig p;
    drive(p, [&] {
        p.answer(p.answerNumber(true))->click();
        p.form->control<QPushButton>(u"btnNext"_s)->click();
        // Home restarts the course: the counters reset and apple is spoken again.
        p.key(Qt::Key_Home);
        QCOMPARE(p.form->control<QLabel>(u"lbQuestNum"_s)->text(), u"問題番号： 1/3"_s);
        QCOMPARE(p.form->control<QLabel>(u"lbCorrectNum"_s)->text(), u"正解数： 0"_s);
        QCOMPARE(spokenTexts(*p.made.tones).last(), u"apple"_s);
    });
}

void DrillTest::mistakesKey()
{
    DrillRig p;
    drive(p, [&] {
        p.key(Qt::Key_M);
        // With no mistakes yet, M only shows a box and leaves the question where it was.
        QCOMPARE(p.answerer.boxes.size(), 1);
        QCOMPARE(p.answerer.boxes[0].text, u"間違えた単語はありません。"_s);
        QCOMPARE(p.form->control<QLabel>(u"lbQuestNum"_s)->text(), u"問題番号： 1/3"_s);

        // A wrong and then a right answer on apple records apple as missed before moving on to
        // grape.
        p.answer(p.answerNumber(false))->click();
        p.answer(p.answerNumber(true))->click();
        p.form->control<QPushButton>(u"btnNext"_s)->click();
        p.form->activateWindow(); // after the box, as a window manager does
        QTRY_COMPARE(QApplication::activeWindow(), p.form);
        p.key(Qt::Key_M);
        // M now starts a round of the missed words only, one word, with the wrong count reset.
        QCOMPARE(p.form->control<QLabel>(u"lbQuestNum"_s)->text(), u"問題番号： 1/1"_s);
        QCOMPARE(p.form->control<QLabel>(u"lbWrongNum"_s)->text(), u"誤答数： 0"_s);
        QCOMPARE(p.form->state().TempWord, u"apple"_s);
    });
}

void DrillTest::badgesLeaveTheMeaning()
{
    DrillRig p;
    drive(p, [&] {
        QStringList shown;
        for (int k = 1; k <= 3; ++k) {
            // Each answer button carries a keyBadge label showing its number key.
            const auto* badge = p.answer(k)->findChild<QLabel*>(u"keyBadge"_s);
            QVERIFY(badge && badge->isVisible());
            QCOMPARE(badge->text(), QString::number(k));
            shown.append(p.answer(k)->text());
        }
        // Both lists are sorted because the test does not fix the order of meanings on the
        // buttons.
        shown.sort();
        QStringList meanings = kMeanings;
        meanings.sort();
        QCOMPARE(shown, meanings);
    });
}

void DrillTest::keyDuringSpeechWaits()
{
    DrillRig p;
    // Stays -1 if the timer never sees speech, which fails the final comparison.
    qsizetype cuesWhileSpeaking = -1;
    drive(
        p,
        [&] {
            // A key from the window system arrives while the word is spoken
            // again; the speech's clock moves only after ten turns of the timer.
            int turns = 0;
            // Polled every 5 ms; the timer also fires while the program waits inside its speech.
            QTimer speech;
            connect(&speech, &QTimer::timeout, &speech, [&] {
                // Once the count is taken the timer does nothing more, so the clock is advanced
                // only once.
                if (!p.made.sink->isSpeechPlaying() || cuesWhileSpeaking >= 0)
                    return;
                using Queued = QWindowSystemInterface::AsynchronousDelivery;
                // The key press and release are queued once, on the first turn in which the word
                // plays.
                if (turns++ == 0) {
                    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease})
                        QWindowSystemInterface::handleKeyEvent<Queued>(
                            p.form->windowHandle(), type, Qt::Key_1, Qt::NoModifier, u"1"_s);
                }
                // Nine more turns give a handler that wrongly ran during the wait time to play its
                // cue.
                if (turns < 10)
                    return;
                // Counted before the clock moves; 0 means key 1 has not been handled while the
                // word was playing.
                cuesWhileSpeaking = p.cueCount();
                // Moves the sink's clock forward so the spoken word can end.
                p.made.sink->advance(60'000'000);
            });
            speech.start(5);
            p.form->control<QPushButton>(u"bbtnListenAgain"_s)->click();
            // lbJap fills once key 1 is handled after the speech has ended.
            QTRY_VERIFY(!p.form->control<QLabel>(u"lbJap"_s)->text().isEmpty());
        },
        false);
    // No cue at all while the word was playing.
    QCOMPARE(cuesWhileSpeaking, 0);
}

void DrillTest::inputBeforeClosingMessageWaits_data()
{
    using Keys = QList<QKeyCombination>;
    QTest::addColumn<Keys>("keys");       // typed while the closing sentence is spoken
    QTest::addColumn<QString>("clicked"); // the control clicked then, if any
    QTest::addColumn<Keys>("later");      // typed while the first of them is handed back
    QTest::addColumn<QString>("quest");   // afterwards
    QTest::addColumn<QString>("word");    // the last word spoken

    // The round of the three words missed.
    QTest::newRow("M") << Keys{Qt::Key_M} << QString() << Keys{} << u"問題番号： 1/3"_s
                       << u"apple"_s;
    // Each key once the one before has been spoken to its end: every answer
    // pressed (one is right), then Next.
    QTest::newRow("Home, 1, 2, 3, Enter")
        << Keys{Qt::Key_Home, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_Return} << QString()
        << Keys{} << u"問題番号： 2/3"_s << u"grape"_s;
    // A mouse click on btnReset instead of keys.
    QTest::newRow("a click on 最初から")
        << Keys{} << u"btnReset"_s << Keys{} << u"問題番号： 1/3"_s << u"apple"_s;
    // Keys typed while Home is handed back and spoken wait behind 1 and 2.
    QTest::newRow("Home, 1, 2, then 3, Enter during the hand-back")
        << Keys{Qt::Key_Home, Qt::Key_1, Qt::Key_2} << QString() << Keys{Qt::Key_3, Qt::Key_Return}
        << u"問題番号： 2/3"_s << u"grape"_s;
}

// Input made while the closing sentence is spoken is handled once the closing
// message has been shown over the finished run and closed, one event at a
// time: none is lost to the message, and none runs inside the speech of
// another.
void DrillTest::inputBeforeClosingMessageWaits()
{
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, clicked);
    QFETCH(QList<QKeyCombination>, later);
    QFETCH(QString, quest);
    QFETCH(QString, word);

    DrillRig p;
    drive(
        p,
        [&] {
            using Queued = QWindowSystemInterface::AsynchronousDelivery;
            QWindow* window = p.form->windowHandle();
            // Queues a press and a release for each key. The text is the lowercased key name when
            // it is one character long, so Key_M gives "m" while Return gives "return" and is sent
            // without text.
            const auto typeKeys = [window](const QList<QKeyCombination>& typed) {
                for (const QKeyCombination key : typed) {
                    const QString text = QKeySequence(key).toString().toLower();
                    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease})
                        QWindowSystemInterface::handleKeyEvent<Queued>(
                            window, type, key.key(), key.keyboardModifiers(),
                            text.size() == 1 ? text : QString());
                }
            };
            // Guards so that `keys` and `later` are each typed only once.
            bool made = false;
            bool madeLater = false;
            // The question number when the message shows.
            struct UnderMessage : QObject
            {
                // An application-wide filter sees the Show of the first QMessageBox and stores the
                // question label's text at that moment.
                QLabel* number;
                QString quest;
                explicit UnderMessage(QLabel* label) : number(label) {}
                bool eventFilter(QObject* receiver, QEvent* event) override
                {
                    if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(receiver) &&
                        quest.isEmpty())
                        quest = number->text();
                    // Returns false so every event still reaches its receiver.
                    return false;
                }
            } underMessage(p.form->control<QLabel>(u"lbQuestNum"_s));
            qApp->installEventFilter(&underMessage);
            // -1 between words, when no word is being counted.
            qsizetype cuesWhenSpeechBegan = -1;
            int cuesDuringSpeech = 0;
            QTimer speech;
            connect(&speech, &QTimer::timeout, &speech, [&] {
                if (!p.made.sink->isSpeechPlaying())
                    return;
                // A cue while a word is spoken: a handler ran inside its wait.
                if (cuesWhenSpeechBegan < 0)
                    cuesWhenSpeechBegan = p.cueCount();
                cuesDuringSpeech += int(p.cueCount() != cuesWhenSpeechBegan);
                // "Good work…" is the closing sentence, spoken after the last Next; the test input
                // is queued while it plays.
                if (!made && spokenTexts(*p.made.tones).last().startsWith(u"Good work"_s)) {
                    made = true;
                    typeKeys(keys);
                    if (!clicked.isEmpty()) {
                        ScaledView* view = p.form->view();
                        // The control's rectangle on the canvas is mapped through the view's
                        // design scaling to the viewport, then into form coordinates.
                        const QPoint at = view->viewport()->mapTo(
                            p.form,
                            designPoint(view, TForm1::kDesignSize,
                                        view->canvasRect(p.form->control(clicked)).center()));
                        // The press carries LeftButton as held; the release carries no buttons
                        // held, both naming the left button.
                        for (const auto type :
                             {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                            QWindowSystemInterface::handleMouseEvent<Queued>(
                                window, at, p.form->mapToGlobal(at),
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::LeftButton, type);
                    }
                }
                // The first word spoken after the message: the held input is
                // being handed back.
                if (!madeLater && !p.answerer.boxes.isEmpty()) {
                    // Set once the closing box has been answered, so `later` is queued while the
                    // held input is being handed back.
                    madeLater = true;
                    typeKeys(later);
                }
                // The end of this word: the next one counts afresh.
                cuesWhenSpeechBegan = -1;
                // Ends each word in the turn it is first seen playing.
                p.made.sink->advance(60'000'000);
            });
            speech.start(5);
            // Each question: a wrong answer, the right one, then Next.
            for (int question = 1; question <= 3; ++question) {
                p.answer(p.answerNumber(false))->click();
                p.answer(p.answerNumber(true))->click();
                p.form->control<QPushButton>(u"btnNext"_s)
                    ->click(); // after the last: the closing sentence and message
            }
            QVERIFY(made);
            // Exactly one box, the closing message, and nothing from the held keys showed one
            // before it.
            QCOMPARE(p.answerer.boxes.size(), 1);
            QCOMPARE(p.answerer.boxes[0].text, u"おつかれさまです。単語の練習を終了しました。"_s);
            // The message was shown over the finished run, still on question 3/3.
            QCOMPARE(underMessage.quest, u"問題番号： 3/3"_s);
            QCOMPARE(p.form->control<QLabel>(u"lbQuestNum"_s)->text(), u"問題番号： 3/3"_s);
            // Then the input, once the window is active again.
            p.form->activateWindow(); // as a window manager does
            // QTRY, since the held input is handed back only after the window is active again.
            QTRY_COMPARE(p.form->control<QLabel>(u"lbQuestNum"_s)->text(), quest);
            QTRY_COMPARE(spokenTexts(*p.made.tones).last(), word);
            QCOMPARE(p.form->control<QLabel>(u"lbWrongNum"_s)->text(), u"誤答数： 0"_s);
            QCOMPARE(cuesDuringSpeech, 0);
        },
        false);
}

void DrillTest::contextMenu()
{
    DrillRig p;
    drive(p, [&] {
        QStringList entries;
        // Queued with a zero delay so it runs inside the popup menu's own event loop, while
        // sendEvent below is still blocked in it.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator())
                    entries.append(action->text() + u' ' +
                                   action->shortcut().toString(QKeySequence::NativeText));
            }
            // The first action is もう一度聞く, so Return replays the word, giving the second apple.
            menu->setActiveAction(menu->actions().first());
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QWidget* viewport = p.form->view()->viewport();
        // A mouse context-menu event at (5, 5) on the viewport.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                viewport->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(viewport, &event);
        // Each entry is its text plus the native shortcut text; キー操作 has no shortcut, so it ends
        // in a space.
        QCOMPARE(entries, (QStringList{u"もう一度聞く R"_s, u"ゆっくり聞く Shift+R"_s,
                                       u"間違えた単語だけ練習 M"_s, u"キー操作 "_s}));
        QCOMPARE(spokenTexts(*p.made.tones), (QStringList{u"apple"_s, u"apple"_s}));
    });
}

void DrillTest::focusedControlKeys_data()
{
    QTest::addColumn<QString>("focus"); // empty: none; "answer": an answer button not pressed
    QTest::addColumn<bool>("listOpen"); // the voice list opened before the keys
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("effect");

    const QKeySequence enter(Qt::Key_Return);
    const QKeySequence keypadEnter(Qt::KeypadModifier | Qt::Key_Enter);
    const QKeySequence space(Qt::Key_Space);
    const QKeySequence right(Qt::Key_Right);
    const QKeySequence left(Qt::Key_Left);
    // Adds one row of the table.
    const auto row = [](const char* name, const QString& focus, bool open, const QKeySequence& keys,
                        const QString& effect) {
        QTest::newRow(name) << focus << open << keys << effect;
    };
    // Nothing focused, or an answer button: Enter and the right arrow are Next.
    row("none, Enter", {}, false, enter, u"next"_s);
    row("none, Space", {}, false, space, u"nothing"_s);
    row("answer, Enter", u"answer"_s, false, enter, u"next"_s);
    row("answer, keypad Enter", u"answer"_s, false, keypadEnter, u"next"_s);
    row("answer, right", u"answer"_s, false, right, u"next"_s);
    // Space on a focused answer button presses it, giving the "answer" effect.
    row("answer, Space", u"answer"_s, false, space, u"answer"_s);
    // Any other button: Enter and Space press it.
    row("最初から, Enter", u"btnReset"_s, false, enter, u"restart"_s);
    row("最初から, keypad Enter", u"btnReset"_s, false, keypadEnter, u"restart"_s);
    row("最初から, Space", u"btnReset"_s, false, space, u"restart"_s);
    row("最初から, right", u"btnReset"_s, false, right, u"next"_s);
    row("次へ, Enter", u"btnNext"_s, false, enter, u"next"_s);
    row("次へ, Space", u"btnNext"_s, false, space, u"next"_s);
    row("もう一度聞く, Enter", u"bbtnListenAgain"_s, false, enter, u"replay"_s);
    row("もう一度聞く, Space", u"bbtnListenAgain"_s, false, space, u"replay"_s);
    row("問題を変える, Enter", u"btnChangeCourse"_s, false, enter, u"dialog"_s);
    row("問題を変える, Space", u"btnChangeCourse"_s, false, space, u"dialog"_s);
    row("終了, Enter", u"btnClose"_s, false, enter, u"close"_s);
    row("終了, Space", u"btnClose"_s, false, space, u"close"_s);
    // The closed voice box: its keys choose a voice, type-ahead included.
    const QString box = u"ComboBox1"_s;
    row("voice box, 1", box, false, QKeySequence(Qt::Key_1), u"nothing"_s);
    row("voice box, R", box, false, QKeySequence(Qt::Key_R), u"nothing"_s);
    row("voice box, M", box, false, QKeySequence(Qt::Key_M), u"nothing"_s);
    // Type-ahead from voice 1 lands on voice 2.
    row("voice box, t", box, false, QKeySequence(Qt::Key_T), u"voice 2"_s);
    row("voice box, Home", box, false, QKeySequence(Qt::Key_Home), u"voice 0"_s);
    row("voice box, End", box, false, QKeySequence(Qt::Key_End), u"voice 2"_s);
    // From the preferred voice at index 1, down and right go to 2, and up and left go to 0.
    row("voice box, down", box, false, QKeySequence(Qt::Key_Down), u"voice 2"_s);
    row("voice box, up", box, false, QKeySequence(Qt::Key_Up), u"voice 0"_s);
    row("voice box, right", box, false, right, u"voice 2"_s);
    row("voice box, left", box, false, left, u"voice 0"_s);
    row("voice box, Enter", box, false, enter, u"open"_s);
    row("voice box, Space", box, false, space, u"open"_s);
    row("voice box, F5", box, false, QKeySequence(Qt::Key_F5), u"replay"_s);
    // The open voice list takes every key.
    row("voice list, 2", box, true, QKeySequence(Qt::Key_2), u"open"_s);
    row("voice list, R", box, true, QKeySequence(Qt::Key_R), u"open"_s);
    row("voice list, M", box, true, QKeySequence(Qt::Key_M), u"open"_s);
    row("voice list, Home", box, true, QKeySequence(Qt::Key_Home), u"open"_s);
    row("voice list, right", box, true, right, u"open"_s);
    // Enter on the open list keeps voice 1 and closes the list, which is the "nothing" effect.
    row("voice list, Enter", box, true, enter, u"nothing"_s);
    row("voice list, down Enter", box, true, QKeySequence(Qt::Key_Down, Qt::Key_Return),
        u"voice 2"_s);
    // Radio buttons: the arrows move and check within the group, Space checks.
    row("ランダム なし, right", u"rbRndOff"_s, false, right, u"random"_s);
    row("ランダム なし, left", u"rbRndOff"_s, false, left, u"nothing"_s);
    // Enter is not taken by a radio button, so it acts as Next.
    row("ランダム なし, Enter", u"rbRndOff"_s, false, enter, u"next"_s);
    row("ランダム あり, Space", u"rbRndOn"_s, false, space, u"random"_s);
    row("英語 あり, left", u"rbEnglishOn"_s, false, left, u"english off"_s);
    row("英語 なし, Space", u"rbEnglishOff"_s, false, space, u"english off"_s);
    // From 3 choices, left or up checks the 2-choice button, which restarts the course.
    row("項目数 3, left", u"rbItem3"_s, false, left, u"choices 2"_s);
    row("項目数 3, up", u"rbItem3"_s, false, QKeySequence(Qt::Key_Up), u"choices 2"_s);
    row("項目数 2, Space", u"rbItem2"_s, false, space, u"choices 2"_s);
    row("項目数 2, right", u"rbItem2"_s, false, right, u"nothing"_s);
}

// Each key pressed with a control focused, the first question answered right:
// the focused control keeps the keys it works with, the rest are the window's.
void DrillTest::focusedControlKeys()
{
    QFETCH(QString, focus);
    QFETCH(bool, listOpen);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, effect);

    DrillRig p;
    drive(p, [&] {
        // No control has focus right after the course loads.
        QCOMPARE(p.focused(), QString()); // none after the course loads
        // The first question is answered right so that Next is enabled for the "next" rows.
        p.answer(p.answerNumber(true))->click();
        // A wrong button, still enabled, serves as the unpressed answer in the "answer" rows.
        const int other = p.answerNumber(false);
        const QString target = focus == u"answer" ? p.answer(other)->objectName() : focus;
        if (!target.isEmpty())
            QVERIFY2(p.tabTo(target), qPrintable(target));
        if (listOpen) {
            // Space opens the closed voice box's list.
            p.key(Qt::Key_Space);
            QVERIFY(p.form->control<QComboBox>(u"ComboBox1"_s)->view()->isVisible());
        }
        // The course dialog, when a key brings it up, is closed again.
        QTimer dialogCloser;
        // Closes the course dialog whenever it becomes modal and counts each showing, so the keys
        // cannot leave the test blocked in it.
        connect(&dialogCloser, &QTimer::timeout, &dialogCloser, [&] {
            auto* dialog = topLevel<TForm2>(u"Form2"_s);
            if (dialog && QApplication::activeModalWidget() == dialog) {
                ++p.dialogs;
                dialog->close();
            }
        });
        dialogCloser.start(5);

        // expected starts as a copy of the snapshot, and each effect changes only the fields it
        // touches.
        const Seen before = p.seen();
        Seen expected = before;
        // A restart returns the counters to zero, clears the shown meaning and speaks the given
        // first word.
        const auto restarted = [&](const QString& word) {
            expected.quest = u"問題番号： 1/3"_s;
            expected.correct = u"正解数： 0"_s;
            expected.wrong = u"誤答数： 0"_s;
            expected.shown.clear();
            expected.english = word;
            expected.lastSpoken = word;
            ++expected.spoken;
        };
        // Keys are pressed in order, for example Down and then Return.
        for (int i = 0; i < keys.count(); ++i)
            p.key(keys[i]);
        const Seen after = p.seen();

        if (effect == u"next") {
            expected.quest = u"問題番号： 2/3"_s;
            expected.shown.clear();
            expected.english = expected.lastSpoken = u"grape"_s;
            ++expected.spoken;
        } else if (effect == u"restart") {
            restarted(u"apple"_s);
        } else if (effect == u"answer") {
            // A wrong answer shows its own meaning and speaks "No!".
            expected.shown = p.answer(other)->text();
            expected.lastSpoken = u"No!"_s;
            ++expected.spoken;
        } else if (effect == u"replay") {
            expected.lastSpoken = u"apple"_s;
            ++expected.spoken;
        } else if (effect == u"dialog") {
            ++expected.dialogs;
        } else if (effect == u"close") {
            ++expected.stops;
        } else if (effect.startsWith(u"voice ")) {
            // "voice 2" gives mid(6) = "2", so the expected index is 2.
            expected.voice = effect.mid(6).toInt();
            expected.listOpen = false;
        } else if (effect == u"open") {
            expected.listOpen = true;
        } else if (effect == u"random") {
            expected.randomOn = true;
            // The shuffled first word cannot be known ahead of time, so it is taken from the
            // snapshot after the keys.
            restarted(after.english); // a new shuffle
        } else if (effect == u"english off") {
            expected.englishOn = false;
            expected.english.clear();
        } else if (effect.startsWith(u"choices ")) {
            // "choices 2" gives mid(8) = "2".
            expected.choices = effect.mid(8).toInt();
            restarted(u"apple"_s);
        } else {
            QCOMPARE(effect, u"nothing"_s);
            // The list is expected closed even when it was open before the keys.
            expected.listOpen = false;
        }
        QCOMPARE(after.line(), expected.line());
        // Escape closes a list left open so that focus returns to the box.
        if (p.form->control<QComboBox>(u"ComboBox1"_s)->view()->isVisible())
            p.key(Qt::Key_Escape);
        if (listOpen) // the keys are the voice box's again
            QCOMPARE(p.focused(), u"ComboBox1"_s);
    });
}

// QTEST_MAIN provides main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(DrillTest)
#include "tst_drill.moc"
