"""Scenarios of configuration files that another program holds open while
velmora starts (a backup tool, a virus scanner), run by the shell suite
(tests/e2e/shell/run) with its Run, check and expect: the file let go a
moment later is read after the retry; the file held through the start is
told and kept as it is; a bidding system held while the editor opens it is
told, and the editor neither shows nor writes it."""
import threading
import time


# The student's preferences: a bidding box of the small size.
PREFERENCES = b"# Anna's preferences\r\npreference.bidbox_size = S\r\n"
RETRY_LINE = "V-PREFER.CFB cannot be read yet ("


def user_config(kit):
    """The CONFIG folder of the user folder the next run makes."""
    docs = next((kit.c_drive / "users").glob("*/Documents"))
    folder = docs / "BRIDGE-ZEX" / "CONFIG"
    folder.mkdir(parents=True, exist_ok=True)
    return folder


def known_user(folder, trace_retries=False):
    with open(folder / "CONFIG" / "V-INIT.CFB", "a") as f:
        f.write("preference.south_player_name = Tester\n")
        if trace_retries:
            # The Debug channel reaches the trace file beside the game log,
            # where the retry's line tells the holder to let go.
            f.write("Monitor.Debug.Error = 1\n")


def release_after_first_try(kit, holder, done):
    """Lets go of the file once the program has found it held and begun to
    try again (its line in the trace file), so that the row shows the retry
    whatever the speed of the machine."""
    logs = next((kit.c_drive / "users").glob("*/Documents")) / "BRIDGE-ZEX" / "DATA" / "LOG"
    end = time.monotonic() + 60
    while time.monotonic() < end and not done["seen"]:
        for trace in logs.glob("*.brr"):
            try:
                if RETRY_LINE in trace.read_text(errors="replace"):
                    done["seen"] = True
            except OSError:
                pass
        time.sleep(0.05)
    holder.release()


def scenarios(Run, check, expect):
    def preferences_let_go_after_the_retry(kit):
        prefer = user_config(kit) / "V-PREFER.CFB"
        done = {"seen": False}
        threads = []

        def setup(folder):
            known_user(folder, trace_retries=True)
            prefer.parent.mkdir(parents=True, exist_ok=True)
            prefer.write_bytes(PREFERENCES)
            holder = kit.hold(prefer)
            t = threading.Thread(target=release_after_first_try, args=(kit, holder, done))
            t.start()
            threads.append(t)

        run = Run(kit, "config-prefer-let-go", "wait\ndump start.json\nquit\n", setup)
        for t in threads:
            t.join(timeout=90)
        check(done["seen"], "the program never found V-PREFER.CFB held")
        d = run.dump("start.json")
        expect(d["errors"], [], "script errors")
        # The retry is traced to the file only: on the screen its line would
        # open the monitor window for a fault that came to nothing.
        check(RETRY_LINE not in d["traces"], "the retry's line on the screen")
        expect(d["boxes"], [], "message boxes")
        expect(d["dialog_settings"]["bidbox_size"], "S", "the student's bidding-box size")
        expect(run.code, 0, "exit code")
        text = prefer.read_text()
        check("preference.bidbox_size = S" in text, f"V-PREFER.CFB after quit: {text!r}")

    def preferences_held_through_the_start(kit):
        prefer = user_config(kit) / "V-PREFER.CFB"
        holders = []

        def setup(folder):
            known_user(folder)
            prefer.parent.mkdir(parents=True, exist_ok=True)
            prefer.write_bytes(PREFERENCES)
            holders.append(kit.hold(prefer))

        try:
            run = Run(kit, "config-prefer-held", "wait\ndump start.json\nquit\n", setup)
        finally:
            for holder in holders:
                holder.release()
        d = run.dump("start.json")
        expect(d["errors"], [], "script errors")
        expect(len(d["boxes"]), 1, "message boxes")
        box = d["boxes"][0]
        expect(box["kind"], 4, "box kind")
        check("V-PREFER.CFB cannot be read (" in box["text"] and "It is kept as it is" in box["text"],
              f"box text {box['text']!r}")
        expect(d["dialog_settings"]["bidbox_size"], "D", "the built-in bidding-box size")
        expect(run.code, 0, "exit code")
        expect(prefer.read_bytes(), PREFERENCES, "V-PREFER.CFB after quit")
        check(not prefer.with_name("V-PREFER.CFB.new").exists(), "a new file was left")

    def system_held_while_the_editor_opens(kit):
        holders = []
        system = {}

        def setup(folder):
            known_user(folder)
            bidsys = folder / "CONFIG" / "BIDSYS"
            mine = bidsys / "MINE.RCE"
            mine.write_bytes((bidsys / "VELMORA-BASIC.RCE").read_bytes())
            system["path"], system["bytes"] = mine, mine.read_bytes()
            holders.append(kit.hold(mine))

        script = "wait\nbidsys\nselect 101 0\nwait\nbutton 109\nwait\ndump edit.json\nbutton 1\nwait\nquit\n"
        try:
            run = Run(kit, "config-system-held", script, setup)
        finally:
            for holder in holders:
                holder.release()
        d = run.dump("edit.json")
        expect(d["errors"], [], "script errors")
        check(not d["dialog"].get("sheet"), "the editor opened on a file it could not read")
        expect(len(d["boxes"]), 1, "message boxes")
        check("MINE.RCE cannot be read (" in d["boxes"][0]["text"], f"box text {d['boxes'][0]['text']!r}")
        expect(system["path"].read_bytes(), system["bytes"], "MINE.RCE after quit")
        expect(run.code, 0, "exit code")

    return [
        ("config fault: V-PREFER.CFB held at the start and let go is read after the retry",
         preferences_let_go_after_the_retry),
        ("config fault: V-PREFER.CFB held through the start is told and kept",
         preferences_held_through_the_start),
        ("config fault: a bidding system held while the editor opens it is told and not shown",
         system_held_while_the_editor_opens),
    ]
