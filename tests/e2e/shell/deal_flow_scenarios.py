"""Scenarios of a whole deal through the windows, run by the shell suite
(tests/e2e/shell/run) with its Run, check and expect: the sample lesson's
Play step bid through the bidding box, played by clicks and keys against
the engine, reviewed trick by trick, replayed (F6) and repeated (F5)."""

SETTINGS = ("config general.delay = 0\nconfig preference.pbn_logging = 1\nconfig general.cheating = N\n"
            "config strength.N/S = 15\nconfig strength.E/W = 15\n")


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
        script += "userplay click\nwait\n" * 12 + "userplay keys\nwait\n" * 13 + "dump over.json\nshot over.bmp\n"
        script += "cmd 288\nwait\n" + "cmd 509\nwait\n" * 5 + "dump review.json\nshot review.bmp\n"
        script += "cmd 517\nwait\ndump back.json\ncmd 515\nwait\ndump ended.json\n"
        script += "cmd 1307\nwait\ndump f6.json\ncmd 1301\nwait\ndump f5.json\nquit\n"
        run = Run(kit, "deal-flow", script, timeout=400)
        for name in ("a1", "b1", "bidding", "one", "bid", "lead", "over", "review", "back", "ended", "f6", "f5"):
            try:
                d = run.dump(f"{name}.json")
            except FileNotFoundError:
                print(name, "missing")
                continue
            print(name, d["errors"], d["deal"], line_slots(d) if d.get("control_line") else None)
        expect(run.code, 0, "exit code")

    return [("the Play step: bid through the box, played by clicks and keys, reviewed and repeated", play_step)]
