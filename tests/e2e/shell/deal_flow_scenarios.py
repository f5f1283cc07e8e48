"""Scenarios of a whole deal through the windows, run by the shell suite
(tests/e2e/shell/run) with its Run, check and expect: the sample lesson's
first section step by step (Continue, a bid quiz in the bidding box, a lead
quiz by clicks, a choice quiz), then its Play step bid through the bidding
box, played by clicks and keys against the engine, reviewed trick by trick,
replayed (F6) and repeated (F5); after the exit the user's progress file and
the deal's record in the PBN game log."""
import re

SETTINGS = ("config preference.delay = 0\nconfig preference.pbn_logging = 1\nconfig general.cheating = N\n"
            "config strength.N/S = 15\nconfig strength.E/W = 15\n")


ONE_H, TWO_H, FOUR_H = 0x12, 0x22, 0x42
ONE_NT, TWO_C, TWO_S, FOUR_S, PASS = 0x14, 0x20, 0x23, 0x43, 7
AUCTION = [ONE_NT, PASS, TWO_C, PASS, TWO_S, PASS, FOUR_S, PASS, PASS, PASS]
SUITS, RANKS = "CDHS", "23456789TJQKA"
# The hands of the bidding quiz A3 and of the Play step as the lesson deals
# them, North first.
A3_DEAL = "N:K84.AQJ63.KQ5.J4 J65.T97.AJ3.T962 Q73.K52.8642.Q53 AT92.84.T97.AK87"
B1_DEAL = "N:KJ73.AQ95.862.J4 T96.J84.KT7.AK82 AQ85.K72.AJ4.Q93 42.T63.Q953.T765"


