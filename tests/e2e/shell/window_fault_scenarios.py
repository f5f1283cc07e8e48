"""Scenarios of faults a user met at the table and in the windows around it,
run by the shell suite (tests/e2e/shell/run) with its Run, check and expect:
Alt+F4 in the explanation window, the search stars in the status bar, a
name box after a show-play, the result box after the trick review, the monitor's print button, the record
window's scroll bar, Window > Close windows, the login logo, the menu
reference, and the recording printer's pictures, one per sheet."""
import shutil
import struct
import time

from winkit import KIT_BIN

WS_VSCROLL = 0x200000


def known_user(folder):
    with open(folder / "CONFIG" / "V-INIT.CFB", "a") as f:
        f.write("preference.south_player_name = Tester\n")


def without_lesson(folder):
    for lesson in (folder / "TRAIN").glob("L-SUM.*"):
        lesson.unlink()


class Bitmap:
    """A 24-bit bottom-up or top-down bitmap file (a screenshot or a picture
    of LIB\\BITMAPS of any depth up to 8 bits with its colour table), read by
    its own pixel coordinates."""

    def __init__(self, path):
        data = path.read_bytes()
        self.offset = struct.unpack_from("<I", data, 10)[0]
        header = struct.unpack_from("<I", data, 14)[0]
        self.w, h = struct.unpack_from("<ii", data, 18)
        self.bits = struct.unpack_from("<H", data, 28)[0]
        colours = struct.unpack_from("<I", data, 46)[0] or (1 << self.bits if self.bits <= 8 else 0)
        table = 14 + header
        self.palette = [tuple(data[table + 4 * i + 2 - k] for k in range(3)) for i in range(colours)]
        self.h, self.top_down = abs(h), h < 0
        self.row = (self.w * self.bits + 31) // 32 * 4
        self.data = data

    def pixel(self, x, y):
        row = y if self.top_down else self.h - 1 - y
        base = self.offset + row * self.row
        if self.bits == 24:
            i = base + x * 3
            return tuple(self.data[i + 2 - k] for k in range(3))
        if self.bits == 32:
            i = base + x * 4
            return tuple(self.data[i + 2 - k] for k in range(3))
        per_byte = 8 // self.bits
        byte = self.data[base + x // per_byte]
        shift = 8 - self.bits * (x % per_byte + 1)
        return self.palette[(byte >> shift) & ((1 << self.bits) - 1)]


class Shot(Bitmap):
    """A kept screenshot of a window whose top-left corner is at (left, top)
    on the screen, read by screen point."""

    def __init__(self, path, left, top):
        super().__init__(path)
        self.left, self.top = left, top

    def at(self, x, y):
        return self.pixel(x - self.left, y - self.top)

    def area(self, rect):
        return [self.at(x, y) for y in range(rect[1], rect[3]) for x in range(rect[0], rect[2])]


# A lesson step whose texts fill more than one printed sheet after the four
# hands (printed in pictures, with red hearts and diamonds on the first).
LONG_TEXT = "\n".join(f'"Line {i} of a long explanation that fills the printed page."' for i in range(1, 90))
LONG_LESSON = f"""section [A] 1 = "Printing"
step 1 /T "Printed pages"
Deal new
Dealer N
Vuln NS
Cards N S:K84 H:AQJ63 D:KQ5 C:J4
Cards E S:J65 H:T97 D:AJ3 C:T962
Cards S S:Q73 H:K52 D:8642 C:Q53
Cards W S:AT92 H:84 D:T97 C:AK87
SET start
TEXT "North opens one heart:"
{LONG_TEXT}
Bids new
Bids 1H P 2H P P P
"""


def long_lesson(kit):
    def setup(folder):
        (folder / "TRAIN" / "L-SUM.LKE").write_text(LONG_LESSON)
        for docs in (kit.c_drive / "users").glob("*/Documents"):
            data = docs / "BRIDGE-ZEX" / "DATA"
            data.mkdir(parents=True, exist_ok=True)
            (data / "Tester.USR").write_text("- x 1.0 statistics file - do not change\nA u C.1.S.1\n")
    return setup


def red_pixels(bitmap):
    return sum(1 for y in range(0, bitmap.h, 2) for x in range(0, bitmap.w, 2)
               if (lambda p: p[0] > 150 and p[1] < 90 and p[2] < 90)(bitmap.pixel(x, y)))


def remark_of(d):
    return d["remark"]


def result_texts(d):
    return d["play"]["boxes"][3]["texts"]


def text_windows(d, kind):
    return [w for w in d["text_windows"] if w["kind"] == kind]


def mdi_children(d):
    frame = d["windows"]
    client = next(c for c in frame["children"] if c["class"].lower() == "mdiclient")
    return client["children"]


def scenarios(Run, check, expect):
    def alt_f4_in_explanation(kit):
        # A changed setting makes the program's close ask before it saves.
        ask = "config preference.ask_before_autosave_prefs = 1\nconfig strength.N/S = 50\n"
        script = (f"wait\n{ask}dump before.json\nmsgbox cancel\nremarkfocus\nkey alt+f4\nwait\ndump cancelled.json\n"
                  "msgbox yes\nremarkfocus\nkey alt+f4\nwait\ndump never.json\n")
        run = Run(kit, "remark-alt-f4", script, known_user)
        before = run.dump("before.json")
        expect(before["errors"], [], "script errors")
        check(remark_of(before) and remark_of(before)["has_text"], "no explanation at the start")
        d = run.dump("cancelled.json")
        expect(d["errors"], [], "script errors after Alt+F4")
        expect([b["caption"] for b in d["boxes"]], ["Question"], "Alt+F4 asks the program's save question")
        r = remark_of(d)
        check(r is not None, "Alt+F4 destroyed the explanation window")
        expect((r["has_text"], r["text"]), (True, remark_of(before)["text"]), "the explanation after Cancel")
        check(not (run.dir / "never.json").exists(), "the program went on after Yes")
        expect(run.code, 0, "exit code")
        check(run.user_file("V-AUTO.CFB"), "V-AUTO.CFB not written after Yes")

    def stars_in_their_pane(kit):
        script = ("config preference.show_progress_bar = 1\nwait\nshot before.bmp\ndump before.json\n"
                  "progress start\nprogress 100\nwait\nshot stars.bmp\ndump stars.json\ncmd 24310\n")
        run = Run(kit, "progress-stars", script, known_user)
        d = run.dump("stars.json")
        expect(d["errors"], [], "script errors")
        bar = d["status_bar"]
        expect(bar["indicator"].rstrip(), "*" * 20, "twenty stars at 100 percent")
        check(bar["indicator_visible"], "the indicator is hidden")
        pane, indicator = bar["pane_rects"][0], bar["indicator_rect"]
        check(pane[0] <= indicator[0] and indicator[2] <= pane[2], f"the indicator {indicator} leaves its pane {pane}")
        frame = d["windows"]["rect"]
        form = bar["pane_rects"][1]
        before = Shot(run.dir / "before.bmp", frame[0], frame[1]).area(form)
        after = Shot(run.dir / "stars.bmp", frame[0], frame[1]).area(form)
        expect(sum(a != b for a, b in zip(before, after)), 0, "pixels of the form pane changed by the stars")

    def name_box_after_show_play(kit):
        # The sample lesson's second step plays two tricks for the user; its
        # cards glide across South's framed name while the box's text grows
        # by the declarer word. The screen as it stands must show what a
        # whole repaint of the box shows.
        # The step opens on its auction's explanation; the second Continue
        # starts the show-play.
        script = ("login name Anna; play\nwait\nconfig preference.delay = 0\nkey f2\nwait\ncmd 280\nwait\ncmd 280\nwait\n"
                  "snap asis.bmp\nshot redrawn.bmp\ndump played.json\nquit\n")
        run = Run(kit, "name-box-show-play", script)
        d = run.dump("played.json")
        expect(d["errors"], [], "script errors")
        south = next(n for n in d["play"]["names"] if n["inner"] and n["position"] == 2)
        expect(south["text"], "S: Anna / Declarer", "South's framed name after the show-play")
        frame = d["windows"]["rect"]
        asis = Shot(run.dir / "asis.bmp", frame[0], frame[1]).area(south["screen"])
        redrawn = Shot(run.dir / "redrawn.bmp", frame[0], frame[1]).area(south["screen"])
        expect(sum(a != b for a, b in zip(asis, redrawn)), 0, "pixels of South's name box unlike its whole repaint")

    def result_after_review(kit):
        setup = lambda folder: (without_lesson(folder), known_user(folder))  # noqa: E731
        script = ("wait\ndeal 30000\nbid 1NT P P P\nwait\n" + "play #\n" * 52 + "wait\ndump over.json\n"
                  "cmd 288\nwait\n" + "cmd 509\nwait\n" * 3 + "dump review.json\ncmd 515\nwait\ndump ended.json\n"
                  "shot ended.bmp\ncmd 24310\n")
        run = Run(kit, "review-result", script, setup)
        over = run.dump("over.json")
        expect(over["errors"], [], "script errors")
        # Target and score (or the rubber standings) with their labels.
        texts = result_texts(over)[1:5]
        check(all(texts), f"the result box at the end of the deal: {result_texts(over)}")
        review = run.dump("review.json")
        check(review["deal"]["review"]["mode"], "no review")
        d = run.dump("ended.json")
        expect(d["errors"], [], "script errors after the review")
        expect(d["deal"]["review"]["mode"], 0, "515 ends the review")
        expect(result_texts(d)[1:5], texts, "the result box after the review")

    def monitor_print_label(kit):
        def setup(folder):
            known_user(folder)
            with open(folder / "CONFIG" / "V-INIT.CFB", "a") as f:
                f.write("nonsense.key = 1\n")  # Syserr opens the monitor before the texts are read
        run = Run(kit, "monitor-label", "monitor-at-start\nwait\ndump start.json\nshot start.bmp\ncmd 24310\n", setup)
        d = run.dump("start.json")
        monitors = text_windows(d, 6)
        expect(len(monitors), 1, "monitor windows after a configuration error")
        expect(monitors[0]["print_label"], "Print", "the print button's label (text 198)")

    def record_scrolls(kit):
        script = ("wait\ndeal 30000\nbid 1NT P P P\nwait\n" + "play #\n" * 52 + "wait\ncmd 1511\nwait\n"
                  "dump record.json\nshot top.bmp\nvscroll 99\nwait\ndump end.json\nshot end.bmp\ncmd 24310\n")
        run = Run(kit, "record-scroll", script, without_lesson)
        d = run.dump("record.json")
        expect(d["errors"], [], "script errors")
        records = text_windows(d, 2)
        expect(len(records), 1, "record windows")
        w = records[0]
        check(w["style"] & WS_VSCROLL, "the record window has no scroll bar")
        check(w["range"] > 0, f"thirteen tricks fit the record window: range {w['range']}")
        w = text_windows(run.dump("end.json"), 2)[0]
        expect(w["pos"], w["range"], "scrolled to the last line")

    def close_windows(kit):
        script = ("wait\ndeal 30000\nbid 1NT P P P\nwait\ncmd 1511\nwait\ndump open.json\ncmd 24365\nwait\n"
                  "dump closed.json\ncmd 24310\n")
        run = Run(kit, "close-windows", script, without_lesson, hints=True)
        d = run.dump("open.json")
        expect(d["errors"], [], "script errors")
        captions = sorted(c["caption"] for c in mdi_children(d))
        check(len(captions) >= 3 and "Card table" in captions, f"the windows before 24365: {captions}")
        d = run.dump("closed.json")
        expect([c["caption"] for c in mdi_children(d)], ["Card table"], "the windows after 24365")
        expect(d["record_frame"], None, "the record window after 24365")

    def login_logo(kit):
        run = Run(kit, "login-logo", "login shot login.bmp; dump login.json; play\nwait\nquit\n")
        d = run.dump("login.json")
        expect(d["errors"], [], "script errors")
        login = d["login"]
        picture = Bitmap(run.dir / "LIB" / "BITMAPS" / (login["logo"] + ".BMP"))
        shot = Shot(run.dir / "login.bmp", login["rect"][0], login["rect"][1])
        l, t, r, b = login["logo_rect"]
        check(picture.w <= r - l and picture.h <= b - t, f"the logo {picture.w}x{picture.h} is larger than {login['logo_rect']}")
        x0, y0 = l + (r - l - picture.w) // 2, t + (b - t - picture.h) // 2
        wrong = [(x, y) for y in range(picture.h) for x in range(picture.w)
                 if shot.at(x0 + x, y0 + y) != picture.pixel(x, y)]
        expect(len(wrong), 0, f"logo pixels unlike the picture at full size, centred (first {wrong[:3]})")

    def menu_reference(kit):
        # HTML documents open in the kit's editor stand-in, which reports
        # the path it was given and the file's first line.
        folder = kit.c_drive / "Games" / "menu-ref"
        command = f'"{kit.winpath(folder / "editorlog.exe")}" "%1"'
        query = kit.run_wine(["reg", "query", "HKCR\\.htm", "/ve"]).stdout
        previous = next((line.split("REG_SZ", 1)[1].strip() for line in query.splitlines() if "REG_SZ" in line), None)
        keys = [("HKCR\\.htm", "velmora.test.htm"), ("HKCR\\velmora.test.htm\\shell\\open\\command", command)]
        for key, value in keys:
            kit.run_wine(["reg", "add", key, "/ve", "/d", value, "/f"])
        kit.wineserver_wait()

        def shipped(folder):
            known_user(folder)
            shutil.copy2(KIT_BIN / "editorlog.exe", folder / "editorlog.exe")
        try:
            run = Run(kit, "menu-ref", "wait\ncmd 2005\nwait\ndump opened.json\ncmd 24310\n", shipped)
        finally:
            kit.run_wine(["reg", "delete", "HKCR\\velmora.test.htm", "/f"])
            if previous:
                kit.run_wine(["reg", "add", "HKCR\\.htm", "/ve", "/d", previous, "/f"])
            else:
                kit.run_wine(["reg", "delete", "HKCR\\.htm", "/ve", "/f"])
            kit.wineserver_wait()
        d = run.dump("opened.json")
        expect(d["errors"], [], "script errors")
        doc = run.dir / "MANUAL" / "VENG" / "menu-ref.htm"
        check(doc.exists(), "no menu reference in the installation")
        started = d["started"]
        expect(len(started), 1, "documents started")
        check(started[0]["path"].endswith("\\MANUAL\\VENG\\menu-ref.htm"), f"path {started[0]['path']!r}")
        expect(d["boxes"], [], "message boxes")
        log = run.dir / "editorlog.txt"
        for _ in range(100):
            if log.exists() and log.read_text().count("\n") >= 3:
                break
            time.sleep(0.1)
        check(log.exists(), "no program opened the menu reference")
        lines = log.read_text().splitlines()
        expect(lines[1:], [kit.winpath(doc), "<!DOCTYPE html>"], "the document opened and its first line")
        text = doc.read_text(errors="replace")
        for entry in d["menu"]:
            for item in entry["items"]:
                if item.get("id") in (1002, 1511, 24365):
                    label = item["text"].split("\t")[0].replace("&", "")
                    check(label in text, f"{label!r} not in the menu reference")

        def missing(folder):
            known_user(folder)
            (folder / "MANUAL" / "VENG" / "menu-ref.htm").unlink()
        run = Run(kit, "menu-ref-missing", "wait\ncmd 2005\nwait\ndump missing.json\ncmd 24310\n", missing)
        d = run.dump("missing.json")
        expect(d["errors"], [], "script errors")
        boxes = [b["text"] for b in d["boxes"]]
        check(len(boxes) == 1 and "menu-ref.htm" in boxes[0], f"no message naming the document: {boxes}")
        expect(run.code, 0, "exit code")

    def printer_sheets(kit):
        script = ("wait\nlesson\nwait\n" + "stepitems\nwait\n" * 3 + "printer record\nprintjob 0 4 long.json\nquit\n")
        run = Run(kit, "print-sheets", script, long_lesson(kit))
        job = run.dump("long.json")
        # The long lines wrap within their columns, over more sheets than two.
        sheets = job["sheets"]
        check(sheets >= 2, f"sheets of the long page: {sheets}")
        first = run.dir / "long.json.bmp"
        later = [run.dir / f"long.json-{n}.bmp" for n in range(2, sheets + 1)]
        check(first.exists() and all(p.exists() for p in later), "not one picture per sheet")
        expect(len(list(run.dir.glob("long.json*.bmp"))), sheets, "pictures of the job")
        check(red_pixels(Bitmap(first)) > 0, "no red cards on the first sheet's picture")
        expect([red_pixels(Bitmap(p)) for p in later], [0] * len(later),
               "red pixels on a later sheet's picture (the first sheet's cards)")

    return [
        ("Alt+F4 in the explanation window is the program's close", alt_f4_in_explanation),
        ("the search stars stay in their status-bar pane", stars_in_their_pane),
        ("a name box shows exactly its text after a show-play", name_box_after_show_play),
        ("the result box keeps target and score after the trick review", result_after_review),
        ("a monitor opened before the texts: its print button's label", monitor_print_label),
        ("the record window scrolls to the thirteenth trick", record_scrolls),
        ("Window > Close windows closes every window but the card table", close_windows),
        ("the login logo at full size, centred", login_logo),
        ("Help > Menu reference opens the shipped document, or names it", menu_reference),
        ("the recording printer keeps one picture per sheet", printer_sheets),
    ]
