// The preferences sheet's logic: the start-page request, the caption, and
// each page's set-up and apply against the real engine state.
#include <cstdint>
#include <string>
#include <vector>

#include "core/bridge.h"
#include "core/config.h"
#include "dialogs/preferences_logic.h"
#include "graphics/graphics_settings.h"
#include "shell/play_access.h"
#include "tests/support/engine_fixture.h"

namespace {

// A play window that records the repaints the pages ask for.
struct repaint_recorder : play_window_api, play_table_api, play_boxes_api, play_control_line_api {
  struct hand : play_hand_api {
    std::string* log;
    int slot;
    void ArrangeSuits(bool redraw) override { *log += "arrange" + std::to_string(slot) + (redraw ? "+ " : "- "); }
    void SetCardSelected(int, int) override {}
  };
  std::string log;
  hand hands[4];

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

std::string g_card_log;

class Preferences : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_card_log.clear();
    set_pref_card_hooks({[] { g_card_log += "load-sets "; }, [] { g_card_log += "backs "; }});
  }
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
  c.check(109, true);
  set_preference_flags(0x300);
  bdisplay_apply(c, 0);
  EXPECT_EQ(get_preference_flags() & 0x300, 0u);
}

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
    set_bidbox_size('S');
    bdisplay_apply(c, 0);
    EXPECT_EQ(get_bidbox_size(), r.stored) << r.letter;
  }
}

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
    repaint_recorder window;
    int pending = HD_NONE;
    for (int id : r.clicks) pending = hdisplay_after_click(pending, id);
    hdisplay_apply(control_states{}, pending, 50);
    EXPECT_EQ(window.log, r.repaint) << r.clicks.size();
  }
}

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
  const struct {
    const char* scheme;
    int checked;  // 0: none
  } rows[] = {{"colorb1", 181}, {"colorb2", 182}, {"colord1", 184}, {"coloru2", 187}, {"mine", 0},
              {"COLORB2", 0},   {"", 0}};
  for (const auto& r : rows) {
    control_states c;
    color_setup(r.scheme, 0, 'A', c);
    for (int id : COLOR_SCHEME_BUTTONS) EXPECT_EQ(c.checked(id), id == r.checked) << r.scheme << " " << id;
  }
}

TEST_F(Preferences, ColourOkUnchangedReloadsTheSchemeButNotTheCardSets) {
  repaint_recorder window;
  control_states c;
  const char kept = color_setup("colorb2", 0, 'B', c);
  sink.clear();
  EXPECT_EQ(color_apply(c, kept), 'B');
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"color colorb2"}));
  EXPECT_EQ(g_card_log, "backs ");
  EXPECT_EQ(window.log, "invalidate+ ");
}

TEST_F(Preferences, ColourWithAnOwnSchemeLoadsNothing) {
  control_states c;
  color_setup("mine", 0, 'A', c);
  sink.clear();
  color_apply(c, 'A');
  EXPECT_TRUE(sink.calls.empty());
}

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
  kept = color_apply(c, kept);
  EXPECT_EQ(kept, 'B');
  EXPECT_EQ(get_cards_pref(), 'B');
  EXPECT_EQ(g_card_log, "load-sets backs ");
  EXPECT_EQ(window.log, "ns-layout invalidate+ ");

  g_card_log.clear();
  color_apply(c, kept);  // a second Apply
  EXPECT_EQ(g_card_log, "backs ");
}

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

}  // namespace
