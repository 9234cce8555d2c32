#!/usr/bin/env bash
# The real program in a virtual X server with a window manager (openbox),
# driven with xdotool as a learner would, the pointer held still after each
# action. Sound goes to SDL's disk driver, which plays in real time, so speech
# lasts as long as on a sound card.
# Usage: xinput.sh <vocarin binary> <work folder> <case>
# Cases:
#   answer-during-speech  an answer clicked while a long text is spoken is
#                         judged once the speech is over
#   close-during-speech   the window manager's close pressed while a long text
#                         is spoken ends the program once the speech is over
#   dialog-close          the course dialog shown again by "問題を変える" is
#                         cancelled by the window manager's close (Alt+F4) and
#                         leaves the question and counters as they were
#   dialog-escape         Esc does nothing in the course dialog at its first
#                         showing; shown again, Esc closes it as Alt+F4 does
#   click-during-closing  最初から clicked while the closing sentence is spoken
#                         starts the run over only once the closing message
#                         has been shown over the finished run and closed
#   keys-during-closing   Home, 1 and Enter typed while the closing sentence is
#                         spoken are handled once the closing message is
#                         closed, one after the other, as typed during a word:
#                         the run starts over and reaches question 2
#   dialog-double-click   a double-click on OK loads the course once: its
#                         first word is heard once, not twice
#   dialog-keys-during-word  Down, Down and Enter typed while the first word
#                         of the course chosen by Enter is spoken choose
#                         nothing: that course runs
set -uo pipefail
bin=$1 work=$2 case=$3

# A sentence of about five seconds as the first word, so that question 1 and
# "もう一度聞く" speak for long.
long_word="Speaking slowly and clearly, the teacher read out a long sentence about the weather in the mountains"

if [ "${4:-}" != inner ]; then
  rm -rf "$work" && mkdir -p "$work/long" "$work/short"
  printf '長文\r\nlong\r\n3\r\n' >"$work/long/Option.txt"
  printf '%s\r\ncat\r\nbird\r\nfish\r\n' "$long_word" >"$work/long/longE.txt"
  printf '長い文\r\n猫\r\n鳥\r\n魚\r\n' >"$work/long/longJ.txt"
  printf '動物\r\nani\r\n3\r\n' >"$work/short/Option.txt"
  printf 'dog\r\ncat\r\nbird\r\nfish\r\n' >"$work/short/aniE.txt"
  printf '犬\r\n猫\r\n鳥\r\n魚\r\n' >"$work/short/aniJ.txt"
  # One answer button: 1 is always right.
  mkdir -p "$work/single"
  printf '一択\r\nsky\r\n1\r\n' >"$work/single/Option.txt"
  printf 'sun\r\nmoon\r\nstar\r\n' >"$work/single/skyE.txt"
  printf '太陽\r\n月\r\n星\r\n' >"$work/single/skyJ.txt"
  exec "$(dirname "$0")/../x11/xvfb-session" "$0" "$bin" "$work" "$case" inner
fi

# shellcheck source=../x11/xsession.sh
source "$(dirname "$0")/../x11/xsession.sh"
cd "$work" || exit 1
test_name="xinput $case" pid=

start_window_manager || fail "openbox did not start"
# What is spoken is kept where a case listens to it (48 kHz, stereo, 32-bit float).
sound=/dev/null
[[ $case != dialog-double-click ]] || sound=$work/sound.raw
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$sound "$bin" &
pid=$!

# The course dialog lists 長文, 動物 and 一択 (folder order); $1 picks the row.
choose_course() { # row
  wait_until 60 window_shown "問題の変更" || fail "the course dialog did not appear"
  local dialog
  dialog=$(window_id "問題の変更")
  click_dialog "$dialog" 60 40
  for ((row = 0; row < $1; ++row)); do xdotool key Down; done
  click_control "$dialog" Button1
  # The dialog goes once the first word has been spoken.
  wait_until 90 window_gone "問題の変更" || fail "the course did not load"
}

# Answer buttons (Panel1), the two text labels and the status labels.
grab_state() { # main prefix
  grab_controls "$1" "$2-answers.png" 0 Panel1
  grab_controls "$1" "$2-texts.png" 0 Panel3 Panel2
  grab_controls "$1" "$2-counts.png" 0 lbQuestNum lbCorrectNum lbWrongNum
}

