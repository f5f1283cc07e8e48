"""Scenarios of the table centre (auction diagram, played cards, turn arrows,
centre texts), run by the shell suite (tests/e2e/shell/run) with its Run,
check and expect. The geometry is checked against the native computation
(build/native/tests/table_centre_expect) from the dumped inputs."""
import json
import subprocess

from winkit import ROOT

EXPECT = ROOT / "build" / "native" / "tests" / "table_centre_expect"
COMPUTER = 2


def native(table):
    out = subprocess.run([str(EXPECT)] + [str(v) for v in table["input"]], check=True, capture_output=True,
                         text=True).stdout
    return json.loads(out)


def screen(cx, cy):
    def setup(folder):
        with open(folder / "CONFIG" / "V-INIT.CFB", "a") as f:
            f.write(f"screen.cx = {cx}\nscreen.cy = {cy}\n")
    return setup


def cell_rect(t, index, offset=0, scroll=0, down=0):
    """A grid cell's rectangle worked out from the dumped geometry."""
    p = offset + index
    v = t["columns"][1] - t["columns"][0]
    x = t["columns"][p % 4]
    y = t["first_row_top"] + ((p - 4 * scroll) // 4 + down) * t["row_height"]
    return [x, y, x + v - t["input"][8], y + t["row_height"]]


def scenarios(Run, check, expect):
    def sizes(kit):
        if not EXPECT.exists():
            check(False, f"{EXPECT} is not built (native build)")
        for cx, cy in ((1024, 768), (1280, 1024), (1920, 1200)):
            run = Run(kit, f"table-{cx}", "wait\ndeal 30000\nwait\ndump t.json\nshot table.bmp\ncmd 24310\n",
                      screen(cx, cy))
            d = run.dump("t.json")
            expect(d["errors"], [], "script errors")
            t = d["table"]
            check(t is not None, "no table")
            expect(t["rect"], d["play"]["layout"]["table_rect"], f"{cx}x{cy}: table rectangle")
            expect(t["input"][:2], [t["rect"][2] - t["rect"][0], t["rect"][3] - t["rect"][1]], "client size")
            n = native(t)
            for key in ("row_height", "header_top", "separator_y", "first_row_top", "columns", "rows",
                        "card_places"):
                expect(t[key], n[key], f"{cx}x{cy}: {key}")
            check(t["rows"] >= 4, "at least four rows")

    def calls(kit):
        script = "wait\ndeal 30000\nbid 1C P 1H\nwait\ndump three.json\nshot three.bmp\ncmd 24310\n"
        run = Run(kit, "table-calls", script)
        d = run.dump("three.json")
        expect(d["errors"], [], "script errors")
        t = d["table"]
        expect(d["play"]["dealer"], 0, "dealer North")
        calls = [c for c in t["cells"] if c["mode"] == 0]
        for i in range(3):
            cell = next((c for c in calls if c["index"] == i), None)
            check(cell is not None, f"call {i} not drawn")
            expect(cell["rect"], cell_rect(t, i), f"call {i} cell")
        bidder_computer = d["dialog_settings"]["seats"][d["auction"]["bidder"]]["kind"] == COMPUTER
        empty = [c for c in calls if c["index"] == 3]
        expect(len(empty), 0 if bidder_computer else 1, "the empty cell for the next call")

        # 4 x rows + 1 calls, bids and passes in turn: the grid scrolls one row.
        rows = t["rows"]
        bids = [f"{level}{strain}" for level in range(1, 8) for strain in "CDHSN"]
        count = 4 * rows + 1
        seq = []
        for i in range(count):
            seq.append(bids[i // 2] if i % 2 == 0 else "P")
        script = f"wait\ndeal 30000\nbid {' '.join(seq)}\nwait\ndump long.json\nshot scrolled.bmp\ncmd 24310\n"
        run = Run(kit, "table-scroll", script)
        d = run.dump("long.json")
        expect(d["errors"], [], "script errors")
        t = d["table"]
        drawn = [c["index"] for c in t["cells"] if c["mode"] == 0]
        check(drawn and min(drawn) >= 4, f"a cell below index 4 drawn after the scroll: {drawn}")
        last = next(c for c in t["cells"] if c["index"] == count - 1)
        expect(last["rect"], cell_rect(t, count - 1, scroll=1), "the last call after the scroll")

    def stop_box_and_mini(kit):
        def setup(folder):
            with open(folder / "CONFIG" / "V-INIT.CFB", "a") as f:
                f.write("preference.show_stop = 1\npreference.delay = 5\n")
        # A jump bid with the notification: the stop box stays until the next call.
        script = ("wait\ndeal 30000\ntable delay 20\nbid 1C P\ntable notify\nbid 3H\ndump stop.json\nshot stop.bmp\n"
                  "bid P\ndump erased.json\ncmd 24310\n")
        run = Run(kit, "table-stop", script, setup)
        d = run.dump("stop.json")
        expect(d["errors"], [], "script errors")
        t = d["table"]
        stop = [c for c in t["cells"] if c["mode"] == 1]
        expect([c["index"] for c in stop], [2], "the stop box under the jump")
        expect(stop[0]["rect"], cell_rect(t, 2, down=1), "the stop box one row down")
        expect(t["notification"], False, "the notification consumed")
        expect([c["index"] for c in t["cells"] if c["mode"] == 2], [], "the stop box kept")
        erased = [c for c in run.dump("erased.json")["table"]["cells"] if c["mode"] == 2]
        expect([c["index"] for c in erased], [2], "the next call erases the stop box")

        # The four calls of Mini end its auction; the diagram shows them again in gstat 4.
        script = ("wait\ndeal 30000\ngmode 2\nbid 1C P 1H P\ngstat 4\ntable cleartrick\nwait\ndump mini.json\n"
                  "shot mini.bmp\ncmd 24310\n")
        run = Run(kit, "table-mini", script)
        d = run.dump("mini.json")
        expect(d["errors"], [], "script errors")
        t = d["table"]
        cells = {c["index"]: c["rect"] for c in t["cells"] if c["mode"] == 0}
        expect(sorted(cells), [0, 1, 2, 3], "Mini: every call drawn")
        W, H, cw, mx = t["input"][0], t["input"][1], t["input"][9], t["input"][6]
        expect(cells[0][:2], [W // 2 - 4 * cw, t["input"][7] + 2], "Mini: North's call")
        expect(cells[3][0], mx + 2, "Mini: West's call")

    def cards_marker_click(kit):
        script = ("wait\ndeal 30000\nbid 1C P P P\ngstat 6\ntable card N SA 1\ntable card E SK 1\n"
                  "table card S SQ 1\nwait\ndump cards.json\nshot cards.bmp\n"
                  "table marker W 0\ndump west.json\ntable marker S 0\ndump south.json\nshot arrows.bmp\n"
                  "table click\nwait\ndump click.json\ncmd 24310\n")
        run = Run(kit, "table-cards", script)
        d = run.dump("cards.json")
        expect(d["errors"], [], "script errors")
        t = d["table"]
        expect([m for _, m in t["cards"]], [0, 0, 1, 0], "only the last card carries the winning mark")
        expect([c for c, _ in t["cards"]][:3], [51, 47, 43], "the cards stored by seat")
        seats = d["dialog_settings"]["seats"]
        w = run.dump("west.json")["table"]
        if seats[3]["kind"] == COMPUTER:
            expect((w["marker"], w["arrows"]), (255, []), "a Computer seat in the play: no arrows")
        s = run.dump("south.json")["table"]
        if seats[2]["kind"] != COMPUTER:
            expect(s["marker"], 2, "South's marker")
            expect(s["arrows"], native(s)["arrows"][s["positions"][2]], "South's arrow corners")
        check("EvHandClick 0xff 0 0" in run.dump("click.json")["traces"], "a click on the table: seat 255")

    def centre_texts(kit):
        script = ("wait\ndeal 30000\ntable bidcomment 18 A comment on \\sh the call\nwait\ndump comment.json\n"
                  "shot comment.bmp\nbid 1C P 1H P P P\ngstat 5\ntable update\nwait\ndump lead.json\nshot lead.bmp\n"
                  "play #\ngstat 8\ntable update\nwait\ndump end.json\nshot end.bmp\n"
                  "table show 1\ntable update\ndump again.json\ntable update\ndump twice.json\ncmd 24310\n")
        run = Run(kit, "table-centre", script)
        d = run.dump("comment.json")
        expect(d["errors"], [], "script errors")
        t = d["table"]
        expect((t["comment_call"], t["centre_text"]), (18, "A comment on \\sh the call"), "the bid comment")
        box = t["centre_box"]
        check(box[2] > box[0] and box[3] > box[1], f"no comment box: {box}")
        expect(t["symbol_x"], box[0] + 2, "the call in front of the comment")
        lead = run.dump("lead.json")["table"]
        check(lead["centre_text"].startswith(" ") and lead["centre_text"].endswith(" "), "the lead word")
        d = run.dump("end.json")
        expect(d["errors"], [], "script errors")
        t = d["table"]
        text = t["centre_text"]
        check("\n\n" in text and "\f" in text, f"the end-of-play text: {text!r}")
        expect(t["centre_lines"], text.count("\n") + 1, "one line a line feed")
        box = t["centre_box"]
        check(box[0] < t["symbol_x"] < box[2], "the contract call inside the box")
        again = run.dump("again.json")["table"]["centre_text"]
        twice = run.dump("twice.json")["table"]["centre_text"]
        check(again.split("\n")[0] != text.split("\n")[0], "ShowCentre(1): another word once")
        expect(twice, text, "then the first word again")

    return [
        ("table centre at three screen sizes", sizes),
        ("auction cells call by call, and the scroll", calls),
        ("the stop box and the Mini places", stop_box_and_mini),
        ("played cards, one winning mark, arrows and a click", cards_marker_click),
        ("comments, the lead word and the end-of-play box", centre_texts),
    ]
