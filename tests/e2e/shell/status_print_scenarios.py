"""Scenarios of the status bar, the claim dialog and printing, run by the
shell suite (tests/e2e/shell/run) with its Run, check and expect: the
search stars whole in their pane, the form pane's text whole, the claim
dialog beside the table with real totals only, and long printed lines
wrapped within their column (printed explanations in two columns and a
printed text window, through the recording printer)."""
from window_fault_scenarios import Shot, known_user


def ink_columns(shot, rect):
    """The x of every column of the screen rectangle that holds a dark pixel."""
    return [x for x in range(rect[0], rect[2])
            if any(sum(shot.at(x, y)) < 300 for y in range(rect[1], rect[3]))]


def reach(t):
    """Where a printed text record's last letter ends by its recorded
    advances, in logical units, as the sheet's picture shows it. The
    recorded advances are whole logical units a character, up to a
    twentieth wider than the text measured where its line was wrapped."""
    return t["x"] + t["ink_width"]


def overprints(job):
    """Text records of one sheet and row whose letters reach into the next
    record on that row, as the sheet's picture shows them: (sheet, y, left
    text, right text)."""
    rows = {}
    for t in job["texts"]:
        rows.setdefault((t["sheet"], t["y"]), []).append(t)
    found = []
    for (sheet, y), texts in rows.items():
        texts.sort(key=lambda t: t["x"])
        for a, b in zip(texts, texts[1:]):
            if reach(a) > b["x"]:
                found.append((sheet, y, a["text"], b["text"]))
    return found


# A lesson step whose text prints in two columns of long lines, past the
# first sheet.
LONG_LINES = [f"Line {i}: declarer counts the winners, then looks for the extra tricks of the long suit."
              for i in range(1, 41)]
COLUMN_LESSON = """section [A] 1 = "Printing"
step 1 /T "Printed columns"
Deal new
Dealer N
Vuln NS
Cards N S:K84 H:AQJ63 D:KQ5 C:J4
Cards E S:J65 H:T97 D:AJ3 C:T962
Cards S S:Q73 H:K52 D:8642 C:Q53
Cards W S:AT92 H:84 D:T97 C:AK87
SET start
TEXT "North opens one heart:"
""" + "\n".join(f'"{line}"' for line in LONG_LINES) + """
Bids new
Bids 1H P 2H P P P
"""


def column_lesson(kit):
    def setup(folder):
        (folder / "TRAIN" / "L-SUM.LKE").write_text(COLUMN_LESSON)
        for docs in (kit.c_drive / "users").glob("*/Documents"):
            data = docs / "BRIDGE-ZEX" / "DATA"
            data.mkdir(parents=True, exist_ok=True)
            (data / "Tester.USR").write_text("- x 1.0 statistics file - do not change\nA u C.1.S.1\n")
    return setup


