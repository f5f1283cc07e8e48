// The control line's window: rebuilds per game state, hiding and showing
// buttons (also while a rebuild runs), the kept next-deal button, hot keys
// and the nine slots.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gamestate.h"
#include "core/monitor.h"
#include "shell/control_line.h"
#include "shell/screen_metrics.h"
#include "tests/support/engine_fixture.h"

namespace {

// A game without a lesson; a test can make the line's own build ask for the
// whole line to be hidden and shown, as a lesson preparing a quiz does.
struct fake_queries : control_line_queries {
  // SetUp fills this in before it hands the queries to the line, because have_play_quiz calls back
  // through it.
  TPCLine* line = nullptr;
  bool hide_then_show = false;
  int hide_with = 0;  // a tag that hides the whole line during the build
  int trick = -1, pos = 0;
  int ui_language() const override { return 0; }
  int gstat_detail() const override { return 0; }
  bool auto_play() const override { return false; }
  bool can_skip_bidding() const override { return false; }
  int declarer() const override { return 2; }
  bool all_hands_complete() const override { return true; }
  int trick_nr() const override { return trick; }
  int trick_pos() const override { return pos; }
  int eval_button() const override { return 0; }
  int review_mode() const override { return 0; }
  std::string text(int id) const override {
    // The ampersand marks the letter that PressHotKey looks for in a caption.
    switch (id) {
      case 295: return "&Next deal";
      case 35: return "Trick &review";
      case 36: return "&Help";
      default: return "text " + std::to_string(id);
    }
  }
  int step_kind() const override { return 0; }
  int next_step_kind() const override { return 0; }
  bool is_bquiz_first_play_item() const override { return false; }
  bool have_any_play_items() const override { return false; }
  int cards_item_hand_count() const override { return 4; }
  // The line asks this in the middle of a build for state 4, which lets a test send hide and show
  // requests while the build is still running. Being const doesn't stand in the way, as only the
  // pointer is const and not the line behind it.
  bool have_play_quiz(const char*) const override {
    if (hide_then_show) {
      line->DeActivate(0, 8);
      line->ReActivate(0, 0);
    }
    if (hide_with) line->DeActivate(0, hide_with);
    return false;
  }
  bool have_step_by_step_quizzes() const override { return false; }
  bool step_by_step_play() const override { return false; }
  bool have_train_play_general_hint(bool* on) const override {
    *on = false;
    return false;
  }
  bool have_train_autoclaim() const override { return false; }
};

class ControlLineWindow : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Several tests count trace lines in the monitor text, so the debug channel has to be on
    // before anything is built.
    set_monitor_entry(CH_DEBUG, 1, true, false, false);
    g_screen.char_width = 7;
    g_layout.control_line_height = 30;
    g_layout.button_top = 3;
    g_layout.button_height = 22;
    holder = new TWindow(nullptr, "holder");
    holder->Attr.Style = WS_OVERLAPPEDWINDOW;
    holder->Attr.X = holder->Attr.Y = 0;
    holder->Attr.W = 1000, holder->Attr.H = 300;
    ASSERT_TRUE(holder->Create());
    line = new TPCLine(holder, 30, 70, false, 0);
    ASSERT_TRUE(line->Create());
    queries.line = line;
    line->SetQueries(&queries);
  }
  void TearDown() override {
    // The line was created with holder as its parent and is not deleted separately here. This runs
    // before the fixture's members are destroyed, so queries is still alive while the windows go.
    delete holder;
    reset_screen_metrics_for_test();
    EngineTest::TearDown();
  }

  // Without force, a second call in the same state leaves the buttons alone except at the deal's
  // end, state 8. Tests that need a real rebuild change the state or pass 1.
  void build(int gstat, int force = 0) {
    set_gstat(gstat);
    line->MakeControlLine("T", force);
  }
  // The commands come in slot order, so comparing with a list checks the order of the buttons as
  // well as which are visible.
  std::vector<int> shown() const {
    std::vector<int> v;
    for (int i = 0; i <= line->GetLastIndex(); ++i) {
      const control_slot& s = line->GetSlot(i);
      // The style bit is read instead of calling IsWindowVisible, which also asks the parents:
      // holder is created without WS_VISIBLE, so that call could say no for every button.
      if (s.button && (GetWindowLongA(s.button->GetHandle(), GWL_STYLE) & WS_VISIBLE)) v.push_back(s.command);
    }
    return v;
  }

  TWindow* holder = nullptr;
  TPCLine* line = nullptr;
  fake_queries queries;
};

TEST_F(ControlLineWindow, ASecondBuildInTheSameStateOnlyTraces) {
  build(1);
  EXPECT_EQ(shown(), (std::vector<int>{1401, 287}));
  sink.monitor_text.clear();
  line->MakeControlLine("again", 0);
  EXPECT_EQ(sink.monitor_count("-- same gstat\n"), 1);
  // The closing trace is written only by a build that ran to its end, so counting it counts real
  // rebuilds.
  EXPECT_EQ(sink.monitor_count("<-- MakeControlLine\n"), 0);
  line->MakeControlLine("forced", 1);
  EXPECT_EQ(sink.monitor_count("<-- MakeControlLine\n"), 1);
  // The deal's end is rebuilt every time.
  build(8);
  line->MakeControlLine("again", 0);
  EXPECT_EQ(sink.monitor_count("-- same gstat\n"), 1);
  // The three are the forced build, build(8) and the repeat in state 8; the very first build was
  // cleared from the text.
  EXPECT_EQ(sink.monitor_count("<-- MakeControlLine\n"), 3);
}

