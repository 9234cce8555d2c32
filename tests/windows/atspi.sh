#!/usr/bin/env bash
# What a screen reader reads of the real program through AT-SPI (atspi.py), in
# a virtual X server with openbox and the D-Bus session bus xvfb-session gives
# it, which starts the accessibility bus and its registry. Everything the test started
# runs in a session of its own: once it has ended, nothing may be left of it.
# Usage: atspi.sh <vocarin binary> <work folder>
set -uo pipefail
bin=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
# Debian's pyatspi is the system Python's, whatever python3 comes first on PATH.
python=/usr/bin/python3

if [ "${3:-}" != inner ]; then
  if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "skipped: not installed: python3-pyatspi (for $python)"
    exit 77
  fi
  rm -rf "$work" && mkdir -p "$work/courses/colours"
  printf '果物\r\nf\r\n4\r\n' >"$work/courses/Option.txt"
  printf 'apple\r\ngrape\r\npeach\r\nlemon\r\n' >"$work/courses/fE.txt"
  printf 'りんご\r\nぶどう\r\nもも\r\n皮が黄色くてとても酸っぱい果物\r\n' >"$work/courses/fJ.txt"
  printf '色\r\nc\r\n3\r\n' >"$work/courses/colours/Option.txt"
  printf 'red\r\nblue\r\ngreen\r\n' >"$work/courses/colours/cE.txt"
  printf '赤\r\n青\r\n緑\r\n' >"$work/courses/colours/cJ.txt"

  # The accessibility bus's socket goes here, not into the home folder; a
  # short path, as a socket's name has a limit.
  XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/vocarin-atspi.XXXXXX") || exit 1
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
  # Not started as a process group leader, setsid makes its own process the
  # session's leader: the session's id is its process id.
  setsid "$here/../x11/xvfb-session" "$0" "$bin" "$work" inner &
  session=$!
  status=0
  wait "$session" || status=$?
  # The accessibility bus's launcher and registry end with the session bus.
  left=
  for _ in $(seq 50); do
    left=$(pgrep -s "$session") || break
    sleep 0.1
  done
  if [[ -n $left ]]; then
    echo "atspi: left running after the test:" >&2
    ps -o pid=,args= -p "${left//$'\n'/,}" >&2
    for process in $left; do kill "$process" 2>/dev/null; done
    exit 1
  fi
  exit "$status"
fi

# shellcheck source=../x11/xsession.sh
source "$here/../x11/xsession.sh"
start_window_manager || { echo "atspi: openbox did not start" >&2; exit 1; }
"$python" "$here/atspi.py" "$bin" "$work/courses"
