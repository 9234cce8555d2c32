#!/usr/bin/python3
"""What a screen reader reads of the real program through AT-SPI.

Usage: atspi.py <vocarin binary> <course folder>
Run by atspi.sh inside a virtual X server with a window manager and a D-Bus
session bus. The course folder holds the course 果物 (apple, grape, peach,
lemon; four answer buttons) and a second course, 色.

Checks the course dialog's tree, a question's tree, the focus moved by Tab and
what a right and a wrong answer leave to read. A fault found is noted and the
run goes on where it can, so that one run names them all; the trees of the
dialog and of the first question are printed as the screen reader gets them.
The checks run inside pyatspi's event loop, as a screen reader's do: names are
then read from libatspi's cache, which only the program's events keep current.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

MEANINGS = {
    "apple": "りんご",
    "grape": "ぶどう",
    "peach": "もも",
    "lemon": "皮が黄色くてとても酸っぱい果物",  # longer than its button: shown cut
}
COURSE_TITLES = ["果物", "色"]
WAIT = 60  # seconds for anything the program does


class Stop(Exception):
    """A fault after which the run cannot go on."""


problems = []
focus_events = []


def check(condition, problem):
    if not condition:
        problems.append(problem)
        print("FAULT: " + problem, flush=True)
    return condition


def kids(node):
    return [child for child in node if child is not None]


def walk(node):
    yield node
    for child in kids(node):
        yield from walk(child)


def shown_part(node):
    """The nodes under node but a combo box's list, which AT-SPI lists while closed."""
    yield node
    if node.getRoleName() != "combo box":
        for child in kids(node):
            yield from shown_part(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def tree(node, depth=0):
    """One line a node: its role and name, indented by depth."""
    lines = ["  " * depth + f"{node.getRoleName()} {node.name!r}"]
    for child in kids(node):
        lines += tree(child, depth + 1)
    return lines


def find(root, role, name=None, test=None):
    """The nodes under root of a role, with a name or passing a test."""
    return [
        node
        for node in walk(root)
        if node.getRoleName() == role
        and (name is None or node.name == name)
        and (test is None or test(node))
    ]


def one(root, role, name):
    found = find(root, role, name)
    return found[0] if len(found) == 1 else None


def press(node):
    action = node.queryAction()
    for index in range(action.nActions):
        if action.getName(index) == "Press":
            action.doAction(index)
            return
    raise Stop(f"{node.getRoleName()} {node.name!r} cannot be pressed")


def wait_for(what, probe, seconds=WAIT):
    """Yields to the event loop until probe() gives something, then returns it."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = probe()
        except GLib.Error:  # a node that went away while it was read
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise Stop(f"{what}: not within {seconds} s")
        yield


def wait_check(what, probe, seconds=10):
    """As wait_for, but a fault noted where the run can go on."""
    try:
        return (yield from wait_for(what, probe, seconds))
    except Stop as fault:
        check(False, str(fault))
        return None


def ancestors(node):
    """The nodes from node's parent up to the application, each found again
    among its parent's children, as a screen reader walks the tree."""
    chain = []
    while node.getRoleName() != "application":
        parent = node.parent
        if parent is None:
            break
        index = node.getIndexInParent()
        listed = parent.getChildAtIndex(index) if 0 <= index < parent.childCount else None
        if listed is None or (listed.getRoleName(), listed.name) != (node.getRoleName(), node.name):
            check(False, f"{node.getRoleName()} {node.name!r} is not among its parent's children")
        chain.append(parent)
        node = parent
    return chain


def top_level(app, role, name):
    return next((w for w in kids(app) if w.getRoleName() == role and w.name == name), None)


def label_named(root, start):
    """The one label under root whose name starts so."""
    labels = find(root, "label", test=lambda node: node.name.startswith(start))
    return labels[0] if len(labels) == 1 else None


def label_is(root, start, name):
    label = label_named(root, start)
    return label is not None and label.name == name


def asked_word(root):
    """The word the label 英単語 names, or None."""
    label = label_named(root, "英単語： ")
    return label.name.removeprefix("英単語： ") if label else None


def active_window_title():
    """The title of the window that gets the keys, as the window system has it."""
    active = subprocess.run(
        ["xdotool", "getactivewindow", "getwindowname"], capture_output=True, text=True
    )
    return active.stdout.strip()


def check_windows(app):
    """Every window of the application is named; no control lies outside one."""
    for window in kids(app):
        check(
            window.getRoleName() in ("frame", "dialog") and window.name,
            f"the application holds {window.getRoleName()} {window.name!r}, not a named window",
        )


def on_focus(event):
    if event.type == "focus:" or event.detail1 == 1:
        focus_events.append(event.source)


def scenario(binary, courses):
    env = dict(
        os.environ,
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
        SDL_AUDIODRIVER="disk",
        SDL_DISKAUDIOFILE="/dev/null",
    )
    program = subprocess.Popen([binary], cwd=courses, env=env)
    try:
        yield from drive(program)
    finally:
        if program.poll() is None:
            program.kill()
        program.wait()


def drive(program):
    def application():
        if program.poll() is not None:
            raise Stop(f"the program ended with {program.returncode}")
        desktop = pyatspi.Registry.getDesktop(0)
        return next((a for a in kids(desktop) if a.get_process_id() == program.pid), None)

    app = yield from wait_for("the program on the accessibility bus", application)

    # The course dialog: a dialog or frame named by its title, holding its controls.
    # Where there is none, its OK is looked for anywhere, so that the question is
    # still reached and checked.
    def dialog_or_ok():
        dialog = top_level(app, "dialog", "問題の変更") or top_level(app, "frame", "問題の変更")
        return dialog or (find(app, "push button", "OK") and app)

    dialog = yield from wait_for("the course dialog", dialog_or_ok)
    print("The course dialog:\n" + "\n".join(tree(app)), flush=True)
    check(dialog is not app, "no dialog or frame named 問題の変更")
    check_windows(app)
    check(one(dialog, "label", "どれを練習しますか？"), "the dialog holds no label どれを練習しますか？")
    lists = find(dialog, "list")
    titles = [item.name for item in kids(lists[0])] if len(lists) == 1 else None
    check(titles == COURSE_TITLES, f"the dialog holds no list of {COURSE_TITLES}: {titles}")
    ok = one(app, "push button", "OK")
    check(ok and one(dialog, "push button", "OK"), "the dialog holds no button OK")
    if not ok:
        raise Stop("no OK to press")
    press(ok)

    # The first question, in a frame named by the course's title.
    yield from wait_for("the first question", lambda: label_named(app, "問題番号： 1/"))
    frame = yield from wait_check("a frame named 果物", lambda: top_level(app, "frame", "果物"))
    frame = frame or app

    def answer_names():
        return sorted(b.name for b in find(frame, "push button") if b.name in MEANINGS.values())

    named = yield from wait_check(
        "the answer buttons named by their whole meanings",
        lambda: answer_names() == sorted(MEANINGS.values()),
    )
    # The dialog closes once the word has been spoken.
    yield from wait_check("the dialog gone", lambda: not top_level(app, "dialog", "問題の変更"))
    print("The first question:\n" + "\n".join(tree(app)), flush=True)
    check_windows(app)
    unnamed = find(frame, "push button", "")
    check(not unnamed, f"{len(unnamed)} push buttons without a name: hidden answer buttons")
    hidden = [(n.getRoleName(), n.name) for n in shown_part(frame) if not showing(n)]
    check(not hidden, f"hidden nodes listed: {hidden}")
    inner = [node for child in kids(frame) for node in find(child, "frame")]
    check(not inner, f"{len(inner)} frames inside the window: panels read as windows")
    check(not find(frame, "label", ""), "a label without a name")

    word = asked_word(frame)
    check(word in MEANINGS, f"the word label names {word!r}, not a word of the course")
    for name in ["選んだ答え", "問題番号： 1/4", "正解数： 0", "誤答数： 0"]:
        check(label_is(frame, name.split("：")[0], name), f"no label {name!r}")

    # Tab brings the focus to an answer button, and the screen reader hears of it.
    yield from wait_check("the main window active", lambda: active_window_title() == "果物")
    focus_events.clear()
    subprocess.run(["xdotool", "key", "Tab"], check=True)

    def focused_answer():
        return next(
            (
                node
                for node in focus_events
                if node.getRoleName() == "push button" and node.name in MEANINGS.values()
            ),
            None,
        )

    focused = yield from wait_check("a focus event for an answer button after Tab", focused_answer)
    if focused:
        check(focused.getState().contains(pyatspi.STATE_FOCUSED), "the button is not focused")
        chain = [(node.getRoleName(), node.name) for node in ancestors(focused)]
        check(("frame", "果物") in chain, f"the focused button lies outside the window: {chain}")

    if not named or word not in MEANINGS:
        raise Stop("no answer button known to be right")
    right = MEANINGS[word]
    press(one(frame, "push button", right))
    yield from wait_check(
        "the chosen meaning read as right",
        lambda: label_is(frame, "選んだ答え", f"選んだ答え： {right}（正解）"),
    )
    yield from wait_check("the right answer counted", lambda: label_named(frame, "正解数： 1"))

    press(one(frame, "push button", "次へ"))
    yield from wait_check("question 2", lambda: label_named(frame, "問題番号： 2/4"))
    asked = yield from wait_for("the word of question 2", lambda: asked_word(frame) != word)
    wrong = next(meaning for meaning in MEANINGS.values() if meaning != MEANINGS.get(asked))
    press(one(frame, "push button", wrong))
    yield from wait_check(
        "the chosen meaning read as wrong",
        lambda: label_is(frame, "選んだ答え", f"選んだ答え： {wrong}（不正解）"),
    )
    yield from wait_check("the wrong answer counted", lambda: label_named(frame, "誤答数： 1"))

    press(one(frame, "push button", "終了"))
    yield from wait_for("the program's end after 終了", lambda: program.poll() is not None)
    check(program.returncode == 0, f"the program ended with {program.returncode}")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: atspi.py <vocarin binary> <course folder>")
    steps = scenario(*sys.argv[1:])
    stopped = []

    def step():
        try:
            next(steps)
            return True
        except StopIteration:
            pass
        except Exception as fault:  # ends the loop; reported below
            stopped.append(fault)
        pyatspi.Registry.stop()
        return False

    # A screen reader's events: the focus, and the name changes that keep its cache current.
    pyatspi.Registry.registerEventListener(on_focus, "focus:", "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(
        lambda event: None, "object:property-change:accessible-name"
    )
    GLib.timeout_add(100, step)
    pyatspi.Registry.start()
    for fault in stopped:
        if not isinstance(fault, Stop):
            raise fault
        check(False, str(fault))
    if problems:
        print(f"{len(problems)} faults", file=sys.stderr)
        sys.exit(1)
    print("all checks passed")


if __name__ == "__main__":
    main()