TEST_F(ControlLineWindow, SuppressNextSkipsOneBuild) {
  build(1);
  line->suppress_next = true;
  build(3);
  // The state is already 3 but the buttons are still those of state 1.
  EXPECT_EQ(shown(), (std::vector<int>{1401, 287}));
  EXPECT_FALSE(line->suppress_next);
  line->MakeControlLine("T", 0);
  // This call is not forced and the state has not changed since the skipped one, yet it rebuilds.
  // A suppressed build must therefore not count as done for its state.
  EXPECT_EQ(shown(), (std::vector<int>{503, 287}));
}

TEST_F(ControlLineWindow, OnlyTheLastWholeLineRequestDuringABuildIsCarriedOut) {
  queries.hide_then_show = true;
  sink.monitor_text.clear();
  build(4);
  // The hide and the show are each put off, which gives two traces. After the build only the show
  // counts; if the hide were kept instead, the list below would be empty.
  EXPECT_EQ(sink.monitor_count("-- delayed\n"), 2);
  EXPECT_EQ(shown(), (std::vector<int>{281, 1401, 1111, 1103, 287}));
}

// The explanation window (9) or the lesson (8) hides the line while it is
// rebuilt: the line comes back when the same hider shows it, not another.
TEST_F(ControlLineWindow, ALineHiddenDuringABuildComesBackForItsOwnHider) {
  for (int tag : {8, 9}) {
    queries.hide_with = tag;
    // The build is forced because the second round finds state 4 already built and would otherwise
    // only trace, without asking for the hide.
    build(4, 1);
    queries.hide_with = 0;
    EXPECT_EQ(shown(), (std::vector<int>{})) << tag;
    // Tag 1 is not the one that hid the line, so this request must change nothing.
    line->ReActivate(0, 1);
    EXPECT_EQ(shown(), (std::vector<int>{})) << tag;
    line->ReActivate(0, tag);
    EXPECT_EQ(shown(), (std::vector<int>{281, 1401, 1111, 1103, 287})) << tag;
  }
}

TEST_F(ControlLineWindow, HiddenQuizButtonsComeBackButTheSolutionWaits) {
  build(3);
  EXPECT_EQ(shown(), (std::vector<int>{503, 287}));
  line->ReActivate(0, 1);
  // No lesson can show a solution yet.
  EXPECT_EQ(shown(), (std::vector<int>{501, 503, 287}));
  // A single button hidden under tag 9 stays hidden when tag 1 shows the whole line; only a
  // request with tag 9 brings it back.
  line->DeActivate(501, 9);
  line->ReActivate(0, 1);
  EXPECT_EQ(shown(), (std::vector<int>{503, 287}));
  line->ReActivate(501, 9);
  EXPECT_EQ(shown(), (std::vector<int>{501, 503, 287}));
}

TEST_F(ControlLineWindow, TheKeptNextDealButtonSurvivesHidingUntilANewDeal) {
  build(1);
  line->SetKeepNextButton(true);
  line->DeActivate(0, 8);
  // Hiding the whole line spares button 1401 while the keep flag is set; 287 goes.
  EXPECT_EQ(shown(), (std::vector<int>{1401}));
  // Building state 2 drops the flag, so the same hide now takes 1401 away too.
  build(2);
  line->DeActivate(0, 8);
  EXPECT_EQ(shown(), (std::vector<int>{}));
  line->ReActivate(0, 8);
  EXPECT_EQ(shown(), (std::vector<int>{280, 1401, 287}));
}

TEST_F(ControlLineWindow, HotKeysPressTheFirstMarkedCaptionEvenWhenHidden) {
  queries.trick = 0;
  queries.pos = 1;
  build(8);
  // The slot is checked first, so that the hide below is known to hit a button that exists.
  ASSERT_EQ(line->GetSlot(2).command, 1307);
  line->DeActivate(1307, 1);
  // 0 means a button was found for the key and 1 that none was. One key is given in lower case and
  // one in upper case, and both must be found.
  EXPECT_EQ(line->PressHotKey('p'), 0);
  EXPECT_EQ(line->PressHotKey('R'), 0);
  EXPECT_EQ(line->PressHotKey('z'), 1);
}

TEST_F(ControlLineWindow, ATenthButtonIsRefused) {
  // Nothing has been built yet, so the ten calls meet an empty line and the first nine take slots
  // 0 to 8.
  for (int i = 0; i < 10; ++i) line->AddButton(1000 + i, "b");
  EXPECT_EQ(line->GetLastIndex(), 8);
  EXPECT_EQ(line->GetSlot(8).control_id, 808);
  // The last slot still holds the ninth command, 1000 + 8 = 1008: the refused tenth, 1009, must
  // not overwrite it.
  EXPECT_EQ(line->GetSlot(8).command, 1008);
}

}  // namespace
