// The lesson dialogs' logic: the dialog-sound flag, the line counter, the
// placements, the response, after-play, praise, intro and sound-management
// values and actions, with a recording sound player and fake sound folders.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/bridge.h"
#include "core/stringstore.h"
#include "dialogs/dialog_services.h"
#include "dialogs/lesson_dialogs.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_sink.h"
#include "lessons/lesson_sound.h"
#include "platform/platform.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/installation.h"
#include "tests/support/temp_dir.h"

namespace {

// The sound player and the explanation window as the dialogs see them.
struct sound_recorder : lesson_sink {
  // One entry for each request to play a sound, kept in call order. The path is copied into a
  // string, so an entry stays readable after the caller's buffer is gone.
  struct played {
    std::string path;
    bool wait;
  };
  std::vector<played> sounds;
  std::vector<std::string> remarks;  // "text|label"
  std::vector<std::string> calls;    // every other call of the sink
  // The answer play_sound gives. A refused request is recorded all the same, so a test can tell a
  // sound that was asked for from one that started.
  bool plays = true;

  // The request is recorded before the answer is given, and the third argument is dropped. The
  // path must not be null, because a std::string cannot be built from a null pointer.
  bool play_sound(const char* path, bool wait, bool) override {
    sounds.push_back({path, wait});
    return plays;
  }
  void show_remark(const char* text, const char* label) override { remarks.push_back(std::string(text) + "|" + label); }
  void control_remark(int button, bool enable) override {
    calls.push_back("control " + std::to_string(button) + (enable ? " on" : " off"));
  }
  void send_command(int command, bool) override { calls.push_back("command " + std::to_string(command)); }
};

class LessonDialogs : public EngineTest {
 protected:
  // The sink and the dialog-sound flag live outside the fixture, so each test has to start from
  // known values: flag off and this fixture's recorder installed. Without that, a flag left on by
  // one test would decide the result of the next.
  void SetUp() override {
    EngineTest::SetUp();
    reset_lesson_sound_for_test();
    set_dialog_sound_playing(false);
    set_lesson_sink(&player);
  }
  // The sink points at a member of this fixture, so it is taken out before the fixture is
  // destroyed. A later sound call would otherwise go through a dangling pointer.
  void TearDown() override {
    set_lesson_sink(nullptr);
    set_dialog_sound_playing(false);
    EngineTest::TearDown();
  }
  sound_recorder player;
};

// Numbers the lines from 1 and puts a newline between them but not after the last, so n is exactly
// the line count the dialogs should find. For n = 2 the text is line1, a newline and line2; for n
// = 0 it is empty.
std::string repeat_lines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += (i > 1 ? "\n" : "") + std::string("line") + std::to_string(i);
  return text;
}

// ---- the praise and the dialog-sound flag --------------------------------------

TEST_F(LessonDialogs, ThePraiseSoundPlaysUnlessTextOnlyAndMarksOnlyASoundThatStarted) {
  struct row {
    int explain_mode;
    bool player_answers;
    bool played, flag;
  };
  // Mode 2 is text only: no request goes out although the player would accept it. In mode 3 the
  // request goes out both times, but the flag is set only when the player answers true.
  for (const row& r : {row{2, true, false, false}, row{3, true, true, true}, row{3, false, true, false}}) {
    SCOPED_TRACE(r.explain_mode * 10 + r.player_answers);
    player.sounds.clear();
    // The rows share one fixture, and the second row leaves the flag on. Without this reset the
    // third row would find the flag set and fail for the wrong reason.
    set_dialog_sound_playing(false);
    set_explain_mode(r.explain_mode, 'U');
    player.plays = r.player_answers;
    play_praise_sound();
    ASSERT_EQ(player.sounds.size(), r.played ? 1u : 0u);
    if (r.played) {
      EXPECT_EQ(player.sounds[0].path, ".\\TEMP\\GENERAL.E\\EPRAISE.WAV");
      EXPECT_FALSE(player.sounds[0].wait);
    }
    EXPECT_EQ(is_dialog_sound_playing(), r.flag);
  }
}

