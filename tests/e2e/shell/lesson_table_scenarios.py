"""Scenarios of lessons at the table as a user meets them, run by the shell
suite (tests/e2e/shell/run) with its Run, check and expect: the sample
lesson's lead quiz with its question and praise on screen, the name boxes'
role icons after a show-play, step titles read whole in the step box, the
answer of a card quiz on a finished deal alone on the table, and the dealer
box of a lesson that names its dealer after its cards."""
import sink_scenarios

SETTINGS = ("config preference.delay = 0\nconfig general.cheating = N\n"
            "config strength.N/S = 15\nconfig strength.E/W = 15\n")
QUESTION = "East plays 4S. What do you lead?"
PRAISE = "Right: the king from your heart sequence."
SHARED = "lesson at the table:"
GAME_BOX, DEALER_BOX = 0, 1
# Role icons of the name boxes: the computer and its dummy form (the
# bidding book, 10, is the computer's icon during the auction).
ICON_COMPUTER, ICON_COMPUTER_DUMMY = 2, 3
SUITS, RANKS = "CDHS", "23456789TJQKA"

# The sample lesson up to its lead quiz, the lead quiz's question shown
# after 280 and Continue; then 281 opens the play with South to lead.
TO_A4 = ("login play\nwait\n" + SETTINGS + "cmd 1401\nwait\ncmd 280\nwait\ncmd 280\nwait\n"
         "cmd 1401\nwait\ncmd 280\nwait\ntext 139 2H\nkey enter\nwait\ncmd 1401\nwait\n")
# The lesson holds clicks back for 3 seconds after the question: a reader's pause.
READ = "sleep 3100\n"

# Dealer West named after the cards: the cards item stops the run, the
# dealer item runs with the bidding.
DEALER_LESSON = """* Fixture: the dealer named after the cards.
Collection = "Dealer"
section [A] 1 = "Dealer"
step 1 /T "West deals"
Deal new
Vuln None
Cards N S:AQ2 H:432 D:AKQ C:5432
Cards E S:K43 H:765 D:432 C:KJ76
Cards S S:765 H:AKQJ D:765 C:AQ8
Cards W S:JT98 H:T98 D:JT98 C:T9
Dealer W
Bids new
Bids P 1NT P 3NT P P P
"""


