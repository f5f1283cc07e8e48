// The preferences sheet's logic: the start-page request, the caption, and
// each page's set-up and apply against the real engine state.
#include <climits>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/bridge.h"
#include "core/config.h"
#include "dialogs/preferences_logic.h"
#include "graphics/graphics_settings.h"
#include "shell/play_access.h"
#include "core/gamelog.h"
#include "core/timing.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// A play window that records the repaints the pages ask for.
struct repaint_recorder : play_window_api, play_table_api, play_boxes_api, play_control_line_api {
  // Each seat's hand shares one log with its recorder: ArrangeSuits(true) on slot 1 appends
  // "arrange1+ ", and false on slot 0 appends "arrange0- ". Card selection leaves no trace.
  struct hand : play_hand_api {
    std::string* log;
    int slot;
    void ArrangeSuits(bool redraw) override { *log += "arrange" + std::to_string(slot) + (redraw ? "+ " : "- "); }
    void SetCardSelected(int, int) override {}
  };
  // Repaint calls in call order. Each entry ends with a space, so a test can compare a whole
  // sequence as one string.
  std::string log;
  hand hands[4];

  // Construction publishes the recorder as the global play_window and destruction sets that to
  // null, so keep at most one alive at a time. The hands point into this object's own log, so a
  // recorder must not be copied either.
  repaint_recorder() {
    for (int s = 0; s < 4; ++s) hands[s].log = &log, hands[s].slot = s;
    play_window = this;
  }
  ~repaint_recorder() override { play_window = nullptr; }

  void* window_handle() override { return this; }
  play_table_api* table() override { return this; }
  play_boxes_api* boxes() override { return this; }
  play_control_line_api* control_line() override { return this; }
  play_hand_api* player(int seat) override { return &hands[seat]; }
  void RelayoutHands(int force) override { log += "relayout" + std::to_string(force) + " "; }
  void UpdateNSLayout() override { log += "ns-layout "; }
  void Invalidate(bool erase) override { log += erase ? "invalidate+ " : "invalidate- "; }
  // From here down the overrides exist to satisfy the interfaces. They record nothing, so a page
  // that calls one does not alter the compared log.
  int InitPlayerPos() override { return 0; }
  int RedrawSeatTab(int) override { return 0; }
  void RedrawSeatTabs() override {}
  void CardClick(int, int) override {}
  void ReviewBack() override {}
  void ShowReviewTrick(int, bool) override {}
  void ShowReviewHands(int) override {}
  void EndReview() override {}
  void AnimateCardMove(screen_point, screen_point, int) override {}
  void ClearCentreText() override {}
  void UpdateCentreText() override {}
  void ClearTrick() override {}
  screen_point GetPlayedCardScreenPos(int) override { return {}; }
  void UpdateContents(int) override {}
  void ResultClear() override {}
  void CountTricks(int) override {}
  void ShowTrickCount(int, int, int) override {}
  void UpdateScore() override {}
  void SetDifficulty(int, int) override {}
  void SetNote(const char*) override {}
  void MakeControlLine(const char*) override {}
};

// At file level because the hooks below are lambdas without captures and can reach nothing local
// to a test.
std::string g_card_log;

class Preferences : public EngineTest {
 protected:
  // The card hooks write to g_card_log in place of loading pictures: "load-sets " for the card
  // sets, "backs " for the card backs.
  void SetUp() override {
    EngineTest::SetUp();
    g_card_log.clear();
    set_pref_card_hooks({[] { g_card_log += "load-sets "; }, [] { g_card_log += "backs "; }});
  }
  // Hooks, graphics settings and the start-page request are global state, so they are put back
  // here before the engine is torn down. Otherwise one test's choices would reach the next; -1
  // stands for no request.
  void TearDown() override {
    set_pref_card_hooks({});
    reset_graphics_settings_for_test();
    set_preferences_start_page(-1);
    EngineTest::TearDown();
  }
};

TEST_F(Preferences, StartPageRequestIsConsumedOnce) {
  EXPECT_EQ(take_preferences_start_page(), -1);
  set_preferences_start_page(2);
  EXPECT_EQ(take_preferences_start_page(), 2);
  EXPECT_EQ(preferences_start_page(), -1);
  EXPECT_EQ(take_preferences_start_page(), -1);
}