# The run of 一択 up to its last question answered, Next enabled: by clicks,
# or by the keys 1 and Enter. Leaves question-1 and question-2 (the question
# number and the status line as each question is asked) and the answers
# area at question 2.
number() { grab_main "$main" 14 196 123 17 "$1.png"; } # clear of a message box
status() { grab_main "$main" 14 196 329 17 "$1-status.png" && grab_main "$main" 8 276 633 112 "$1-answers.png"; }
next_button() { grab_main "$main" 24 236 89 30 "$1.png"; }
answer_all() { # clicks | keys
  main=$(window_id "一択") || fail "no main window"
  painted() { number question-1 && has_text question-1.png; }
  wait_until 60 painted || fail "the main window shows no question number"
  next_button next-disabled
  local question
  for question in 1 2 3; do
    # Once the number has changed, the count of the answer before has too.
    asked() { number now && { ((question == 1)) || images_differ "question-$((question - 1)).png" now.png; }; }
    wait_until 30 asked || fail "question $question was not asked"
    wait_for_still "$main"
    number "question-$question"
    status "question-$question"
    if [[ $1 == clicks ]]; then click_control "$main" btnWord1; else xdotool key 1; fi
    enabled() { next_button now && images_differ next-disabled.png now.png; }
    wait_until 30 enabled || fail "the answer to question $question did not enable Next"
    ((question == 3)) && break
    if [[ $1 == clicks ]]; then click_control "$main" btnNext; else xdotool key Return; fi
  done
}
# The closing message over the finished run, then closed by Enter.
closing_message() {
  wait_until 60 window_shown "Vocarin" || fail "no closing message after the last question"
  number closing
  images_differ question-3.png closing.png && fail "input made during the closing sentence ran before the closing message"
  # The pointer goes over the message, as it does to reach OK; Enter closes it.
  wait_until 30 window_active Vocarin || fail "the closing message did not become active"
  xdotool mousemove --window "$(window_id Vocarin)" 20 20 key Return
  wait_until 30 window_gone "Vocarin" || fail "Enter did not close the closing message"
}

# Seconds of voice in the sound kept from byte FROM on: 10 ms stretches louder
# than a whisper. Fails while the last half second still holds voice.
voice_seconds() { # from
  python3 - "$sound" "$1" <<'PY'
import array, math, sys
with open(sys.argv[1], "rb") as f:
    f.seek(int(sys.argv[2]))
    data = f.read()
samples = array.array("f", data[: len(data) // 4 * 4])
stretch = 960  # 10 ms of both channels
loud = [math.sqrt(sum(x * x for x in samples[i : i + stretch]) / stretch) > 0.01
        for i in range(0, len(samples) - stretch + 1, stretch)]
print(f"{sum(loud) / 100:.2f}")
sys.exit(1 if any(loud[-50:]) else 0)
PY
}

case $case in
dialog-double-click)
  wait_until 60 window_shown "問題の変更" || fail "the course dialog did not appear"
  dialog=$(window_id "問題の変更")
  wait_for_still "$dialog"
  # shellcheck disable=SC2046
  xdotool mousemove $(design_point "$dialog" $(layout_of Button1)) click --repeat 2 --delay 80 1
  wait_until 90 window_gone "問題の変更" || fail "the course did not load"
  main=$(window_id "長文") || fail "no main window"
  wait_until 30 voice_seconds 0 >/dev/null || fail "the first word did not end"
  loaded=$(voice_seconds 0) heard_to=$(stat -c %s "$sound")
  # The same word once more, as a measure of one hearing.
  wait_until 30 window_active "長文" || fail "the main window did not become active"
  xdotool key r
  sleep 1
  wait_until 30 voice_seconds "$heard_to" >/dev/null || fail "listen again did not end"
  again=$(voice_seconds "$heard_to")
  echo "voice: $loaded s at the load, $again s for listen again"
  python3 -c "import sys; sys.exit(0 if float('$again') > 1 and float('$loaded') < 1.5 * float('$again') else 1)" ||
    fail "the first word was heard $loaded s after a double-click on OK, one hearing is $again s"
  ;;
dialog-keys-during-word)
  wait_until 60 window_shown "問題の変更" || fail "the course dialog did not appear"
  wait_until 30 window_active "問題の変更" || fail "the course dialog did not become active"
  wait_for_still "$(window_id "問題の変更")"
  # Enter on OK loads 長文, whose first word lasts about five seconds.
  xdotool key Return sleep 1 key --delay 100 Down Down Return
  wait_until 90 window_gone "問題の変更" || fail "the course did not load"
  sleep 2
  for other in 動物 一択; do
    window_shown "$other" && fail "keys typed during the first word loaded $other"
  done
  main=$(window_id "長文") || fail "the course chosen by Enter is not running"
  ;;