// The flag is on beforehand because a test that starts with it off cannot tell a flag left alone
// from one that was cleared.
TEST_F(LessonDialogs, TextOnlyLeavesASetFlagAlone) {
  set_explain_mode(2, 'U');
  set_dialog_sound_playing(true);
  play_praise_sound();
  EXPECT_TRUE(is_dialog_sound_playing());
}

// Only the first %d is replaced and everything else is plain text: a %s stays as it is, and so
// does a second %d. A null format gives an empty string instead of a crash.
TEST(PraiseText, TheFormatTakesTheCountAloneAndIsCutAt127) {
  EXPECT_EQ(praise_text("Well done: %d deals in a row!", 6), "Well done: 6 deals in a row!");
  EXPECT_EQ(praise_text("%s %d", 6), "%s 6");
  EXPECT_EQ(praise_text("%d %d", 6), "6 %d");
  EXPECT_EQ(praise_text(std::string(200, 'x').c_str(), 6), std::string(127, 'x'));
  EXPECT_EQ(praise_text(nullptr, 6), "");
}

// Across, the place is half the spare width less 10: (1280 - 300) / 2 - 10 = 480. Down, it is half
// the spare height: (1024 - 200) / 2 = 412. A width of 1257 leaves 23, halved to 11, which gives
// 1. A height of 1100 would give -38 and is held at 0.
TEST(Placement, OnTheScreenCentredALittleLeftNeverAboveTheTop) {
  EXPECT_EQ(place_on_screen(1280, 1024, 300, 200), (screen_point_xy{480, 412}));
  EXPECT_EQ(place_on_screen(1280, 1024, 1257, 200).x, 1);
  EXPECT_EQ(place_on_screen(1280, 1024, 1256, 200).x, 2);
  EXPECT_EQ(place_on_screen(1280, 1024, 300, 1100).y, 0);
}

// ---- the line counter --------------------------------------------------------------

TEST(TextLines, EveryNewlineEndsALineAndAFinalOneAddsNone) {
  struct row {
    const char* text;
    int lines;
  };
  // A text has at least one line, even when it is empty or null. A newline closes the line before
  // it, so a lone newline is still one line and two newlines are two.
  for (const row& r : {row{"a", 1}, row{"a\nb\n", 2}, row{"a\n\nb", 3}, row{"", 1}, row{"\n", 1}, row{"\n\n", 2},
                       row{nullptr, 1}}) {
    EXPECT_EQ(count_text_lines(r.text, 0), r.lines) << (r.text ? r.text : "null");
  }
  // The second argument is an upper limit and 0 means no limit: the same nine lines count as 9
  // without a limit and as 7 with a limit of 7.
  EXPECT_EQ(count_text_lines(repeat_lines(9).c_str(), 0), 9);
  EXPECT_EQ(count_text_lines(repeat_lines(9).c_str(), 7), 7);
}

// An empty line in the middle keeps its own slot, so the long third line lands at index 2. The
// count handed back is that of the lines kept, which is why nine lines report 7.
TEST(TextLines, LinesAreCutAt511AndTextAfterTheSeventhIsDropped) {
  int n = 0;
  auto lines = split_text_lines(("a\n\n" + std::string(600, 'y')).c_str(), &n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], std::string(511, 'y'));
  lines = split_text_lines(repeat_lines(9).c_str(), &n);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(lines[6], "line7");
}

// ---- the lesson response dialog ---------------------------------------------------