// The 101-character input shows the order of the steps: the ampersand goes first and the cut
// follows, leaving 79 x's. Cutting first would leave 78. Only the first ampersand is dropped, so
// "A&&b&c" keeps two of its three. A null text gives an empty caption.
TEST_F(Preferences, CaptionLosesItsFirstAmpersandAndIsCutTo79) {
  char caption[PREF_CAPTION_SIZE];
  preferences_caption("&Preferences", caption);
  EXPECT_STREQ(caption, "Preferences");
  preferences_caption("A&&b&c", caption);
  EXPECT_STREQ(caption, "A&b&c");
  const std::string long_text = "&" + std::string(100, 'x');
  preferences_caption(long_text.c_str(), caption);
  EXPECT_EQ(std::string(caption), std::string(79, 'x'));
  preferences_caption(nullptr, caption);
  EXPECT_STREQ(caption, "");
}

// Box 105 stands for bit 0x01 and box 102 for 0x08, so clearing one and setting the other turns
// 0x15 into 0x1C. The upper 27 bits are set beforehand to show that apply replaces just the five
// low bits. The extra 0x80 at set-up must not disturb the boxes.
TEST_F(Preferences, MouseBoxesFollowTheirBitsAndTouchNoOther) {
  control_states c;
  mouse_setup(0x15 | 0x80, c);
  EXPECT_TRUE(c.checked(105) && c.checked(103) && c.checked(101));
  EXPECT_FALSE(c.checked(104) || c.checked(102));

  set_preference_flags(0xFFFFFFE0u | 0x15);
  c.check(105, false);
  c.check(102, true);
  mouse_apply(c);
  EXPECT_EQ(get_preference_flags(), 0xFFFFFFE0u | 0x1C);
}

// Box 108 shows bit 0x100 and box 107 shows 0x200; 109 is checked when neither bit is set. Each
// row goes through set-up and straight back through apply, which must reproduce the same two bits.
TEST_F(Preferences, BiddingStartButtonsShowAndKeepBothBits) {
  struct row {
    uint32_t flags;
    bool west, south, none;
  };
  const row rows[] = {{0x300, true, true, false}, {0x100, true, false, false}, {0x000, false, false, true}};
  for (const row& r : rows) {
    control_states c;
    bdisplay_setup(r.flags, 0, 'D', 0, c);
    EXPECT_EQ(c.checked(108), r.west) << r.flags;
    EXPECT_EQ(c.checked(107), r.south) << r.flags;
    EXPECT_EQ(c.checked(109), r.none) << r.flags;
    set_preference_flags(r.flags);
    bdisplay_apply(c, 0);
    EXPECT_EQ(get_preference_flags() & 0x300, r.flags) << r.flags;
  }
  // 109 picked alone clears both.
  control_states c;
  // A fresh set of states has 107 and 108 unchecked, so apply has to remove both bits from the
  // stored 0x300.
  c.check(109, true);
  set_preference_flags(0x300);
  bdisplay_apply(c, 0);
  EXPECT_EQ(get_preference_flags() & 0x300, 0u);
}

// A letter without a button leaves the group empty, and apply then stores 'D': the 'X' row ends as
// 'D', not as 'X' and not as the earlier value.
TEST_F(Preferences, BidboxSizeButtonsAndAnUnknownLetter) {
  const struct {
    char letter;
    int checked;  // 0: none
    char stored;
  } rows[] = {{'D', 120, 'D'}, {'S', 121, 'S'}, {'L', 122, 'L'}, {'X', 0, 'D'}};
  for (const auto& r : rows) {
    control_states c;
    bdisplay_setup(0, 0, r.letter, 0, c);
    for (int id : {120, 121, 122}) EXPECT_EQ(c.checked(id), id == r.checked) << r.letter << id;
    // Seeding 'S' makes the write visible. Without it, a 'D' found afterwards could be a leftover
    // from an earlier row.
    set_bidbox_size('S');
    bdisplay_apply(c, 0);
    EXPECT_EQ(get_bidbox_size(), r.stored) << r.letter;
  }
}

