"""Scenarios of what the lessons and the engine ask of the windows through
the shell's two sinks, run by the shell suite (tests/e2e/shell/run) with its
Run, check and expect: in the sample lesson the hint and solution buttons
after a wrong call, the control line hidden by a choice quiz, the Lesson
menu's labels, the open-hands mark and the tricks of a show-play in the
result box; a card quiz on a finished deal answered by a click (a fixture
lesson of its own); the automatic play as the engine sees it."""
SETTINGS = "config preference.delay = 0\nconfig general.cheating = N\n"
RESULT_BOX = 3


def line_slots(d):
    """The control line as commands, a hidden button as its negative."""
    return [-s["command"] if s["hidden"] else s["command"] for s in d["control_line"]["slots"]]


def menu_item(d, command):
    for popup in d["menu"]:
        for item in popup.get("items", []):
            if item.get("id") == command:
                return item
    return None


def step_of(d):
    return d["dialog_settings"]["lesson"]["step"]


def result_texts(d):
    return next(b for b in d["play"]["boxes"] if b["kind"] == RESULT_BOX)["texts"]


# A deal shown by a show-play to its end (two tricks), then a card quiz on
# the finished deal: South still holds the ace of hearts.
REVIEW_LESSON = """* Fixture: a card quiz on a finished deal.
Collection = "Review"
section [A] 1 = "Review"
step 1 /Q "Quiz after the show"
Deal new
Dealer S
Vuln None
Cards N S:AQ2 H:432 D:AKQ C:5432
Cards E S:K43 H:765 D:432 C:KJ76
Cards S S:765 H:AKQJ D:765 C:AQ8
Cards W S:JT98 H:T98 D:JT98 C:T9
Bids new
Bids 1NT P 3NT P P P
showplay 1 1 W DJ DA+ D2 D5
Card-Quiz
case HA <O 100
TEXT "Right: cash your hearts."
case any-card <F 0
TEXT "Not that card."
Quizend
"""


def review_lesson(folder):
    (folder / "TRAIN" / "L-REV.LKE").write_text(REVIEW_LESSON)
    with open(folder / "CONFIG" / "V-INIT.CFB", "a") as f:
        f.write("startfile = l-rev\n")