TEST(ResponsePlan, TemplateFontAndStaticsByLineCount) {
  struct row {
    std::string text;
    int width;
    int template_id, font;
    std::vector<std::string> statics;  // 121-127
  };
  // Up to four lines use templates 116 and 117, the six-line rows 118 and 119. In each pair the
  // second one, with font 10, belongs to the 1320 width. Texts of up to three lines start in the
  // second static and leave the first empty; from four lines on they start in the first.
  const std::vector<row> rows = {
      {"a", 1280, 116, 9, {"", "a", "", "", "", "", ""}},
      {"a", 1320, 117, 10, {"", "a", "", "", "", "", ""}},
      {"a\nb\nc", 1280, 116, 9, {"", "a", "b", "c", "", "", ""}},
      {repeat_lines(4), 1280, 116, 9, {"line1", "line2", "line3", "line4", "", "", ""}},
      {repeat_lines(6), 1280, 118, 9, {"line1", "line2", "line3", "line4", "line5", "line6", ""}},
      {repeat_lines(6), 1320, 119, 10, {"line1", "line2", "line3", "line4", "line5", "line6", ""}},
      {"a\nb\n", 1280, 116, 9, {"", "a", "b", "", "", "", ""}},
      {"a\n\nb", 1280, 116, 9, {"", "a", "", "b", "", "", ""}},
      {std::string(600, 'z'), 1280, 116, 9, {"", std::string(511, 'z'), "", "", "", "", ""}},
  };
  for (const row& r : rows) {
    // Only the first 20 characters go into the trace, so a failure in the row with 600 characters
    // stays readable.
    SCOPED_TRACE(r.text.substr(0, 20) + " @" + std::to_string(r.width));
    const response_plan p = plan_response(r.text.c_str(), r.width);
    EXPECT_FALSE(p.to_remark);
    EXPECT_EQ(p.template_id, r.template_id);
    EXPECT_EQ(p.font_kind, r.font);
    EXPECT_EQ(std::vector<std::string>(p.statics.begin(), p.statics.end()), r.statics);
  }
}

// The plan's line count stops at 7, yet the explanation window receives all nine lines uncut. The
// player accepts the sound here and the flag still stays off, unlike with the praise sound.
TEST_F(LessonDialogs, SevenLinesOrMoreGoWholeToTheExplanationWindowWithAnUnmarkedSound) {
  const std::string text = repeat_lines(9);
  const response_plan p = plan_response(text.c_str(), 1280);
  EXPECT_TRUE(p.to_remark);
  EXPECT_EQ(p.lines, 7);
  EXPECT_TRUE(response_to_remark(text.c_str(), ".\\TEMP\\HINT.WAV"));
  EXPECT_EQ(player.remarks, std::vector<std::string>{text + "|resp-d"});
  ASSERT_EQ(player.sounds.size(), 1u);
  EXPECT_FALSE(player.sounds[0].wait);
  EXPECT_FALSE(is_dialog_sound_playing());
}

TEST(PlaceBesideTable, SideByDeclarerAndScreenRoominessInsideTheWorkArea) {
  struct row {
    int declarer, screen_mode, char_width, width;
    int window_top, window_bottom;
    int left, top;
  };
  // Beside the table on the right is 6 + 4 + 635 + 4 = 649, on the left 6 + 4 + 331 - 4 - 250 =
  // 87. In a roomy layout the box is centred in the free strip: (331 - 250) / 2 = 40, plus 10,
  // gives 50. A width of 700 at 649 would end at 1349, so it moves back to 1280 - 700 = 580.
  const row rows[] = {
      {1, 3, 8, 250, 48, 736, 685, 310},     // East, roomy: centred right of the table
      {2, 3, 8, 250, 48, 736, 50, 310},      // South, roomy: centred left of it
      {1, 2, 10, 250, 48, 736, 649, 310},    // small: 4 pixels beside the table
      {2, 2, 10, 250, 48, 736, 87, 310},
      {1, 2, 9, 250, 48, 736, 685, 310},     // mode 2 with narrow characters is roomy
      {2, 2, 9, 250, 48, 736, 50, 310},
      {255, 3, 8, 250, 48, 736, 50, 310},    // no declarer: left
      {2, 3, 8, 250, -400, 100, 50, 1},      // a play window above the screen
      {1, 2, 10, 700, 48, 736, 580, 310},    // moved back onto the screen
      {2, 2, 10, 400, 48, 736, 1, 266},      // left of the screen: at 1
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.declarer) + " mode " + std::to_string(r.screen_mode) + " w " +
                 std::to_string(r.width));
    table_place_input in{{6, r.window_top, 974, r.window_bottom}, {331, 177, 635, 454}, 966, 4, 4,
                         r.screen_mode, r.char_width, r.declarer, {0, 0, 1280, 1024}};
    // The row with width 400 also uses height 268 instead of 180. The box's middle stays at 400
    // either way: 310 + 90 and 266 + 134.
    EXPECT_EQ(place_beside_table(in, r.width, r.width == 400 ? 268 : 180), (screen_point_xy{r.left, r.top}));
  }
}