// The last argument selects the language: 2 is the French case and 0 the English one. In French,
// box 106 stays unchecked although its bit is passed in, and apply leaves the stored bit alone.
// Box 105 works in both languages, so its bit joins the kept one and the mask 0x3000 reads as
// full.
TEST_F(Preferences, FrenchNeitherShowsNorWritesTheZeroBidsBox) {
  control_states c;
  bdisplay_setup(0, PREF2_DISABLE_UNHANDLED_ZERO_BIDS | PREF2_DISABLE_UNHANDLED_BIDS, 'D', 2, c);
  EXPECT_FALSE(c.checked(106));
  EXPECT_TRUE(c.checked(105));
  set_preference_flags2(PREF2_DISABLE_UNHANDLED_ZERO_BIDS);
  bdisplay_apply(c, 2);
  EXPECT_EQ(get_preference_flags2() & 0x3000, 0x3000u);

  // In English the box is read: unchecked clears the bit.
  bdisplay_apply(control_states{}, 0);
  EXPECT_EQ(get_preference_flags2() & 0x3000, 0u);
}

TEST_F(Preferences, ShowStopBox) {
  control_states c;
  bdisplay_setup(PREF_SHOW_STOP, 0, 'D', 0, c);
  EXPECT_TRUE(c.checked(110));
  set_preference_flags(0);
  bdisplay_apply(c, 0);
  EXPECT_EQ(get_preference_flags() & PREF_SHOW_STOP, PREF_SHOW_STOP);
}

// ---- hand display --------------------------------------------------------------

TEST_F(Preferences, HandDisplayRepaintsByTheLastClick) {
  struct row {
    std::vector<int> clicks;
    std::string repaint;
  };
  // Clicks that need a repaint replace the pending kind instead of adding to it, so {106, 102}
  // gives one relayout and no arranging. In the arrange case slot 0 is arranged without a redraw
  // and the other three with one.
  const row rows[] = {
      {{106, 102}, "relayout1 "},
      {{102, 106}, "arrange0- arrange1+ arrange2+ arrange3+ "},
      {{108}, "arrange0- arrange1+ arrange2+ arrange3+ "},
      {{110}, "invalidate- "},
      {{114}, "ns-layout "},
      {{116, 118, 112}, "invalidate+ "},  // 118 and 112 keep the kind
      {{118, 112}, ""},
      {{}, ""},
  };
  for (const row& r : rows) {
    // A new recorder per row starts with an empty log and is gone before the next row builds its
    // own.
    repaint_recorder window;
    int pending = HD_NONE;
    // Each result is fed into the next call, as the sheet must do between clicks; apply then acts
    // on the final kind alone.
    for (int id : r.clicks) pending = hdisplay_after_click(pending, id);
    hdisplay_apply(control_states{}, pending, 50);
    EXPECT_EQ(window.log, r.repaint) << r.clicks.size();
  }
}

// Flags with a box on this page are rewritten from the boxes, while others survive. Box 102 off
// drops PREF_SWITCH_NS_HANDS, box 114 on adds the arc flag, and the stored PREF_SHOW_VULN goes
// because its box is unchecked. PREF_SC_ALL has no box here and stays. The speed 130 is limited to
// 100.
TEST_F(Preferences, HandDisplayBoxesAndSpeed) {
  control_states c;
  hdisplay_setup(PREF_SWITCH_NS_HANDS | PREF_MOVED_CARDS | PREF_VERIFIED_DISPLAY | PREF_SC_ALL, c);
  for (const pref_box_bit& b : HD_BOXES)
    EXPECT_EQ(c.checked(b.id), b.id == 102 || b.id == 118 || b.id == 112) << b.id;

  set_preference_flags(PREF_SC_ALL | PREF_SHOW_VULN);
  c.check(102, false);
  c.check(114, true);
  hdisplay_apply(c, HD_NONE, 130);  // no play window: nothing to repaint
  EXPECT_EQ(get_preference_flags(), PREF_SC_ALL | PREF_DISPLAY_NS_HANDS_AS_ARC | PREF_MOVED_CARDS |
                                        PREF_VERIFIED_DISPLAY);
  EXPECT_EQ(GetAnimationSpeed(false), 100);
}

// ---- colours and card design ------------------------------------------------------

