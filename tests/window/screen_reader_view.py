# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running program over AT-SPI, as a screen reader does, and drives it through the
actions the tree offers: the buttons, the result fields with caption and value after a grade
file and after "Clear" (with the change events a screen reader announces), the chart, the
entry dialog's prompt and the typing-mistake box.

Usage: screen_reader_view.py GRADE_FILE_WITHOUT_TXT LISTENING_FILE
LISTENING_FILE is created once the listeners are registered; the program starts after that.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

APPLICATION = "de.notenstatistik.Notenstatistik"
WAIT_SECONDS = 20
failures = []
events = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(find, what):
    """The first non-empty result of find(), or None after WAIT_SECONDS."""
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        pump()
        try:
            found = find()
        except Exception:  # a window closing while it is read
            found = None
        if found:
            return found
        time.sleep(0.05)
    check(False, "gave up waiting for " + what)
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APPLICATION:
            return app
    return None


def descendants(node, role=None, name=None):
    found = []
    for child in node:
        if child is None:
            continue
        if (role is None or child.getRole() == role) and (name is None or child.name == name):
            found.append(child)
        found.extend(descendants(child, role, name))
    return found


def window(app, role, name):
    for top in app:
        if top is not None and top.getRole() == role and top.name == name:
            return top
    return None


def closed(node):
    try:
        state = node.getState()
        return state.contains(pyatspi.STATE_DEFUNCT) or not state.contains(pyatspi.STATE_SHOWING)
    except Exception:  # gone from the tree
        return True


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)


def on_event(event):
    events.append((event.type, event.source.name if event.source else ""))


def label_names(main):
    return [label.name for label in descendants(main, pyatspi.ROLE_LABEL)]


def expect_results(main, chart, fields, description, what):
    """Waits until the fields read `fields` and the chart `description`, each announced."""
    found = wait_for(lambda: all(name in label_names(main) for name in fields)
                     and chart.description == description, what)
    check(found, "%s: fields %s, chart %r" % (what, label_names(main), chart.description))
    pump()
    announced = [source for kind, source in events
                 if kind.startswith("object:property-change:accessible-name")]
    for name in fields:
        check(name in announced, "%s: %r not announced (%s)" % (what, name, announced))
    check(any(kind.startswith("object:property-change:accessible-description")
              and source == "Notenverteilung" for kind, source in events),
          "%s: chart change not announced" % what)
    events.clear()


def main():
    grade_file = sys.argv[1]
    pyatspi.Registry.registerEventListener(
        on_event, "object:property-change:accessible-name",
        "object:property-change:accessible-description")
    open(sys.argv[2], "w").close()

    app = wait_for(application, "the program on the accessibility bus")
    if app is None:
        return 1
    main_window = wait_for(lambda: window(app, pyatspi.ROLE_FILLER, "Notenstatistik")
                           or window(app, pyatspi.ROLE_FRAME, "Notenstatistik"),
                           "the window \"Notenstatistik\"")
    if main_window is None:
        return 1

    buttons = descendants(main_window, pyatspi.ROLE_PUSH_BUTTON)
    check([b.name for b in buttons] == ["Noten eingeben", "Quit", "Datei auswerten", "Clear"],
          "buttons %s" % [b.name for b in buttons])
    button = {b.name: b for b in buttons}
    captions = ["Mittelwert", "Abweichung", "Anzahl"]
    blank = [caption + ", leer" for caption in captions]
    check(label_names(main_window) == captions + blank,
          "labels at the start %s" % label_names(main_window))
    chart = descendants(main_window, name="Notenverteilung")
    check(len(chart) == 1, "one chart \"Notenverteilung\"")
    if failures or len(chart) != 1:
        return 1
    chart = chart[0]

    # A grade file: the dialog's name field filled and confirmed as an assistive tool does.
    press(button["Datei auswerten"])
    dialog = wait_for(lambda: window(app, pyatspi.ROLE_DIALOG, "Notenstatistik aus Datei"),
                      "the dialog \"Notenstatistik aus Datei\"")
    if dialog is None:
        return 1
    check("Dateiname (ohne Extension): " in [l.name for l in descendants(dialog,
                                                                          pyatspi.ROLE_LABEL)],
          "the file dialog's prompt")
    entry = descendants(dialog, pyatspi.ROLE_TEXT)
    entry[0].queryEditableText().setTextContents(grade_file)
    press(descendants(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK")[0])
    expect_results(main_window, chart, ["Mittelwert 3,5", "Abweichung 1,7", "Anzahl 6"],
                   "klasse.txt. Note 1: 1, Note 2: 1, Note 3: 1, Note 4: 1, Note 5: 1, "
                   "Note 6: 1.", "after the grade file")

    press(button["Clear"])
    expect_results(main_window, chart, blank,
                   "Note 1: 0, Note 2: 0, Note 3: 0, Note 4: 0, Note 5: 0, Note 6: 0.",
                   "after Clear")

    # Typed grades: the prompt, a typing mistake's box, then 2 and the end.
    press(button["Noten eingeben"])
    entry_dialog = wait_for(lambda: window(app, pyatspi.ROLE_DIALOG, "Einzelnote"),
                            "the dialog \"Einzelnote\"")
    if entry_dialog is None:
        return 1
    check("Einzelnote eingeben (Berechnung bei 0) : "
          in [l.name for l in descendants(entry_dialog, pyatspi.ROLE_LABEL)],
          "the entry dialog's prompt")

    def field_text(field):
        text = field.queryText()
        return text.getText(0, text.characterCount)

    def answer(text):
        field = wait_for(lambda: descendants(entry_dialog, pyatspi.ROLE_TEXT), "the grade field")
        field[0].queryEditableText().setTextContents(text)
        press(descendants(entry_dialog, pyatspi.ROLE_PUSH_BUTTON, "OK")[0])
        # Taken once the field is empty for the next grade (or the dialog has closed).
        wait_for(lambda: closed(entry_dialog) or field_text(field[0]) == "",
                 "the grade %r to be taken" % text)

    answer("x")
    mistake = wait_for(lambda: [w for w in app if w is not None
                                and w.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
                                and descendants(w, name="'x' ist kein gültiger "
                                                          "Fließkommawert.")],
                       "the typing-mistake box \"'x' ist kein gültiger Fließkommawert.\"")
    if mistake is None:
        return 1
    press(descendants(mistake[0], pyatspi.ROLE_PUSH_BUTTON)[0])
    wait_for(lambda: closed(mistake[0]),
             "the typing-mistake box to close")
    answer("2")
    answer("0")
    expect_results(main_window, chart, ["Mittelwert 2", "Abweichung 0", "Anzahl 1"],
                   "Eingabe. Note 1: 0, Note 2: 1, Note 3: 0, Note 4: 0, Note 5: 0, "
                   "Note 6: 0.", "after typed grades")

    press(button["Quit"])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
