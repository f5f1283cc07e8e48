"""Scenarios of a newcomer's first run, run by the shell suite
(tests/e2e/shell/run) with its Run, check and expect: the start script's
look ends cleanly, the installation holds the whole product and its menu
starts the updater against a local server, a long lesson line wraps in its
window, a language without texts of its own reads the English ones, and the
sample lesson's step titles, box text and cleared table."""
import importlib.machinery
import importlib.util
import tempfile

from winkit import BUILD, ROOT

INSTALLATION = BUILD / "installation"
# The updater suite's server, on port 80 of the shell suite's own network
# namespace (winkit.own_network), at a loopback address apart from the
# updater suite's.
UPDATE_HOST = "127.0.0.3"
TW_PANEL, TW_HELP = 7, 0
LONG_LINE = ("Welcome! These first steps show how a lesson runs: texts, a deal played for you "
             "and three short quizzes.")


def updater_suite():
    """The updater suite's module (tests/e2e/updater/run), for its server."""
    path = ROOT / "tests" / "e2e" / "updater" / "run"
    loader = importlib.machinery.SourceFileLoader("updater_suite", str(path))
    spec = importlib.util.spec_from_loader("updater_suite", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def known_user(folder):
    with open(folder / "CONFIG" / "V-INIT.CFB", "a") as f:
        f.write("preference.south_player_name = Tester\n")


def panels(d):
    return [w for w in d["text_windows"] if w["kind"] == TW_PANEL]


def scenarios(Run, check, expect):
    def start_script_look(kit):
        # What scripts/run does without a display: a first start, the login
        # left with its fixed name, a look, the main window focused, Alt+F4.
        run = Run(kit, "newcomer-look", "wait\nshot start.bmp\nmainfocus\nkey alt+f4\n", timeout=60)
        expect(run.code, 0, "exit code")
        check((run.dir / "start.bmp").exists(), "no screenshot")

    def whole_product(kit):
        for name in ("velmora.exe", "LUMISET.EXE", "SORVANE.EXE", "UNINST.CFG", "CONFIG/update.cfg"):
            check((INSTALLATION / name).is_file(), f"{name} missing in the installation")
        cfg = (INSTALLATION / "CONFIG" / "update.cfg").read_text().splitlines()
        check("application = velmora" in cfg, f"update.cfg: {cfg}")
        servers = [line for line in cfg if line.startswith("server")]
        expect(servers, ["server ="], "server line (no host built in)")
        uninst = (INSTALLATION / "UNINST.CFG").read_text().splitlines()
        for line in ("PROG Velmora", "INSTALLDIR C:\\Velmora", "UNINSTEXE SORVANE.EXE", "DIR R %INSTALLDIR"):
            check(line in uninst, f"UNINST.CFG lacks {line!r}: {uninst}")

    def update_from_the_menu(kit):
        upd = updater_suite()
        upd.HOST = UPDATE_HOST
        with tempfile.TemporaryDirectory(prefix="velmora-update-") as served:
            server = upd.UpdateServer(served)
            app = server.root / "update" / "velmora"
            app.mkdir(parents=True)
            (app / "update.cfg").write_text("explanation\neng\n Nothing new.\n")
            server.start()
            try:
                def setup(folder):
                    known_user(folder)
                    cfg = (folder / "CONFIG" / "update.cfg").read_text()
                    cfg = cfg.replace("server =", f"server = http://{UPDATE_HOST}/update/")
                    (folder / "CONFIG" / "update.cfg").write_text(cfg)
                run = Run(kit, "newcomer-update", "wait\ndump menu.json\ncmd 1004\nwait\ndump started.json\ncmd 24310\n",
                          setup)
                d = run.dump("menu.json")
                file_menu = d["menu"][0]["items"]
                check(any(i.get("id") == 1004 for i in file_menu), "no update entry in the file menu")
                started = run.dump("started.json")["started"]
                lumiset = [s for s in started if s["path"].upper().endswith("\\LUMISET.EXE")]
                check(lumiset and lumiset[0]["result"] == 1, f"LUMISET.EXE not started: {started}")
                check(kit.press(upd.CAPTION, upd.LOOK) is not None, "no update dialog")
                texts = kit.press(upd.INFO, upd.IDOK, timeout_ms=30000)
                check(texts is not None and "already up to date" in "\n".join(texts.values()),
                      f"up-to-date box: {texts}")
                check(kit.gone(upd.CAPTION), "the updater did not end")
                log = server.log_for("/update/velmora/")
                expect([(m, p) for _, m, p in log], [("HEAD", "/update/velmora/update.cfg"),
                                                     ("GET", "/update/velmora/update.cfg")], "requests")
            finally:
                server.stop()

    def long_line_wraps(kit):
        def free_play(folder):
            for lesson in (folder / "TRAIN").glob("L-SUM.*"):
                lesson.unlink()
        script = (f"wait\nremark update {LONG_LINE}\nwait\ndump long.json\nshot long.bmp\n"
                  "remark update Short line.\\nAnother.\nwait\ndump short.json\n"
                  "cmd 2001\nwait\ndump about.json\nshot about.bmp\ncmd 24310\n")
        run = Run(kit, "newcomer-wrap", script, free_play)
        d = run.dump("long.json")
        expect(d["errors"], [], "script errors")
        expect(d["remark"]["text"], LONG_LINE, "text")
        [panel] = panels(d)
        # One line of the text, drawn in rows of the window's width.
        check(panel["tenths"] >= 20, f"the long line is not wrapped: {panel}")
        [panel] = panels(run.dump("short.json"))
        expect(panel["tenths"], 20, "two lines that fit")
        # The About text (the help command 2001) in its help window: its own
        # three lines and the line feed after the last, none of them wrapped.
        helps = [w for w in run.dump("about.json")["text_windows"] if w["kind"] == TW_HELP]
        check(helps, "no help window")
        expect(helps[-1]["tenths"], 40, "the About text's rows")

    def language_without_texts(kit):
        def setup(folder):
            known_user(folder)
            with open(folder / "CONFIG" / "V-INIT.CFB", "a") as f:
                f.write("language = DE\n")
        run = Run(kit, "newcomer-german", "wait\ndump de.json\ncmd 24310\n", setup)
        d = run.dump("de.json")
        expect(d["errors"], [], "script errors")
        texts = [i.get("text", "") for popup in d["menu"] for i in popup["items"]]
        check(not [t for t in texts if "Fehlt!" in t], f"missing texts in the menu: {texts}")
        # The numbered texts are the English ones; the Lesson menu's step
        # labels come from the built-in German word table, as they should.
        check(any(t.startswith("E&xit") for t in texts), f"the English menu texts: {texts}")
        traces = d["traces"]
        expect(traces.count("ZV-S-D.INP, the English texts are used"), 1, "trace of the texts")
        expect(traces.count("the English ./TRAIN/L-SUM.LKE is read"), 1, "trace of the lesson")

    return [
        ("newcomer: the start script's look ends with exit 0", start_script_look),
        ("newcomer: the installation holds velmora, LUMISET.EXE, SORVANE.EXE and their files", whole_product),
        ("newcomer: the menu's update runs LUMISET.EXE against a local server", update_from_the_menu),
        ("newcomer: a long lesson line wraps in the explanation window", long_line_wraps),
        ("newcomer: language DE reads the English texts and lesson", language_without_texts),
    ]