TEST_F(Preferences, ColourSchemeButtonsAndAnOwnScheme) {
  // Scheme names are matched with regard to case, so "COLORB2" finds no button, just like a user's
  // own scheme. The empty name selects 184, the same button as "colord1".
  const struct {
    const char* scheme;
    int checked;  // 0: none
  } rows[] = {{"colorb1", 181}, {"colorb2", 182}, {"colord1", 184}, {"coloru2", 187}, {"mine", 0},
              {"COLORB2", 0},   {"", 184}};  // none loaded: the table's own colours
  for (const auto& r : rows) {
    control_states c;
    color_setup(r.scheme, 0, 'A', c);
    for (int id : COLOR_SCHEME_BUTTONS) EXPECT_EQ(c.checked(id), id == r.checked) << r.scheme << " " << id;
  }
}

// color_setup returns the card design it showed, and the caller hands it to color_apply as the
// value to compare with. An equal design skips "load-sets " and the layout update. The scheme, the
// card backs and the full repaint are redone regardless.
TEST_F(Preferences, ColourOkUnchangedReloadsTheSchemeButNotTheCardSets) {
  repaint_recorder window;
  control_states c;
  const char kept = color_setup("colorb2", 0, 'B', c);
  // Drops what set-up may have recorded, so the list below holds apply's calls alone.
  sink.clear();
  EXPECT_EQ(color_apply(c, kept), 'B');
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"color colorb2"}));
  EXPECT_EQ(g_card_log, "backs ");
  EXPECT_EQ(window.log, "invalidate+ ");
}

// An own scheme has no button, so no button is checked when apply runs. It must then load nothing,
// or Ok would replace the user's colours with a built-in set.
TEST_F(Preferences, ColourWithAnOwnSchemeLoadsNothing) {
  control_states c;
  color_setup("mine", 0, 'A', c);
  sink.clear();
  color_apply(c, 'A');
  EXPECT_TRUE(sink.calls.empty());
}

// The comparison is between the kept design and the one checked at Apply, not between clicks, so
// going to B and back to A counts as unchanged.
TEST_F(Preferences, CardDesignReloadsOnlyOnARealChange) {
  repaint_recorder window;
  control_states c;
  char kept = color_setup("colorb1", 0, 'A', c);
  c.pick(COLOR_DESIGN_B, {COLOR_DESIGN_A, COLOR_DESIGN_B, COLOR_DESIGN_C});
  c.pick(COLOR_DESIGN_A, {COLOR_DESIGN_A, COLOR_DESIGN_B, COLOR_DESIGN_C});
  kept = color_apply(c, kept);  // A to B and back: nothing reloaded
  EXPECT_EQ(g_card_log, "backs ");

  c.pick(COLOR_DESIGN_B, {COLOR_DESIGN_A, COLOR_DESIGN_B, COLOR_DESIGN_C});
  g_card_log.clear();
  window.log.clear();
  // The returned design has to become the new kept value. If the caller went on passing 'A', each
  // later Apply would see a change and load the card sets again.
  kept = color_apply(c, kept);
  EXPECT_EQ(kept, 'B');
  EXPECT_EQ(get_cards_pref(), 'B');
  EXPECT_EQ(g_card_log, "load-sets backs ");
  // A changed design updates the layout before the repaint, so the window is drawn with the new
  // arrangement.
  EXPECT_EQ(window.log, "ns-layout invalidate+ ");

  g_card_log.clear();
  color_apply(c, kept);  // a second Apply
  EXPECT_EQ(g_card_log, "backs ");
}

// Boxes 191 to 193 carry the enhancement flags, and apply takes all three from the boxes. The
// stored PREF_ENHANCE_COLOR is therefore cleared, and contrast is set because set-up had checked
// 192. PREF_SC_ALL lies outside the group and is kept.
TEST_F(Preferences, ColourEnhancementBits) {
  control_states c;
  color_setup("colorb1", PREF_ENHANCE_CONTRAST, 'C', c);
  EXPECT_TRUE(c.checked(192) && c.checked(COLOR_DESIGN_C));
  EXPECT_FALSE(c.checked(191) || c.checked(193) || c.checked(COLOR_DESIGN_B));
  set_preference_flags(PREF_ENHANCE_COLOR | PREF_SC_ALL);
  c.check(193, true);
  color_apply(c, 'C');
  EXPECT_EQ(get_preference_flags(), PREF_ENHANCE_CONTRAST | PREF_ENHANCE_FRAME | PREF_SC_ALL);
}

// ---- further options --------------------------------------------------------------