# A configuration line the program does not know: the monitor shows it
# whole on the Syserr channel.
LONG_TRACE = ("nonsense.key = 1 while the monitor shows this line it is longer than a printed sheet "
              "is wide and its last words must still reach the paper: the end")


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def scenarios(Run, check, expect):
    def stars_whole(kit):
        # The indicator shows at the first start of a search; each row of
        # stars is drawn on it once it is up. Two shots of each: on a busy
        # display one may be taken before the stars reach the screen.
        script = ("config preference.show_progress_bar = 1\nwait\nprogress start\nwait\nprogress 100\nwait\n"
                  "shot full.bmp\nwait\nshot full-2.bmp\ndump full.json\nprogress start\nwait\nprogress 50\nwait\n"
                  "shot half.bmp\nwait\nshot half-2.bmp\ndump half.json\ncmd 24310\n")
        run = Run(kit, "stars-whole", script, known_user)
        half, full = run.dump("half.json"), run.dump("full.json")
        expect(full["errors"], [], "script errors")
        expect(half["status_bar"]["indicator"].rstrip(), "*" * 10, "ten stars at 50 percent")
        bar = full["status_bar"]
        expect(bar["indicator"].rstrip(), "*" * 20, "twenty stars at 100 percent")
        pane, indicator = bar["pane_rects"][0], bar["indicator_rect"]
        check(pane[0] <= indicator[0] and indicator[2] <= pane[2], f"the indicator {indicator} leaves its pane {pane}")
        width = indicator[2] - indicator[0]
        check(bar["indicator_text_width"] <= width, f"twenty stars {bar['indicator_text_width']} wide in {width}")
        frame = full["windows"]["rect"]
        ink = {name: sorted(set(ink_columns(Shot(run.dir / f"{name}.bmp", frame[0], frame[1]), indicator)) |
                            set(ink_columns(Shot(run.dir / f"{name}-2.bmp", frame[0], frame[1]), indicator)))
               for name in ("half", "full")}
        check(ink["half"] and ink["full"], f"no stars drawn: {ink}")
        reach = {name: ink[name][-1] - indicator[0] + 1 for name in ink}
        # Twice the stars reach twice as far; a cut row of stars stops at the edge.
        check(reach["full"] >= 1.8 * reach["half"], f"the stars of 100 and 50 percent reach {reach}")
        check(ink["full"][-1] < indicator[2] - 1, f"the stars reach the indicator's edge {indicator[2]}: {ink['full'][-1]}")

    def form_pane_whole(kit):
        run = Run(kit, "form-pane", "wait\nshot bar.bmp\ndump bar.json\ncmd 24310\n", known_user)
        d = run.dump("bar.json")
        expect(d["errors"], [], "script errors")
        bar = d["status_bar"]
        text = bar["texts"][1].strip()
        check(len(text) > 24, f"a short form text proves nothing: {text!r}")
        for i, name in ((1, "form"), (2, "sound")):
            pane = bar["pane_rects"][i]
            check(bar["text_widths"][i] + 4 <= pane[2] - pane[0],
                  f"the {name} pane {pane} is narrower than its text {bar['texts'][i]!r} ({bar['text_widths'][i]})")
        frame = d["windows"]["rect"]
        check(bar["pane_rects"][2][2] <= frame[2], f"the sound pane {bar['pane_rects'][2]} leaves the frame {frame}")
        pane = bar["pane_rects"][1]
        shot = Shot(run.dir / "bar.bmp", frame[0], frame[1])
        inner = [pane[0] + 2, pane[1] + 2, pane[2] - 2, pane[3] - 2]
        ink = ink_columns(shot, inner)
        check(ink and ink[-1] - ink[0] + 4 >= bar["text_widths"][1],
              f"the form text drawn over {ink[:1]}..{ink[-1:]}, {bar['text_widths'][1]} wide as a whole")
        check(ink[-1] < inner[2] - 2, f"the form text runs to the pane's edge {inner[2]}: {ink[-1]}")

    def claim_beside_table(kit):
        first = Run(kit, "claim-place-deal", "wait\ndeal 30000\nwait\ndump deal.json\nquit\n")
        dealer = first.dump("deal.json")["auction"]["dealer"]
        calls = " ".join(["P"] * ((2 - dealer) % 4) + ["4H", "P", "P", "P"])
        script = (f"wait\ndeal 30000\nbid {calls}\nwait\nplay {' '.join(['#'] * 12)}\nwait\ndump table.json\n"
                  "rundialog run_claim_concede_dialog\nwait\ndump open.json\nshot claim.bmp\nsnap table.bmp\n"
                  "select 201 2\nwait\ndump picked.json\nbutton 207\nwait\ndump claimed.json\nquit\n")
        run = Run(kit, "claim-place", script)
        d = run.dump("open.json")
        expect(d["errors"], [], "script errors")
        expect(d["dialog"]["template"], 83, "template")
        dialog = d["dialog"]["rect"]
        hands = {h["seat"]: h["screen"] for h in run.dump("table.json")["play"]["hands"]}
        for seat, name in ((0, "North"), (2, "South")):
            check(not overlaps(dialog, hands[seat]), f"the claim dialog {dialog} covers {name}'s hand {hands[seat]}")
        client = next(c for c in d["windows"]["children"] if c["class"].lower() == "mdiclient")
        check(dialog[1] >= client["rect"][1], f"the claim dialog {dialog} covers the menu bar (client {client['rect']})")
        lists = {c["id"]: c for c in d["dialog"]["controls"] if c["id"] in (201, 202)}
        expect(lists[202]["items"], [f"{k:2d}" for k in range(10, -1, -1)], "list 202: real shares only")
        expect(len(lists[201]["items"]), 11, "list 201: real totals only")
        check(all(item.strip() for item in lists[201]["items"]), f"an empty total: {lists[201]['items']}")
        picked = {c["id"]: c for c in run.dump("picked.json")["dialog"]["controls"]}
        expect((picked[201]["selection"], picked[202]["selection"]), (2, 2), "the total chosen shows its share")
        d = run.dump("claimed.json")
        expect(d["dialog_run"]["result"], 1, "result of the claim")
        check(d["dialog_run"]["function"].endswith("-> 8 0"), d["dialog_run"]["function"])

    def printed_columns_wrap(kit):
        script = "wait\nlesson\nwait\n" + "stepitems\nwait\n" * 3 + "printer record\nprintjob 0 4 columns.json\nquit\n"
        run = Run(kit, "print-columns", script, column_lesson(kit))
        job = run.dump("columns.json")
        check(job["compact"], "the explanations are not in the compact form")
        check(job["sheets"] >= 2, f"the explanations fill {job['sheets']} sheets")
        check(all(t["ink_width"] >= 0 for t in job["texts"]), "a text record without its advances")
        expect(overprints(job), [], "printed lines overprinting the next on their row")
        printed = " ".join(t["text"] for t in job["texts"])
        for line in LONG_LINES:
            for word in (line.split()[1], "suit."):
                check(word in printed, f"{word!r} of {line[:8]!r} not printed")
        expect(sum(t["text"].startswith("Line ") for t in job["texts"]), len(LONG_LINES), "lines begun")
        expect(printed.count("long suit."), len(LONG_LINES), "lines printed to their end")

    def printed_text_window_wraps(kit):
        def setup(folder):
            known_user(folder)
            with open(folder / "CONFIG" / "V-INIT.CFB", "a") as f:
                f.write(LONG_TRACE + "\n")
        script = "monitor-at-start\nwait\nprinter record\nbutton 1200\nwait\nprintdump monitor.json\ncmd 24310\n"
        run = Run(kit, "print-monitor", script, setup)
        job = run.dump("monitor.json")
        check("StartDoc velmora" in job["calls"], f"the monitor was not printed: {job['calls']}")
        # The page from the logical x -20 on, 530 wide: the same margin right.
        right = 530 - 2 * 20
        long_rows = [t for t in job["texts"] if "nonsense.key" in t["text"] or "the end" in t["text"]]
        check(len(long_rows) >= 2, f"the long line not printed in rows: {[t['text'] for t in job['texts']]}")
        wide = [(t["text"], t["x"], t["ink_width"]) for t in job["texts"] if reach(t) - t["ink_width"] // 20 > right]
        expect(wide, [], "printed rows past the sheet's text column")
        printed = " ".join(t["text"] for t in job["texts"])
        for word in LONG_TRACE.split():
            check(word in printed, f"{word!r} of the long line not printed")

    return [
        ("status bar: the search stars of 100 percent show whole in their pane", stars_whole),
        ("status bar: the form pane's text is read whole", form_pane_whole),
        ("claim dialog: beside the table, real totals only", claim_beside_table),
        ("printing: long lines of printed explanations wrap within their column", printed_columns_wrap),
        ("printing: a printed text window wraps its long lines", printed_text_window_wraps),
    ]
