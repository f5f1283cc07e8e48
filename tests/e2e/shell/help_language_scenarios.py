"""Scenarios of help, hints and documents as a user meets them, run by the
shell suite (tests/e2e/shell/run) with its Run, check and expect: under a
language without help files of its own the English ones open with one trace
line each and no error box; a document that is there but that no program
opens is told apart from a missing one; the first hint speaks of what is on
screen and its window covers no hand."""

TW_HELP, TW_DIALOG_HELP = 0, 1
GERMAN_TRACE = "no file ./MANUAL/VDEU/{0}, the English ./MANUAL/VENG/{0} is read\n"


def german(folder):
    with open(folder / "CONFIG" / "V-INIT.CFB", "a") as f:
        f.write("language = DE\n")


def helps(d):
    return [w for w in d["text_windows"] if w["kind"] in (TW_HELP, TW_DIALOG_HELP)]


def find_window(window, caption):
    """The window with this caption in the dumped tree, or None."""
    if window.get("caption") == caption:
        return window
    for child in window.get("children", []):
        found = find_window(child, caption)
        if found:
            return found
    return None


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def scenarios(Run, check, expect):
    def german_help(kit):
        # The start's hint, Help > About, the Help buttons of the players
        # dialog and of the hint window, then the menu reference.
        script = ("wait\ndump start.json\ncmd 2001\nwait\ndump about.json\nrundialog run_players_dialog\nwait\n"
                  "button 9\nwait\ndump state.json\nshot dialog-help.bmp\nbutton 2\nwait\nhint 894\nwait\n"
                  "dump help.json\nshot help.bmp\ncmd 2005\nwait\ndump document.json\nquit\n")
        run = Run(kit, "help-german", script, german, hints=True)
        d = run.dump("start.json")
        expect(d["errors"], [], "script errors")
        check(d["prog_hint"] is not None, "no hint window")
        check("Velmora" in d["prog_hint"]["text"], f"hint {d['prog_hint']['text']!r}")
        expect(d["traces"].count(GERMAN_TRACE.format("PROGHINT.HLZ")), 1, "trace of the hint file")
        # Each help shows its entry's title (an entry the file lacks would
        # show its key), and no box says that a file cannot be opened.
        shown = []
        for name in ("about.json", "state.json", "help.json"):
            d = run.dump(name)
            expect(d["errors"], [], f"{name}: script errors")
            expect(d["boxes"], [], f"{name}: message boxes")
            shown.append([w["title"] for w in helps(d)])
        expect(shown, [["About Velmora"], ["About Velmora", "Players"], ["About Velmora", "Players", "Program hints"]],
               "help windows")
        # Three reads of BRIDGE.HLZ, one line.
        traces = "".join(run.dump(name)["traces"] for name in ("start.json", "about.json", "state.json", "help.json"))
        expect(traces.count(GERMAN_TRACE.format("BRIDGE.HLZ")), 1, "trace of the help file")
        check("helpfile <" not in traces, "a help file missing")
        d = run.dump("document.json")
        started = d["started"]
        expect(len(started), 1, "programs started")
        check(started[0]["path"].endswith("\\MANUAL\\VENG\\menu-ref.htm"), f"path {started[0]['path']!r}")
        expect(run.code, 0, "exit code")

    def documents_without_a_program(kit):
        # Help > Menu reference names a file that is there; Help >
        # Installation one that the installation does not hold.
        run = Run(kit, "documents-no-program", "wait\ncmd 2005\nwait\ndump there.json\ncmd 2003\nwait\n"
                                               "dump gone.json\nquit\n")
        d = run.dump("there.json")
        expect(d["errors"], [], "script errors")
        [there] = d["started"]
        check(there["path"].endswith("\\MANUAL\\VENG\\menu-ref.htm"), f"path {there['path']!r}")
        # No program of the test machine's prefix opens an HTML file.
        check(there["result"] in (27, 31), f"result {there['result']}")
        expect([b["text"] for b in d["boxes"]],
               [f"The file {there['path']} is there, but no program on this computer opens files of its kind."],
               "the box of a file no program opens")
        d = run.dump("gone.json")
        gone = d["started"][-1]
        check(gone["path"].endswith("\\MANUAL\\VENG\\install.htm") and gone["result"] <= 32, f"install.htm {gone}")
        expect(d["boxes"][-1]["text"], f"Cannot open the file {gone['path']}.", "the box of a missing file")
        expect(run.code, 0, "exit code")

    def first_hint_in_its_place(kit):
        # A new user's first start: the login is left with Play, the hint
        # shows on the table the lesson has set up; then a deal fills the hands.
        run = Run(kit, "hint-first", "wait\ndump start.json\nshot start.bmp\ndeal 30000\nwait\ndump dealt.json\n"
                                     "shot dealt.bmp\nquit\n", hints=True)
        d = run.dump("start.json")
        expect(d["errors"], [], "script errors")
        hint = d["prog_hint"]
        check(hint is not None, "no hint window")
        text = hint["text"]
        check(text.startswith("\\fbWelcome to Velmora.\\fn"), f"first hint {text!r}")
        # The login and its Play button are gone when the hint shows; the
        # explanation window's Continue is there.
        check("\\fbPlay\\fn" not in text, f"the first hint names the login's Play: {text!r}")
        check("\\fbContinue\\fn" in text, f"the first hint does not name Continue: {text!r}")
        for name in ("start.json", "dealt.json"):
            d = run.dump(name)
            frame = find_window(d["windows"], "Program hints")
            check(frame is not None, f"{name}: no hint frame in the window tree")
            play = d["play"]
            origin = find_window(d["windows"], "Card table")["children"][0]["client"]
            for h in play["hands"]:
                r = h["rect"]
                screen = [r[0] + origin[0], r[1] + origin[1], r[2] + origin[0], r[3] + origin[1]]
                check(not overlap(frame["rect"], screen),
                      f"{name}: the hint {frame['rect']} covers hand {h['seat']} {screen}")
            covered = [b["screen"] for b in play["boxes"] + [n for n in play["names"] if n["visible"]]
                       if overlap(frame["rect"], b["screen"])]
            expect(covered, [], f"{name}: boxes under the hint {frame['rect']}")
        expect(sum(len(s) for h in run.dump("dealt.json")["play"]["hands"] for s in h["suits"]), 52, "cards dealt")

    return [
        ("help in German: the hints, About and Help buttons read the English files", german_help),
        ("documents: a file no program opens is told apart from a missing one", documents_without_a_program),
        ("program hints: the first hint speaks of the table and covers no hand", first_hint_in_its_place),
    ]