// The play window reaches far below the work area, which ends at 1000. The box is therefore lifted
// until its foot touches that edge: 1000 - 180 = 820.
TEST(PlaceBesideTable, NeverBelowTheWorkAreasFoot) {
  table_place_input in{{6, 900, 974, 1600}, {331, 177, 635, 454}, 966, 4, 4, 3, 8, 2, {0, 0, 1280, 1000}};
  EXPECT_EQ(place_beside_table(in, 250, 180).y, 820);
}

// ---- the after-play dialog ----------------------------------------------------------

TEST(MoreTricksPlan, TemplateByPlayTypeLinesAndQuestion) {
  struct row {
    const char* type;
    int lines;
    bool reached, ask;
    int template_id;
  };
  // The rows with a play type use 120 to 123, those without one 124 to 127, and in each group the
  // longer texts take the lower pair. Within a pair the even template has the question, shown when
  // the goal was missed or ask is set, and the odd one has none. An empty play type counts the
  // same as null.
  const row rows[] = {
      {"Bidding", 4, false, false, 120}, {"Bidding", 4, true, false, 121}, {"Bidding", 3, false, false, 122},
      {"Bidding", 3, true, false, 123},  {nullptr, 5, false, false, 124},  {"", 4, true, false, 125},
      {nullptr, 2, true, true, 126},     {nullptr, 1, true, false, 127},   {"Bidding", 6, true, false, 121},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.template_id);
    const more_tricks_plan p = plan_more_tricks(r.reached, r.ask, r.type, repeat_lines(r.lines).c_str());
    EXPECT_EQ(p.template_id, r.template_id);
    EXPECT_EQ(p.lines, r.lines);
    EXPECT_EQ(p.play_type_shown, r.type && r.type[0]);
  }
}

// Caption 175 goes with no question, where the question text is 0. Caption 176 goes with a
// question: 287 when the goal was missed, 288 when it was reached but ask is set.
TEST(MoreTricksPlan, CaptionQuestionAndTexts) {
  more_tricks_plan p = plan_more_tricks(true, false, "Bidding", "one\ntwo");
  EXPECT_FALSE(p.question);
  EXPECT_EQ((std::pair{p.caption_text, p.question_text}), (std::pair{175, 0}));
  EXPECT_EQ(p.play_type_line, std::string(get_text(286)) + " Bidding");
  EXPECT_EQ(p.statics[0], "one");
  EXPECT_EQ(p.statics[2], "");
  p = plan_more_tricks(false, false, nullptr, "x");
  EXPECT_EQ((std::pair{p.caption_text, p.question_text}), (std::pair{176, 287}));
  p = plan_more_tricks(true, true, nullptr, "x");
  EXPECT_EQ((std::pair{p.caption_text, p.question_text}), (std::pair{176, 288}));
  // Six lines show five; the play-type line is cut at 127 characters.
  p = plan_more_tricks(true, false, std::string(300, 't').c_str(), repeat_lines(6).c_str());
  EXPECT_EQ(p.statics[4], "line5");
  EXPECT_EQ(p.play_type_line.size(), 127u);
}

// A null path stands for no sound, and it is the answer both in text-only mode and for an empty
// path. The start at the end depends on mode 3 still being set.
TEST_F(LessonDialogs, TheResultSoundOnlyOutsideTextOnly) {
  set_explain_mode(2, 'U');
  EXPECT_EQ(dialog_sound_path(".\\TEMP\\R.WAV"), nullptr);
  set_explain_mode(3, 'U');
  EXPECT_STREQ(dialog_sound_path(".\\TEMP\\R.WAV"), ".\\TEMP\\R.WAV");
  EXPECT_EQ(dialog_sound_path(""), nullptr);
  EXPECT_TRUE(start_dialog_sound(".\\TEMP\\R.WAV"));
  EXPECT_FALSE(player.sounds[0].wait);
  EXPECT_TRUE(is_dialog_sound_playing());
}

// ---- the intro ------------------------------------------------------------------------

intro_pages pages_of(const std::vector<std::string>& lines) {
  // The temporary file is a binary stream, so the carriage returns written here reach the reader
  // unchanged. The rewind is needed both to read from the beginning and because C requires a
  // repositioning between writing and reading on one stream.
  FILE* f = std::tmpfile();
  for (const std::string& line : lines) std::fprintf(f, "%s\r\n", line.c_str());
  std::rewind(f);
  intro_pages p = read_intro_pages(f);
  std::fclose(f);
  return p;
}