TEST_F(Preferences, LeadingNumbers) {
  // Parsing skips leading white space, takes at most one sign and stops at the first character
  // that is not a digit. Without digits the result is 0, so "+-3" gives 0 and not -3. Values
  // beyond the int range stop at INT_MAX or INT_MIN instead of wrapping.
  const struct {
    const char* text;
    int number;
  } rows[] = {{"5", 5},          {"05", 5},       {"  -12x", -12}, {"+7", 7},       {"abc", 0},   {"", 0},
              {"-", 0},          {"+-3", 0},      {"\t42", 42},    {"99999999999", INT_MAX},
              {"-99999999999", INT_MIN}};
  for (const auto& r : rows) EXPECT_EQ(leading_number(r.text, 19), r.number) << r.text;
  EXPECT_EQ(leading_number("123456", 3), 123) << "only the first characters count";
  EXPECT_EQ(leading_number(nullptr, 19), 0);
}

// Delays are compared as numbers, not as text: "05" reads as 5 and matches the kept 5, so nothing
// is stored. This matters because storing marks the delay as set by the user, and get_delay
// reports that mark through its return value while still filling in the number.
TEST_F(Preferences, DelayEqualToTheShownOneChangesNothing) {
  set_delay(5, 'I');
  control_states c;
  std::string text;
  const int kept = general_setup(c, text);
  EXPECT_EQ(text, "5");
  EXPECT_FALSE(general_delay_changed("05", kept));
  EXPECT_EQ(general_apply(c, "05", kept), 5);
  int delay = 0;
  EXPECT_FALSE(get_delay(&delay)) << "still not set by the user";
  EXPECT_EQ(delay, 5);

  // Text without digits reads as 0, which differs from 5, so it counts as a real change and is
  // stored as the user's own delay.
  EXPECT_TRUE(general_delay_changed("abc", kept));
  EXPECT_EQ(general_apply(c, "abc", kept), 0);
  EXPECT_TRUE(get_delay(&delay));
  EXPECT_EQ(delay, 0);
}

TEST_F(Preferences, ProgramHints) {
  // A hint number of -1 means hints are off. Checking the box turns -1 into 0 but keeps an
  // existing 7, so Ok on an unchanged page does not lose the number. Unchecking always gives -1.
  const struct {
    int before;
    bool checked;
    int after;
  } rows[] = {{-1, true, 0}, {7, true, 7}, {7, false, -1}, {-1, false, -1}};
  for (const auto& r : rows) {
    set_prog_hint_nr(r.before);
    control_states c;
    std::string text;
    const int kept = general_setup(c, text);
    EXPECT_EQ(c.checked(GEN_HINTS), r.before != -1);
    c.check(GEN_HINTS, r.checked);
    general_apply(c, text.c_str(), kept);
    EXPECT_EQ(get_prog_hint_nr(), r.after) << r.before << r.checked;
  }
}

TEST_F(Preferences, AutosaveBoxesAndTheGameLog) {
  set_preference_flags(PREF_AUTOSAVE_PREFS | PREF_ASK_BEFORE_AUTOSAVE_PREFS);
  control_states c;
  std::string text;
  const int kept = general_setup(c, text);
  EXPECT_TRUE(c.enabled(GEN_ASK_AUTOSAVE));
  c.check(GEN_AUTOSAVE, false);
  // Changing a box does not by itself update the boxes that depend on it; general_after_click must
  // run to disable the question once autosave is off.
  general_after_click(c);
  EXPECT_FALSE(c.enabled(GEN_ASK_AUTOSAVE));

  // 113 is written while disabled; the log follows 117 and 115 on every Apply.
  c.check(117, true);
  c.check(115, true);
  c.check(111, true);
  // Box 117 wins over 115: with both checked both flags are stored, yet logging stays off. Once
  // 117 is unchecked, 115 alone turns the log on.
  general_apply(c, text.c_str(), kept);
  EXPECT_EQ(get_preference_flags(), PREF_ASK_BEFORE_AUTOSAVE_PREFS | PREF_NO_LOGGING | PREF_PBN_LOGGING);
  EXPECT_EQ(get_preference_flags2() & PREF2_SHOW_PROGRESS_BAR, PREF2_SHOW_PROGRESS_BAR);
  EXPECT_FALSE(is_logging_enabled());
  c.check(117, false);
  general_apply(c, text.c_str(), kept);
  EXPECT_TRUE(is_logging_enabled());
  // The log was switched on by the last Apply and is global, so it is closed before the next test.
  disable_game_log();
}