click-during-closing)
  choose_course 2
  answer_all clicks
  # Next, then 最初から at once, well inside the closing sentence.
  # shellcheck disable=SC2046
  read -r next_x next_y < <(design_point "$main" $(layout_of btnNext))
  # shellcheck disable=SC2046
  read -r reset_x reset_y < <(design_point "$main" $(layout_of btnReset))
  xdotool mousemove "$next_x" "$next_y" click 1 sleep 0.3 mousemove "$reset_x" "$reset_y" click 1
  closing_message
  restarted() { number now && ! images_differ question-1.png now.png; }
  wait_until 30 restarted || fail "最初から clicked during the closing sentence did not start the run over"
  ;;
keys-during-closing)
  choose_course 2
  answer_all keys
  xdotool key --delay 100 Return Home 1 Return
  closing_message
  # The run starts over, question 1 is answered and Next brings question 2.
  at_question_2() {
    status now && ! images_differ question-2-status.png now-status.png &&
      ! images_differ question-2-answers.png now-answers.png
  }
  wait_until 30 at_question_2 || fail "Home, 1 and Enter typed during the closing sentence did not reach question 2"
  sleep 1
  at_question_2 || fail "more happened after question 2 was reached"
  ;;
answer-during-speech)
  choose_course 0
  main=$(window_id "長文") || fail "no main window"
  click_control "$main" bbtnListenAgain
  sleep 1                             # well inside the speech
  click_control "$main" btnWord1
  # The chosen meaning appears in lbJap, empty until then, once it is judged.
  judged() { grab_controls "$main" now.png 0 lbJap && has_text now.png; }
  wait_until 60 judged || fail "the answer clicked during speech was not judged after it"
  ;;
close-during-speech)
  choose_course 0
  main=$(window_id "長文") || fail "no main window"
  click_control "$main" bbtnListenAgain
  sleep 1
  wmctrl -i -c "$main"
  wait_until 60 ended || fail "the close pressed during speech did not end the program"
  ;;
dialog-close | dialog-escape)
  # Esc leaves the dialog up at the first showing, where no course is loaded yet.
  if [[ $case == dialog-escape ]]; then
    wait_until 60 window_shown "問題の変更" || fail "the course dialog did not appear"
    wait_until 30 window_active "問題の変更" || fail "the course dialog did not become active"
    xdotool key Escape Tab Escape
    sleep 1
    window_shown "問題の変更" || fail "Esc closed the course dialog at its first showing"
  fi
  choose_course 1
  main=$(window_id "動物") || fail "no main window"
  unanswered() {
    grab_controls "$main" unanswered.png 0 lbQuestNum lbCorrectNum lbWrongNum &&
      has_text unanswered.png
  }
  wait_until 60 unanswered || fail "the main window shows no counts"
  click_control "$main" btnWord1 # judged and counted
  counted() {
    grab_controls "$main" now.png 0 lbQuestNum lbCorrectNum lbWrongNum &&
      images_differ unanswered.png now.png
  }
  wait_until 60 counted || fail "the answer was not counted"
  sleep 1 # the praise or "No!" is spoken; nothing on the window changes meanwhile
  grab_state "$main" before
  click_control "$main" btnChangeCourse
  wait_until 60 window_shown "問題の変更" || fail "the course dialog did not appear again"
  wait_until 30 window_active "問題の変更" || fail "the course dialog did not become active"
  if [[ $case == dialog-close ]]; then close_key=alt+F4; else close_key=Escape; fi
  xdotool key "$close_key"
  wait_until 30 window_gone "問題の変更" || fail "$close_key did not close the course dialog"
  # Once the main window has been painted again, it shows what it showed before.
  unchanged() {
    grab_state "$main" after || return 1
    for part in answers texts counts; do
      images_differ "before-$part.png" "after-$part.png" && return 1
    done
    return 0
  }
  wait_until 30 unchanged || fail "closing the dialog changed the main window"
  click_control "$main" btnClose
  wait_until 60 ended || fail "終了 did not end the program"
  ;;
*)
  fail "unknown case"
  ;;
esac

quit_and_exit