def card(code):
    """A card code (rank x 4 + suit) as its PBN name."""
    return SUITS[code % 4] + RANKS[code // 4]


def call(text):
    """A PBN call as a call code (level x 16 + strain, Pass 7)."""
    if text == "Pass":
        return PASS
    return int(text[0]) * 16 + ("C", "D", "H", "S", "NT").index(text[1:])


def step_of(d):
    return d["dialog_settings"]["lesson"]["step"]


def user_data(run):
    """The user's DATA folder: wine links the prefix's Documents to the kit's home."""
    for docs in (run.kit.c_drive / "users").glob("*/Documents"):
        if (docs / "BRIDGE-ZEX" / "DATA").is_dir():
            return docs / "BRIDGE-ZEX" / "DATA"
    return None


def pbn_games(text):
    """The games of a PBN file: each a dict of its tags, with the lines of
    its Auction and Play sections under those names, its comment lines
    under "Comments" and any other line (neither a tag, a comment nor a
    section's) under "Stray"."""
    games = []
    for block in re.split(r"\n\s*\n", text):
        tags, section, comments, stray = {}, None, [], []
        for line in block.splitlines():
            if line.startswith("%"):
                comments.append(line)
                continue
            if not line.strip():
                continue
            m = re.match(r'\[(\w+) "(.*)"\]$', line)
            if m:
                tags[m.group(1)] = m.group(2)
                section = m.group(1) if m.group(1) in ("Auction", "Play") else None
                if section:
                    tags[section + "Lines"] = []
            elif section:
                tags[section + "Lines"].append(line.split())
            else:
                stray.append(line)
        if tags:
            tags["Comments"], tags["Stray"] = comments, stray
            games.append(tags)
    return games


def line_slots(d):
    """The control line as commands, a hidden button as its negative."""
    return [-s["command"] if s["hidden"] else s["command"] for s in d["control_line"]["slots"]]


def scenarios(Run, check, expect):
    def play_step(kit):
        script = "login play\nwait\n" + SETTINGS + "dump a1.json\nshot a1.bmp\nremark click 880\nwait\ndump a1-on.json\n"
        script += "key f2\nwait\ndump a2.json\nshot a2.bmp\n"
        script += "key f2\nwait\ncmd 280\nwait\ndump a3.json\n"
        script += "text 139 3H\nkey enter\nwait\ndump a3-3h.json\ntext 139 2H\nkey enter\nwait\ndump a3-2h.json\n"
        script += "key f2\nwait\ncmd 280\nwait\nremark click 880\nwait\ncmd 281\nwait\ndump a4.json\n"
        # The lead quiz holds clicks back for 3 seconds after its question.
        script += "sleep 3100\n"
        script += "click S S2\nclick S S2\nwait\ndump a4-s2.json\nclick S HK\nclick S HK\nwait\ndump a4-hk.json\nshot a4-hk.bmp\n"
        script += "key f2\nwait\ndump a5.json\nshot a5.bmp\nbutton 921\nwait\ndump a5-5c.json\nbutton 920\nwait\ndump b1.json\n"
        script += "cmd 280\nwait\ndump bidding.json\nbutton 135\nbutton 135\nwait\ndump one.json\n"
        script += "text 139 2S\nkey enter\nwait\ndump bid.json\nshot bid.bmp\n"
        script += "userplay click\nwait\ndump lead.json\n"
        script += "userplay click\nwait\n" * 12 + "shot play.bmp\n" + "userplay keys\nwait\n" * 13
        script += "dump over.json\nshot over.bmp\n"
        script += "cmd 288\nwait\n" + "cmd 509\nwait\n" * 5 + "dump review.json\nshot review.bmp\n"
        script += "cmd 517\nwait\ndump back.json\ncmd 281\nwait\ndump stepped.json\ncmd 515\nwait\ndump ended.json\n"
        script += "cmd 1307\nwait\ndump f6.json\ncmd 1301\nwait\ndump f5.json\nquit\n"
        run = Run(kit, "deal-flow", script, timeout=500)
        d = run.dump("a1.json")
        expect(d["errors"], [], "script errors")
        expect(step_of(d), "C.1.S.1", "the login runs the first step")
        check(880 in [b["command"] for b in d["remark"]["buttons"] if b["shown"]], "A1: no Continue")
        expect(line_slots(d), [-280, 0, -1401, -287], "A1: the control line waits for Continue")
        expect(line_slots(run.dump("a1-on.json")), [280, 0, 1401, 287], "A1 after Continue: the control line")
        expect(step_of(run.dump("a2.json")), "C.1.S.2", "F2: the second step")
        d = run.dump("a3.json")
        expect((step_of(d), d["deal"]["gstat"], d["deal"]["calls"], d["deal"]["box"]), ("C.1.S.3", 3, [ONE_H, PASS], True),
               "A3 after 280: the lesson's calls and South's box")
        d = run.dump("a3-3h.json")
        expect((d["deal"]["calls"], d["deal"]["box"]), ([ONE_H, PASS], True), "A3: 3H refused, the box stays")
        d = run.dump("a3-2h.json")
        expect(d["deal"]["calls"], [ONE_H, PASS, TWO_H, PASS, FOUR_H, PASS, PASS, PASS], "A3: 2H accepted, the auction ends")
        check(d["remark"]["text"].startswith("2H: three hearts and 7 points"), f"A3: the closing text {d['remark']['text']!r}")
        check(not d["deal"]["box"], "A3: the box stayed open")
        d = run.dump("a4.json")
        expect((step_of(d), d["deal"]["gstat"], d["deal"]["tricks"]["player"]), ("C.1.S.4", 5, 2), "A4: South to lead")
        d = run.dump("a4-s2.json")
        expect((d["deal"]["gstat"], d["deal"]["played"][0]["cards"][2]), (5, 255), "A4: S2 refused, nothing played")
        d = run.dump("a4-hk.json")
        expect(card(d["deal"]["played"][0]["cards"][2]), "HK", "A4: the king of hearts led")
        expect(d["deal"]["gstat"], 8, "A4: the lesson's claim ends the play")
        d = run.dump("a5.json")
        check(step_of(d) == "C.1.S.5" and d["side_windows"]["quiz"], "A5: no choice quiz")
        d = run.dump("a5-5c.json")
        check(step_of(d) == "C.1.S.5" and d["side_windows"]["quiz"], "A5: 5C was not refused")
        d = run.dump("b1.json")
        expect(d["errors"], [], "script errors")
        expect(step_of(d), "C.2.S.1", "3NT accepted: the Play step")
        check(not d["side_windows"]["quiz"], "the choice quiz stayed open")
        expect(d["deal"]["gstat"], 2, "B1: the deal shown")
        expect(line_slots(d), [280, 0, 1401, 287], "B1: the control line")
        d = run.dump("bidding.json")
        expect(d["deal"]["gstat"], 3, "280: the bidding")
        expect(line_slots(d), [0, -501, -1113, 0, 503, 287], "280: the control line")
        check(d["deal"]["box"], "no bidding box for South")
        d = run.dump("one.json")
        expect(d["deal"]["calls"], [ONE_NT, PASS, TWO_C, PASS], "1NT by two clicks, then the lesson's calls")
        check(d["deal"]["box"], "the box closed between South's calls")
        d = run.dump("bid.json")
        expect(d["deal"]["calls"], AUCTION, "2S typed: the whole auction")
        expect(d["deal"]["contract"], {"level": 4, "strain": 3, "declarer": 2}, "4S by South")
        check(not d["deal"]["box"], "the box stayed open after the auction")
        expect(d["deal"]["gstat"], 4, "the auction over")
        expect(line_slots(d), [281, 1401, 0, 0, 1111, 1103, 287], "the auction over: the control line")
        d = run.dump("lead.json")
        expect(d["deal"]["gstat"], 6, "the play under way")
        expect(line_slots(d), [281, 0, 283, 0, 284, 0, 287], "the play: the control line")
        d = run.dump("over.json")
        expect(d["errors"], [], "script errors of the play")
        expect(d["deal"]["gstat"], 8, "the deal over")
        tricks = d["deal"]["tricks"]
        expect(tricks["declarer"] + tricks["defenders"], 13, "tricks")
        expect(line_slots(d), [1401, 288, 1307, 1111, 1103, 287], "the deal over: the control line")
        played, declarer_tricks = d["deal"]["played"], tricks["declarer"]
        expect(len(played), 13, "tricks recorded")
        d = run.dump("review.json")
        expect(d["deal"]["review"], {"mode": 1, "trick": 4}, "288 and 509 five times: trick 4")
        expect(line_slots(d), [509, 517, 513, 515, 287], "the review's control line")
        # Table places by seat while South sits at the bottom.
        expect(d["table"]["cards"], [[c, int(seat == played[4]["winner"])] for seat, c in enumerate(played[4]["cards"])],
               "trick 4 on the table, its winner marked")
        expect(run.dump("back.json")["deal"]["review"]["trick"], 3, "517: trick 3")
        expect(run.dump("stepped.json")["deal"]["review"]["trick"], 4, "281 steps on: trick 4")
        d = run.dump("ended.json")
        expect(d["deal"]["review"]["mode"], 0, "515 ends the review")
        expect(line_slots(d), [1401, 288, 1307, 1111, 1103, 287], "515: the deal-over line again")
        d = run.dump("f6.json")
        expect(d["deal"]["gstat"], 5, "F6: the opening lead due")
        expect(d["deal"]["calls"], AUCTION, "F6: the same auction")
        expect(line_slots(d), [281, 0, 287], "F6: the control line")
        d = run.dump("f5.json")
        expect(d["deal"]["gstat"], 2, "F5: the step from its start")
        expect(line_slots(d), [280, 0, 1401, 287], "F5: the control line")
        expect(d["errors"], [], "script errors at the end")
        expect(run.code, 0, "exit code")

        data = user_data(run)
        check(data is not None, "no user folder")
        progress = (data / "Tester.USR").read_text().splitlines()
        line = next((l.split() for l in progress if l.startswith("C.2.S.1 ")), None)
        check(line is not None, f"no line of B1 in the progress file: {progress}")
        expect(line[1], "1", "B1 visited")
        logs = sorted(data.glob("LOG/*.bdl"))
        check(logs, "no game log")
        all_games = pbn_games(logs[-1].read_text())
        expect([line for g in all_games for line in g["Stray"]], [], "lines of the game log outside tags and sections")
        # A3's bidding quiz ends its deal unplayed: no result, no score.
        a3 = [g for g in all_games if g.get("Deal") == A3_DEAL]
        check(a3, "no record of A3")
        expect(sorted({g.get("Result") for g in a3}), ["?"], "A3's result")
        check(not any("Score" in g for g in a3), "A3's unplayed deal has a score")
        games = [g for g in all_games if g.get("Description") == "Bid and make a game" and "PlayLines" in g]
        expect(len(games), 1, "B1's played records")
        g = games[0]
        expect((g["Deal"], g["Dealer"], g["Declarer"], g["Contract"]), (B1_DEAL, "S", "S", "4S"), "B1's deal and contract")
        expect([call(c) for row in g["AuctionLines"] for c in row], AUCTION, "B1's auction")
        expect(g["Play"], "W", "B1's opening leader")
        order = [3, 0, 1, 2]  # W N E S: the columns from the opening leader on
        expect(g["PlayLines"], [[card(t["cards"][s]) for s in order] for t in played], "B1's play")
        expect(int(g["Result"]), declarer_tricks, "B1's result")
        quiz_lines = [c for c in g["Comments"] if re.match(r"%-- \d+\. \S+\s+= 100 / 100$", c)]
        expect(len(quiz_lines), 2, f"B1's quiz lines as comments: {g['Comments']}")

    return [("the sample lesson: its first steps, then the Play step bid through the box, played by clicks and keys, "
             "reviewed and repeated; the progress and the PBN record kept", play_step)]