def scenarios(Run, check, expect):
    runs = {}

    def sample(kit):
        """One walk through the sample lesson, shared by its rows."""
        if "sample" not in runs:
            script = "login play\nwait\n" + SETTINGS + "dump a1.json\n"
            script += "cmd 1401\nwait\ncmd 280\nwait\ncmd 280\nwait\ndump a2.json\nshot a2.bmp\ncmd 1515\nwait\ndump a2-open.json\n"
            script += "cmd 1401\nwait\ndump a3.json\ncmd 280\nwait\ndump a3-bidding.json\n"
            script += "text 139 3H\nkey enter\nwait\ndump a3-3h.json\ncmd 501\nwait\ndump a3-hint.json\n"
            script += "cmd 1401\nwait\ncmd 1401\nwait\ndump a5.json\nshot a5.bmp\n"
            script += "button 921\nwait\ndump a5-5c.json\nbutton 920\nwait\ndump b1.json\nquit\n"
            runs["sample"] = Run(kit, "sink-sample", script, timeout=300)
        run = runs["sample"]
        expect(run.dump("b1.json")["errors"], [], "script errors")
        return run

    def hint_after_wrong_call(kit):
        run = sample(kit)
        d = run.dump("a3-bidding.json")
        expect((step_of(d), d["deal"]["gstat"]), ("C.1.S.3", 3), "A3: the bidding")
        expect(line_slots(d), [0, -501, -1113, 0, 503, 287], "A3 before an answer: hint and solution hidden")
        d = run.dump("a3-3h.json")
        expect(line_slots(d), [0, 501, 1113, 0, 503, 287], "A3 after 3H: hint and solution")
        d = run.dump("a3-hint.json")
        check("Count your hearts and your points." in d["remark"]["text"], f"the hint: {d['remark']['text']!r}")

    def choice_quiz_hides_line(kit):
        run = sample(kit)
        d = run.dump("a5.json")
        check(step_of(d) == "C.1.S.5" and d["side_windows"]["quiz"], "A5: no choice quiz")
        slots = line_slots(d)
        check(slots and all(c <= 0 for c in slots), f"A5: a button of the line shown under the quiz: {slots}")
        d = run.dump("a5-5c.json")
        check(d["side_windows"]["quiz"], "A5: 5C closed the quiz")
        slots = line_slots(d)
        check(all(c <= 0 for c in slots), f"A5 after 5C: a button of the line shown: {slots}")
        d = run.dump("b1.json")
        expect((step_of(d), line_slots(d)), ("C.2.S.1", [280, 0, 1401, 287]), "3NT: the Play step and its line")

    def lesson_menu_labels(kit):
        run = sample(kit)
        labels = {}
        for name in ("a1", "a2", "a3", "a5", "b1"):
            d = run.dump(f"{name}.json")
            labels[name] = (menu_item(d, 1301)["text"], menu_item(d, 1401)["text"])
        expect(labels["a1"], ("Repeat tutorial\tF5", "&Next tutorial\tF2"), "A1's Lesson menu after the login")
        expect(labels["a2"], ("Repeat tutorial\tF5", "&Next quiz\tF2"), "A2's Lesson menu")
        expect(labels["a3"], ("Repeat quiz\tF5", "&Next quiz\tF2"), "A3's Lesson menu")
        expect(labels["a5"], ("Repeat quiz\tF5", "&Next deal\tF2"), "A5's Lesson menu")
        # B1 reached by answering A5: the run went on by itself.
        expect(labels["b1"][0], "Repeat deal\tF5", "B1's Lesson menu after the answer")

    def open_hands_mark(kit):
        run = sample(kit)
        expect(menu_item(run.dump("a2.json"), 1515)["checked"], False, "A2: 1515 before the command")
        expect(menu_item(run.dump("a2-open.json"), 1515)["checked"], True, "A2: 1515 after the command")
        expect(menu_item(run.dump("a3.json"), 1515)["checked"], False, "A3: the hands closed, 1515 still checked")

    def showplay_tricks(kit):
        run = sample(kit)
        d = run.dump("a2.json")
        expect((step_of(d), d["deal"]["gstat"]), ("C.1.S.2", 8), "A2: the show-play over")
        expect(result_texts(d)[0], "  2 :  0", "A2: the result box after two tricks to North-South")

    def card_quiz_on_finished_deal(kit):
        script = "login play\nwait\n" + SETTINGS + "cmd 280\nwait\ndump shown.json\nshot shown.bmp\n"
        script += "click S HA\nclick S HA\nwait\ndump clicked.json\nshot clicked.bmp\nquit\n"
        run = Run(kit, "sink-review-quiz", script, review_lesson, timeout=120)
        d = run.dump("shown.json")
        expect(d["errors"], [], "script errors")
        expect(d["deal"]["gstat"], 8, "the show-play over")
        check("--> run_pquiz_direct" in d["traces"], "no card quiz on the finished deal")
        expect([h["review_clicks"] for h in d["play"]["hands"]], [False, False, True, False], "review clicks by seat")
        d = run.dump("clicked.json")
        expect(d["errors"], [], "script errors")
        check("<-- check_train_card rc 0" in d["traces"], "the clicked ace was not judged")
        check("Right: cash your hearts." in d["remark"]["text"], f"the quiz's answer: {d['remark']['text']!r}")
        expect([h["review_clicks"] for h in d["play"]["hands"]], [False] * 4, "review clicks after the answer")

    def autoplay_seen_by_engine(kit):
        def setup(folder):
            for lesson in (folder / "TRAIN").glob("L-SUM.*"):
                lesson.unlink()
        script = "wait\ndeal 30000\nbid 1NT P P P\nwait\ndump before.json\ncmd 286\ndump auto.json\ncmd 24310\n"
        run = Run(kit, "sink-autoplay", script, setup)
        d = run.dump("before.json")
        expect(d["errors"], [], "script errors")
        expect((d["deal"]["auto_play"], d["deal"]["engine_sees_auto_play"]), (False, False), "before 286")
        d = run.dump("auto.json")
        expect((d["deal"]["auto_play"], d["deal"]["engine_sees_auto_play"]), (True, True), "286: the automatic play")

    return [
        ("lesson sink: hint and solution come after a wrong call", hint_after_wrong_call),
        ("lesson sink: a choice quiz hides the control line until it is answered", choice_quiz_hides_line),
        ("lesson sink: the Lesson menu's labels follow the step", lesson_menu_labels),
        ("lesson sink: the open-hands mark goes with the hands closed by the next step", open_hands_mark),
        ("lesson sink: a show-play counts its tricks in the result box", showplay_tricks),
        ("lesson sink: a card quiz on a finished deal is answered by a click", card_quiz_on_finished_deal),
        ("window sink: the engine sees the automatic play", autoplay_seen_by_engine),
    ]