TEST(IntroPages, MarkersBeginPagesAndTextLinesLoseTheirMark) {
  struct row {
    std::vector<std::string> lines;
    std::vector<std::string> pages;
  };
  // The first character of a text line is dropped whatever it is, so xWorld becomes World. Text
  // before any marker opens the first page, and a sixth page is ignored. Blank lines are skipped
  // while a lone dot gives an empty line. A marker with no text leaves an empty page, but markers
  // without any text at all give no pages.
  const std::vector<row> rows = {
      {{"INTRO1", ".1", "INTRO2", ".2", "INTRO3", ".3", "INTRO4", ".4", "INTRO5", ".5", "INTRO6", ".6"},
       {"1", "2", "3", "4", "5"}},
      {{".Hello", "xWorld"}, {"Hello\r\nWorld"}},
      {{"INTRO1", ".a"}, {"a"}},
      {{"INTRO1", ".a", "INTRO2", "INTRO3", ".b"}, {"a", "", "b"}},
      {{".a", "INTRO2"}, {"a", ""}},
      {{"INTRO1", "INTRO2"}, {}},
      {{"", ".a", "", "."}, {"a\r\n"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.lines.size());
    const intro_pages p = pages_of(r.lines);
    ASSERT_EQ(p.count, static_cast<int>(r.pages.size()));
    for (int i = 0; i < p.count; ++i) EXPECT_EQ(p.page[static_cast<size_t>(i)], r.pages[static_cast<size_t>(i)]);
  }
}

TEST(IntroPages, LongLinesAreReadWholeAndAPageIsCutAt1999) {
  intro_pages p = pages_of({"." + std::string(199, 'w')});
  EXPECT_EQ(p.page[0], std::string(199, 'w'));
  // Thirty lines of 99 characters with 29 line breaks of two characters between them would make
  // 3028 characters, well over the limit, so the page has to come back cut.
  std::vector<std::string> many(30, "." + std::string(99, 'm'));
  p = pages_of(many);
  EXPECT_EQ(p.page[0].size(), 1999u);
}

// next() moves on and returns false while a page follows; on the last page it returns true, the
// sign to close. With no page or just one, the caption is the bare title without numbers and the
// first OK closes.
TEST_F(LessonDialogs, IntroCaptionsCountThePagesAndTheLastOkCloses) {
  intro_pages pages;
  pages.page = {"one", "two", "three", "", ""};
  pages.count = 3;
  intro_run run(pages, false);
  run.show_page(0);
  const std::string title = get_text(117);
  EXPECT_EQ(run.caption(), title + " ( 1 / 3 )");
  EXPECT_EQ(run.text(), "one");
  EXPECT_FALSE(run.next());
  EXPECT_EQ(run.caption(), title + " ( 2 / 3 )");
  EXPECT_FALSE(run.next());
  EXPECT_EQ(run.text(), "three");
  EXPECT_TRUE(run.next());
  for (int count : {0, 1}) {
    intro_pages one;
    one.count = count;
    intro_run single(one, false);
    single.show_page(0);
    EXPECT_EQ(single.caption(), title);
    EXPECT_TRUE(single.next());
  }
  EXPECT_TRUE(player.sounds.empty());
}

TEST_F(LessonDialogs, IntroSoundsPageByPageAfterOneSecondUnmarked) {
  intro_pages pages;
  pages.count = 2;
  intro_run run(pages, true);
  // The fake clock is cleared just before the first page, so the 1000 ms measured belong to the
  // intro alone. The total is still 1000 after the second page, which shows that only the first
  // sound waits.
  plat_fake_reset_slept();
  run.show_page(0);
  EXPECT_EQ(plat_fake_slept_ms(), 1000u);
  run.next();
  EXPECT_EQ(plat_fake_slept_ms(), 1000u);
  ASSERT_EQ(player.sounds.size(), 2u);
  EXPECT_EQ(player.sounds[0].path, ".\\TEMP\\INTRO1.WAV");
  EXPECT_EQ(player.sounds[1].path, ".\\TEMP\\INTRO2.WAV");
  EXPECT_FALSE(player.sounds[0].wait);
  EXPECT_FALSE(is_dialog_sound_playing());
}

// The recorder's calls would hold any button change or command sent on to the lesson, so an empty
// list shows that the end of a sound outside a step moves nothing on.
TEST_F(LessonDialogs, AnIntroSoundsEndChangesNothingWhileNoStepRuns) {
  wav_finished();
  EXPECT_TRUE(player.calls.empty());
}

// The shipped installation: its intro text and the intro sounds' copy.
class IntroFiles : public LessonDialogs {
 protected:
  void SetUp() override {
    LessonDialogs::SetUp();
    inst_ = std::make_unique<fixture_installation>();
  }
  // The installation goes before the base fixture is taken down, the reverse of the order in
  // SetUp.
  void TearDown() override {
    inst_.reset();
    LessonDialogs::TearDown();
  }
  std::unique_ptr<fixture_installation> inst_;
};

TEST_F(IntroFiles, TheShippedIntroHasTwoPagesAndAMissingOneShowsNothing) {
  intro_pages pages;
  ASSERT_TRUE(load_intro_pages(&pages));
  EXPECT_EQ(pages.count, 2);
  // Searching backwards from position 0 can match only at the start, so this checks how the page
  // begins and leaves the rest of the shipped text free to change.
  EXPECT_EQ(pages.page[0].rfind("Welcome to Velmora!\r\n", 0), 0u);
  std::filesystem::remove("TRAIN/INTRO.LKE");
  EXPECT_FALSE(load_intro_pages(&pages));
}

TEST_F(IntroFiles, SoundsAreCopiedIntoTempUnlessTextOnly) {
  std::filesystem::create_directories("TRAIN/SOUNDS/INTRO");
  std::FILE* f = std::fopen("TRAIN/SOUNDS/INTRO/INTRO1.WAV", "wb");
  std::fputs("RIFF", f);
  std::fclose(f);
  // The text-only case must come first: once mode 3 has copied the file into TEMP, the check that
  // it is absent could no longer hold.
  set_explain_mode(2, 'U');
  EXPECT_FALSE(prepare_intro_sounds());
  EXPECT_FALSE(std::filesystem::exists("TEMP/INTRO1.WAV"));
  set_explain_mode(3, 'U');
  EXPECT_TRUE(prepare_intro_sounds());
  EXPECT_TRUE(std::filesystem::exists("TEMP/INTRO1.WAV"));
}

// ---- the sound management dialog ---------------------------------------------------

TEST(FreeSpaceLine, CappedAt2000) {
  // The cap applies to the number handed back as well as to the text: 3500 reports 2000. Exactly
  // 2000 already shows the capped form.
  int shown = 0;
  EXPECT_EQ(free_space_line(3500, &shown), "> 2000 MB");
  EXPECT_EQ(shown, 2000);
  EXPECT_EQ(free_space_line(2000, &shown), "> 2000 MB");
  EXPECT_EQ(free_space_line(812, &shown), "812 MB");
  EXPECT_EQ(shown, 812);
}

// The lessons' sound functions, recorded; the sounds' place and the free
// space as the test sets them.
struct fake_sound_folders {
  int free_mb = 1000;
  bool relative = false;
  int copied = 0, removed = 0, cleared = 0;
  std::vector<std::string> calls;
  // The functions capture this fake by pointer and read its fields when they are called. A test
  // can therefore change the free space or the place between two actions, and the fake must
  // outlive the manage_sound built on it.
  manage_sound_ops ops() {
    manage_sound_ops o;
    o.free_mb = [this] { return free_mb; };
    o.sound_dir_relative = [this] { return relative; };
    o.copy_to_disk = [this] {
      calls.push_back("copy");
      return copied;
    };
    o.remove_from_disk = [this] {
      calls.push_back("remove");
      // Only a removal that took at least one file moves the source back to the CD. A removal of
      // none leaves the place as it was.
      if (removed > 0) relative = false;
      return removed;
    };
    o.clear_cache = [this] {
      calls.push_back("clear");
      return cleared;
    };
    o.wait_cursor = [this](bool on) { calls.push_back(on ? "wait" : "arrow"); };
    return o;
  }
};

TEST_F(LessonDialogs, RefreshSetsTheSourceAndTheActionsByTheFreeSpace) {
  struct row {
    bool relative;
    int free_mb;
    bool copy, remove;
  };
  // Copying needs the sounds still on the CD and at least 500 MB free, hence the pair 499 and 500.
  // Removing depends on the place alone, so it stays possible with just 10 MB left.
  for (const row& r : {row{false, 499, false, false}, row{false, 500, true, false}, row{true, 3000, false, true},
                       row{true, 10, false, true}}) {
    SCOPED_TRACE(r.free_mb);
    fake_sound_folders f;
    f.relative = r.relative, f.free_mb = r.free_mb;
    manage_sound m(f.ops());
    m.refresh();
    EXPECT_EQ(m.checked(420), !r.relative);
    EXPECT_EQ(m.checked(421), r.relative);
    EXPECT_EQ(m.enabled(422), r.copy);
    EXPECT_EQ(m.enabled(423), r.remove);
  }
}

class ManageSound : public LessonDialogs {
 protected:
  void SetUp() override {
    LessonDialogs::SetUp();
    inst_ = std::make_unique<fixture_installation>();
    // The strings are loaded after the installation is in place. The tests compare whole message
    // texts, and a failed load here keeps the test body from running.
    ASSERT_EQ(load_strings(), 0);
  }
  void TearDown() override {
    inst_.reset();
    LessonDialogs::TearDown();
  }
  std::unique_ptr<fixture_installation> inst_;
  fake_sound_folders folders;
};

// Each action asks one question, which makes two in all. After a No neither the folders nor the
// cursor are touched, and no report box follows.
TEST_F(ManageSound, NoToTheQuestionsDoesNothing) {
  manage_sound m(folders.ops());
  sink.message_box_answer = IDX_NO;
  m.copy();
  m.remove();
  EXPECT_TRUE(folders.calls.empty());
  EXPECT_EQ(sink.count("message_box 2 "), 2);
  EXPECT_EQ(sink.count("message_box 0 "), 0);
}

TEST_F(ManageSound, ACopyOfNoFileReportsZeroAndOffersTheCopyAgainWithTheNewFreeSpace) {
  manage_sound m(folders.ops());
  m.refresh();
  EXPECT_EQ(m.space_line(), "1000 MB");
  sink.message_box_answer = IDX_YES;
  folders.free_mb = 900;
  m.copy();
  // The cache is emptied before the copy begins, and the wait cursor covers just the copying. It
  // has to be back to the arrow even when no file was copied.
  EXPECT_EQ(folders.calls, (std::vector<std::string>{"clear", "wait", "copy", "arrow"}));
  EXPECT_EQ(sink.count("message_box 0 Info|0 sound files were copied"), 1);
  EXPECT_TRUE(m.checked(420));
  EXPECT_TRUE(m.enabled(422));
  EXPECT_EQ(m.space_line(), "900 MB");
}

// The fake switches its place during the removal, so the changed buttons show that remove() reads
// the place again afterwards and does not keep what the first refresh saw.
TEST_F(ManageSound, RemovingReportsTheCountAndTheSourceGoesBackToTheCd) {
  folders.relative = true, folders.removed = 3;
  manage_sound m(folders.ops());
  m.refresh();
  sink.message_box_answer = IDX_YES;
  m.remove();
  EXPECT_EQ(sink.count("message_box 0 Info|3 sound files were removed"), 1);
  EXPECT_TRUE(m.checked(420));
  EXPECT_FALSE(m.enabled(423));
}

TEST_F(ManageSound, EmptyingTheCacheAsksNothingAndRefreshesOnlyTheSpaceLine) {
  folders.cleared = 2;
  manage_sound m(folders.ops());
  m.refresh();
  folders.free_mb = 2500;
  // The place changes behind the dialog's back. A full refresh would now uncheck 420, so its
  // staying checked proves that only the free space was read again.
  folders.relative = true;
  m.empty_cache();
  EXPECT_EQ(sink.count("message_box 2 "), 0);
  EXPECT_EQ(sink.count("message_box 0 Info|2 files were removed from the sound cache."), 1);
  EXPECT_EQ(m.refreshed(), 2);
  EXPECT_EQ(m.space_line(), "> 2000 MB");
  EXPECT_TRUE(m.checked(420));  // not refreshed
}

}  // namespace