// The installation file is found relative to the current folder, which is why the test moves into
// a temporary one. With the box unchanged the file must stay identical. A change puts the new line
// at the top and keeps the existing text below it.
TEST_F(Preferences, UserFolderLineRewrittenOnlyOnAChange) {
  temp_dir dir;
  current_folder here{dir.path()};
  dir.write("CONFIG/V-INIT.CFB", "language = EN\n");
  set_store_in_userdir(0);
  control_states c;
  std::string text;
  const int kept = general_setup(c, text);
  general_apply(c, text.c_str(), kept);
  EXPECT_EQ(dir.read_text("CONFIG/V-INIT.CFB"), "language = EN\n");

  c.check(GEN_USERDIR, true);
  general_apply(c, text.c_str(), kept);
  EXPECT_EQ(dir.read_text("CONFIG/V-INIT.CFB"), "directory.store_in_userdir = 1\nlanguage = EN\n");
  EXPECT_EQ(get_store_in_userdir(), 1);
}

TEST_F(Preferences, UnwritableInstallationFileIsReportedAndKept) {
  temp_dir dir;
  current_folder here{dir.path()};
  dir.write("CONFIG/V-INIT.CFB", "language = EN\n");
  // A directory under the temporary name prevents a file from being written there, so the rewrite
  // fails before the real file is replaced.
  std::filesystem::create_directories(dir.file("CONFIG/V-INIT.CFB.new"));  // the rewrite cannot succeed
  set_store_in_userdir(0);
  control_states c;
  c.check(GEN_USERDIR, true);
  sink.clear();
  // The delay text "0" equals the kept 0, so the folder box is the change under test. After the
  // failed write the setting in memory must stay 0 too, so that it agrees with the file.
  general_apply(c, "0", 0);
  EXPECT_EQ(dir.read_text("CONFIG/V-INIT.CFB"), "language = EN\n");
  EXPECT_EQ(get_store_in_userdir(), 0);
  ASSERT_FALSE(sink.calls.empty());
  EXPECT_EQ(sink.calls.back().rfind("message_box 4 ", 0), 0u) << sink.calls.back();
  EXPECT_NE(sink.calls.back().find("CONFIG/V-INIT.CFB"), std::string::npos) << sink.calls.back();
}

// ---- screen -----------------------------------------------------------------------

TEST_F(Preferences, FullScreenShowsTheScreenSizeDisabled) {
  // A height of 0 marks full screen. The edits then show the real screen, 1280x1024, and the
  // opening width of 800 is not displayed. The third value is the position, and 1 checks button
  // 121.
  const screen_values opening{800, 0, 1};
  control_states c;
  std::string w, h;
  screen_setup(opening, 1280, 1024, c, w, h);
  EXPECT_TRUE(c.checked(SCR_FULL));
  EXPECT_EQ(w + "x" + h, "1280x1024");
  EXPECT_FALSE(c.enabled(SCR_WIDTH) || c.enabled(SCR_HEIGHT));
  EXPECT_TRUE(c.checked(121));
  EXPECT_FALSE(c.enabled(122));

  c.check(SCR_FULL, false);
  screen_after_click(c);
  EXPECT_TRUE(c.enabled(SCR_WIDTH) && c.enabled(SCR_HEIGHT));

  // Each Apply compares with the values read at set-up, so each asks.
  for (int round = 0; round < 2; ++round) {
    sink.clear();
    // Answer 7 makes screen_apply return false and 6 makes it return true. The answer decides only
    // the result: the new size is already stored even after a 7.
    sink.message_box_answer = 7;
    EXPECT_FALSE(screen_apply(c, w.c_str(), h.c_str(), opening));
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].rfind("message_box 2 ", 0), 0u);
    EXPECT_EQ(screen_current(), (screen_values{1280, 1024, 1}));
  }
  sink.message_box_answer = 6;
  EXPECT_TRUE(screen_apply(c, w.c_str(), h.c_str(), opening));
}