def card(code):
    return SUITS[code % 4] + RANKS[code // 4]


def code(name):
    return RANKS.index(name[1]) * 4 + SUITS.index(name[0])


def step_of(d):
    return d["dialog_settings"]["lesson"]["step"]


def box(d, kind):
    return next(b for b in d["play"]["boxes"] if b["kind"] == kind)


def scenarios(Run, check, expect):
    runs = {}

    def walk(kit):
        """The sample lesson from its show-play to the Play step's bidding,
        the king of hearts led at once; shared by the rows that read it."""
        if "walk" not in runs:
            script = TO_A4.replace("cmd 1401\nwait\ncmd 280\nwait\ntext",
                                   "dump a2.json\nsnap a2-snap.bmp\nshot a2.bmp\ncmd 1401\nwait\ncmd 280\nwait\ntext")
            script += "dump a4.json\nshot a4.bmp\ncmd 280\nwait\nremark click 880\nwait\ncmd 281\nwait\n"
            script += "dump a4-lead.json\nsnap a4-lead.bmp\n" + READ + "click S HK\nclick S HK\nwait\n"
            script += "dump a4-hk.json\nsnap a4-hk.bmp\n"
            script += "key f2\nwait\nbutton 920\nwait\ndump b1.json\ncmd 280\nwait\ndump b1-bidding.json\n"
            script += "snap b1-bidding.bmp\nquit\n"
            runs["walk"] = Run(kit, "lesson-table", script, timeout=300)
        run = runs["walk"]
        expect(run.dump("b1-bidding.json")["errors"], [], "script errors")
        return run

    def lead_question_and_praise(kit):
        run = walk(kit)
        d = run.dump("a4-lead.json")
        expect((step_of(d), d["deal"]["gstat"], d["deal"]["tricks"]["player"]), ("C.1.S.4", 5, 2), "A4: South to lead")
        expect(d["remark"]["text"], QUESTION, "A4: the explanation window when South must lead")
        check(d["remark"]["has_text"], "A4: the explanation window counts no text")
        d = run.dump("a4-hk.json")
        expect(card(d["deal"]["played"][0]["cards"][2]), "HK", "A4: the king of hearts led")
        expect(d["remark"]["text"], PRAISE, "A4: the explanation window after the king")

    def praise_after_a_wrong_lead(kit):
        script = TO_A4 + "cmd 280\nwait\nremark click 880\nwait\ncmd 281\nwait\n" + READ
        script += "click S S2\nclick S S2\nwait\ndump s2.json\nclick S HK\nclick S HK\nwait\ndump hk.json\nquit\n"
        run = Run(kit, "lesson-table-wrong-lead", script, timeout=300)
        d = run.dump("s2.json")
        expect(d["errors"], [], "script errors")
        expect((d["deal"]["gstat"], d["deal"]["played"][0]["cards"][2]), (5, 255), "S2 refused, nothing played")
        check(d["remark"]["text"].startswith("Lead from your strong heart sequence"), f"after S2: {d['remark']['text']!r}")
        d = run.dump("hk.json")
        expect(card(d["deal"]["played"][0]["cards"][2]), "HK", "the king of hearts led")
        expect(d["remark"]["text"], PRAISE, "the explanation window after the king")

    def role_icons_after_showplay(kit):
        run = walk(kit)
        d = run.dump("a2.json")
        expect((step_of(d), d["deal"]["gstat"]), ("C.1.S.2", 8), "A2: the show-play over")
        # Painted by the show-play's own changes, no whole repaint asked for.
        icons = {(n["seat"], n["inner"]): n["icon"] for n in d["play"]["names"] if n["seat"] != 2 and n["form"] != 0}
        expect(icons, {(0, 1): ICON_COMPUTER_DUMMY, (1, 0): ICON_COMPUTER, (3, 0): ICON_COMPUTER},
               "A2: the role icons of North (dummy), East and West")

    def step_titles_whole(kit):
        run = walk(kit)
        for name, title, rest in (("a4", "Lead against 4S", "Basics"), ("b1", "Bid and make a game", "Play")):
            d = run.dump(f"{name}.json")
            rows = [t[2] for t in box(d, GAME_BOX)["drawn"]]
            check(len(rows) == 3 and " ".join(rows[:2]) == title and rows[2] == rest,
                  f"{name}: the step box's rows {rows}, expected {title!r} in two rows, then {rest!r}")

    def answer_alone_on_the_table(kit):
        script = "login play\nwait\n" + sink_scenarios.SETTINGS + "cmd 280\nwait\ndump shown.json\n"
        script += "click S HA\nclick S HA\nwait\ndump clicked.json\nsnap clicked.bmp\nquit\n"
        run = Run(kit, "lesson-table-review-quiz", script, sink_scenarios.review_lesson, timeout=120)
        d = run.dump("shown.json")
        expect(d["errors"], [], "script errors")
        expect(d["deal"]["gstat"], 8, "the show-play over")
        expect([c for c, _ in d["table"]["cards"]], [code("DA"), code("D2"), code("D5"), code("DJ")],
               "the show-play's trick on the table")
        d = run.dump("clicked.json")
        check("<-- check_train_card rc 0" in d["traces"], "the clicked ace was not judged")
        expect([c for c, _ in d["table"]["cards"]], [255, 255, code("HA"), 255], "the table after the answer")
        south = next(h for h in d["play"]["hands"] if h["seat"] == 2)
        hearts = dict((c, m) for c, m in south["suits"][2])
        expect(hearts.get(code("HA")), 2, "the ace in South's hand, marked as the card on the table")

    def dealer_after_cards(kit):
        def setup(folder):
            (folder / "TRAIN" / "L-DLR.LKE").write_text(DEALER_LESSON)
            with open(folder / "CONFIG" / "V-INIT.CFB", "a") as f:
                f.write("startfile = l-dlr\n")
        script = "login play\nwait\n" + SETTINGS + "cmd 280\nwait\ndump bidding.json\n"
        script += "snap bidding.bmp\nquit\n"
        run = Run(kit, "lesson-table-dealer", script, setup, timeout=120)
        d = run.dump("bidding.json")
        expect(d["errors"], [], "script errors")
        expect(d["play"]["dealer"], 3, "West deals")
        dealer = box(d, DEALER_BOX)
        expect(dealer["texts"][0], "3", "the dealer box's dealer")
        check(any(t[2].startswith("West") for t in dealer["drawn"]), f"the dealer box draws {dealer['drawn']}")

    return [
        (SHARED + " the lead quiz's question when South must lead, the praise after the king", lead_question_and_praise),
        ("the lead quiz: the praise after a wrong lead and the king", praise_after_a_wrong_lead),
        (SHARED + " the name boxes' role icons follow the show-play", role_icons_after_showplay),
        (SHARED + " the step box reads step titles whole", step_titles_whole),
        ("a card quiz's answer on a finished deal stands alone on the table", answer_alone_on_the_table),
        ("a dealer named after the cards is in the dealer box at once", dealer_after_cards),
    ]
