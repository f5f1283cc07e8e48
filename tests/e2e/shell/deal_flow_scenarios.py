"""Scenarios of a whole deal through the windows, run by the shell suite
(tests/e2e/shell/run) with its Run, check and expect: the sample lesson's
Play step bid through the bidding box, played by clicks and keys against
the engine, reviewed trick by trick, replayed (F6) and repeated (F5)."""

SETTINGS = ("config preference.delay = 0\nconfig preference.pbn_logging = 1\nconfig general.cheating = N\n"
            "config strength.N/S = 15\nconfig strength.E/W = 15\n")


ONE_NT, TWO_C, TWO_S, FOUR_S, PASS = 0x14, 0x20, 0x23, 0x43, 7
AUCTION = [ONE_NT, PASS, TWO_C, PASS, TWO_S, PASS, FOUR_S, PASS, PASS, PASS]


def line_slots(d):
    """The control line as commands, a hidden button as its negative."""
    return [-s["command"] if s["hidden"] else s["command"] for s in d["control_line"]["slots"]]


def scenarios(Run, check, expect):
    def play_step(kit):
        script = "login play\nwait\n" + SETTINGS + "dump a1.json\n"
        script += "cmd 1401\nwait\n" * 5 + "dump b1.json\n"
        script += "cmd 280\nwait\ndump bidding.json\nbutton 135\nbutton 135\nwait\ndump one.json\n"
        script += "text 139 2S\nkey enter\nwait\ndump bid.json\nshot bid.bmp\n"
        script += "userplay click\nwait\ndump lead.json\n"
        script += "userplay click\nwait\n" * 12 + "shot play.bmp\n" + "userplay keys\nwait\n" * 13
        script += "dump over.json\nshot over.bmp\n"
        script += "cmd 288\nwait\n" + "cmd 509\nwait\n" * 5 + "dump review.json\nshot review.bmp\n"
        script += "cmd 517\nwait\ndump back.json\ncmd 515\nwait\ndump ended.json\n"
        script += "cmd 1307\nwait\ndump f6.json\ncmd 1301\nwait\ndump f5.json\nquit\n"
        run = Run(kit, "deal-flow", script, timeout=400)
        d = run.dump("b1.json")
        expect(d["errors"], [], "script errors")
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
        d = run.dump("review.json")
        expect(d["deal"]["review"], {"mode": 1, "trick": 4}, "288 and 509 five times: trick 4")
        expect(line_slots(d), [509, 517, 513, 515, 287], "the review's control line")
        expect(run.dump("back.json")["deal"]["review"]["trick"], 3, "517: trick 3")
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

    return [("the Play step: bid through the box, played by clicks and keys, reviewed and repeated", play_step)]