TEST_F(Preferences, ScreenUnchangedAsksNothingAndAPositionAloneAsks) {
  const screen_values opening{1024, 768, 0};
  control_states c;
  std::string w, h;
  screen_setup(opening, 1280, 1024, c, w, h);
  EXPECT_FALSE(c.checked(SCR_FULL));
  EXPECT_EQ(w + "x" + h, "1024x768");
  sink.clear();
  EXPECT_FALSE(screen_apply(c, w.c_str(), h.c_str(), opening));
  EXPECT_TRUE(sink.calls.empty());

  c.pick(123, {120, 121, 123});
  sink.message_box_answer = 7;
  // The height text "x" holds no number and is stored as 0. Height and position now both differ
  // from the opening values, yet the user is asked once.
  screen_apply(c, w.c_str(), "x", opening);
  EXPECT_EQ(screen_current(), (screen_values{1024, 0, 3}));
  EXPECT_EQ(sink.calls.size(), 1u);
}

// ---- editor programs -------------------------------------------------------------

TEST_F(Preferences, EditorSettingsShowAndStore) {
  // One-letter settings belong to the buttons and leave the edit empty; anything else is a program
  // path, shown in the edit with no button checked. Each row must come back from apply exactly as
  // it went in.
  const struct {
    const char* txt;
    const char* doc;
    std::vector<int> checked;
    const char* txt_edit;
    const char* doc_edit;
  } rows[] = {
      {"C:\\tools\\ed.exe", "W", {ED_DOC_W}, "C:\\tools\\ed.exe", ""},
      {"N", "Writer.exe", {ED_TXT_N}, "", "Writer.exe"},
      {"D", "D", {ED_TXT_D, ED_DOC_D}, "", ""},
  };
  for (const auto& r : rows) {
    set_editor_txt(r.txt);
    set_editor_doc(r.doc);
    control_states c;
    std::string txt, doc;
    editors_setup(get_editor_txt(), get_editor_doc(), c, txt, doc);
    for (int id : {ED_TXT_N, ED_TXT_D, ED_DOC_W, ED_DOC_D})
      EXPECT_EQ(c.checked(id), std::find(r.checked.begin(), r.checked.end(), id) != r.checked.end()) << r.txt << id;
    EXPECT_EQ(txt, r.txt_edit);
    EXPECT_EQ(doc, r.doc_edit);
    // Overwriting both settings proves that apply writes them back, rather than the old values
    // having simply stayed.
    set_editor_txt("other");
    set_editor_doc("other");
    editors_apply(c, txt.c_str(), doc.c_str());
    EXPECT_STREQ(get_editor_txt(), r.txt);
    EXPECT_STREQ(get_editor_doc(), r.doc);
  }
}

// With no button checked and no path typed, the two settings fall back to different letters: "N"
// for text and "D" for documents.
TEST_F(Preferences, EmptyEditorEditsFallBackToTheDefaults) {
  editors_apply(control_states{}, "", "");
  EXPECT_STREQ(get_editor_txt(), "N");
  EXPECT_STREQ(get_editor_doc(), "D");
}

TEST_F(Preferences, ChosenProgramAndATooLongPath) {
  control_states c;
  std::string txt, doc;
  editors_setup("N", "W", c, txt, doc);
  // A successful choice unchecks the buttons of its own group, since a checked button would
  // otherwise override the chosen path at apply.
  EXPECT_TRUE(editors_choose(ED_TXT_CHOOSE, "C:\\ed.exe", c, txt));
  EXPECT_FALSE(c.checked(ED_TXT_N));
  EXPECT_TRUE(c.checked(ED_DOC_W)) << "the other group keeps its button";

  // The drive prefix adds three characters to EDITOR_SETTING_CHARS, so the path is over the limit.
  // The choice is refused as a whole: the button stays checked and the edit stays empty.
  const std::string long_path = "C:\\" + std::string(EDITOR_SETTING_CHARS, 'a');
  EXPECT_FALSE(editors_choose(ED_DOC_CHOOSE, long_path.c_str(), c, doc));
  EXPECT_TRUE(c.checked(ED_DOC_W));
  EXPECT_EQ(doc, "");

  // A button checked after the choice wins.
  c.pick(ED_TXT_D, {ED_TXT_N, ED_TXT_D});
  editors_apply(c, txt.c_str(), doc.c_str());
  EXPECT_STREQ(get_editor_txt(), "D");
}

}  // namespace
