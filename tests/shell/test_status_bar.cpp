// The status bar's pane widths, the progress indicator and the texts of
// the form pane, over a recording view.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/scoring.h"
#include "core/types.h"
#include "knowledge/conventions.h"
#include "shell/status_bar.h"
#include "tests/support/engine_fixture.h"

namespace {

// Records what the status bar is told to show, so that the tests can check both the text and how
// often it is repainted. Indicator texts are checked for their padding, then stored without
// trailing blanks, one entry for each repaint, while a pane keeps only its last text. The width
// tests need no bar and call the layout functions directly. The other tests go through the
// fixture, which resets the remembered progress before it sets the view, because whether a repaint
// happens depends on what was shown before.
struct fake_bar : status_bar_view {
  bool indicator = true;
  int shown = 0;
  std::vector<std::string> texts;  // indicator texts, right-trimmed
  std::string panes[2];
  bool has_indicator() override { return indicator; }
  void show_indicator() override { ++shown; }
  void set_indicator_text(const char* text) override {
    const std::string t = text;
    // Progress is padded to its full length; the quiz mark is not.
    EXPECT_TRUE(t.size() == PROGRESS_TEXT_LENGTH || t == "  Quiz" || t == std::string(13, ' ')) << '"' << t << '"';
    // For a text of blanks only the search finds nothing and returns npos; npos + 1 wraps to 0, so
    // an erased indicator is recorded as an empty string.
    texts.push_back(t.substr(0, t.find_last_not_of(' ') + 1));
  }
  // The form pane goes to index 0 and any other id to index 1, which the tests read as the sound
  // pane.
  void set_pane_text(int id, const char* text) override { panes[id == STATUS_FORM_PANE ? 0 : 1] = text; }
};

class StatusBar : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    reset_status_bar_for_test();
    set_status_bar_view(&bar);
  }
  void TearDown() override {
    reset_status_bar_for_test();
    EngineTest::TearDown();
  }
  fake_bar bar;
};

TEST(StatusBarWidths, TheWideFrameStartsAbove1270) {
  // At 1270 the narrow widths still hold; one pixel more gives all panes the wide ones.
  EXPECT_EQ(status_pane_widths(1270).form, 15);
  EXPECT_EQ(status_pane_widths(1270).sound, 5);
  EXPECT_EQ(status_pane_widths(1271).first, 6);
  EXPECT_EQ(status_pane_widths(1271).form, 18);
  EXPECT_EQ(status_pane_widths(1271).sound, 6);
}

// Characters 7 pixels wide, panes of 6, 18 and 6 characters with 8 pixels
// of frame each, on a bar 1280 pixels wide.
TEST(StatusBarWidths, PanesHoldTheIndicatorAndTheirTextsWhole) {
  struct row {
    int indicator_right, form_text, sound_text, max_right;
    status_pane_edges edges;
  };
  const status_widths w{6, 18, 6};
  // Each pane takes the larger of its characters and its text, plus the frame. The first is 6 * 7
  // + 8 = 50, or 101 + 8 = 109 with the indicator; the form pane adds 18 * 7 + 8 = 134 or 430 + 8
  // = 438, so 109 + 438 = 547; the sound pane adds 50 or 90 + 8 = 98, so 645. On a full bar the
  // form pane gives way: 1280 - 98 = 1182.
  for (const row& r : {
           row{0, 0, 0, 1280, {50, 184, 234}},             // empty texts: the panes' characters
           row{101, 0, 0, 1280, {109, 243, 293}},          // the indicator is wider than six characters
           row{101, 430, 0, 1280, {109, 547, 597}},        // a long form text
           row{101, 430, 90, 1280, {109, 547, 645}},       // and a long sound word
           row{101, 2000, 90, 1280, {109, 1182, 1280}},    // no further than the bar
           row{101, 2000, 2000, 300, {109, 243, 300}},     // a narrow bar: the form pane keeps its characters
       }) {
    const status_pane_edges e = status_pane_layout(w, 7, 8, r.indicator_right, r.form_text, r.sound_text, r.max_right);
    EXPECT_EQ(std::vector<int>({e.first, e.form, e.sound}),
              std::vector<int>({r.edges.first, r.edges.form, r.edges.sound}))
        << r.indicator_right << " " << r.form_text << " " << r.sound_text << " " << r.max_right;
  }
}

TEST_F(StatusBar, ProgressRepaintsOnlyWhenItsStarCountChanges) {
  // Clearing with true shows the indicator and paints a first star at once.
  clear_progress_display(true);
  EXPECT_EQ(bar.shown, 1);
  EXPECT_EQ(bar.texts, std::vector<std::string>{"*"});
  bar.texts.clear();
  struct row {
    int percent, done, total;
    // The rows depend on their order, as each is compared with the count left by the one before.
    // The numbers agree with (percent + 3) / 5: 0 and 1 give 0, 2 gives 1, 97 and 100 both give
    // 20. Values outside 0 to 100 are ignored. With a total the text is a fraction, but the star
    // count still decides: 30 and 31 both give 6, so 4 / 10 appears only at 40.
    const char* shown;  // null: nothing new
  } rows[] = {{0, 1, 0, nullptr},  {1, 1, 0, nullptr},       {2, 1, 0, "*"},      {97, 1, 0, "********************"},
              {100, 1, 0, nullptr}, {101, 1, 0, nullptr},    {-1, 1, 0, nullptr}, {30, 3, 10, " 3 / 10"},
              {31, 4, 10, nullptr},  {40, 4, 10, " 4 / 10"}};
  for (const row& r : rows) {
    bar.texts.clear();
    show_progress(r.percent, r.done, r.total);
    EXPECT_EQ(bar.texts, r.shown ? std::vector<std::string>{r.shown} : std::vector<std::string>{}) << r.percent;
  }
  bar.texts.clear();
  clear_progress_display(false);
  // Clearing with false does not show the indicator a second time.
  EXPECT_EQ(bar.shown, 1);
  set_preference_flags2(get_preference_flags2() & ~PREF2_SHOW_PROGRESS_BAR);
  show_progress(50, 1, 0);
  // The two calls together leave a single blank text: with the preference off, 50 percent paints
  // no stars.
  EXPECT_EQ(bar.texts, std::vector<std::string>{""});
}

TEST_F(StatusBar, NothingHappensWithoutTheIndicatorOrTheBar) {
  bar.indicator = false;
  clear_progress_display(true);
  show_progress(50, 1, 0);
  EXPECT_EQ(bar.shown, 0);
  EXPECT_TRUE(bar.texts.empty());
  // Without a view the update must return without writing, so the panes keep their empty texts.
  set_status_bar_view(nullptr);
  update_statusbar_texts();
  EXPECT_EQ(bar.panes[0], "");
}

// Each record is read, changed in the fields under test and written back, so its other fields keep
// their values. The lead record is read again for notrump, since otherwise the suit contract's
// values would be stored there too.
void set_conventions(int suit_length, int notrump_length, int attitude, int suit_discard, int notrump_discard) {
  lead_conv lead = *get_lead_conv(0, CONTRACT_SUIT);
  lead.ln = suit_length;
  set_lead_conv(0, CONTRACT_SUIT, lead);
  lead = *get_lead_conv(0, CONTRACT_NOTRUMP);
  lead.ln = notrump_length;
  set_lead_conv(0, CONTRACT_NOTRUMP, lead);
  signal_conv signal = *get_signal_conv(0);
  signal.ma = attitude;
  signal.ds = suit_discard;
  signal.dn = notrump_discard;
  set_signal_conv(0, signal);
}

TEST_F(StatusBar, TheFormPaneShowsScoringOrConventionsByLanguage) {
  ASSERT_TRUE(interpret_config_key("screen", "train_leadconv", nullptr, nullptr, "1", nullptr));
  ASSERT_TRUE(interpret_config_key("screen", "train_signalling", nullptr, nullptr, "1", nullptr));
  set_gmode(GM_PLAY);
  // A lead length of 3 appears as 3-5 and 2 as 2-4, while 0 and 1 both appear as 4, as the next
  // case shows. Attitude 3 gives the odd=enc. text and a discard of 1 gives Lav.
  set_conventions(3, 2, 3, 1, 1);
  update_statusbar_texts();
  EXPECT_EQ(bar.panes[0], "Lead S.3-5 NT.2-4     Signal. odd=enc. + S.Lav. NT.Lav.     ");
  EXPECT_EQ(bar.texts, std::vector<std::string>{""});
  EXPECT_FALSE(bar.panes[1].empty());

  // With all signal fields at 0 the label stays and only blanks follow it.
  set_conventions(0, 1, 0, 0, 0);
  EXPECT_EQ(compose_form_pane_text(), "Lead S.4 NT.4     Signal.      ");

  set_ui_language(LANG_GERMAN);
  set_conventions(3, 0, 1, 0, 0);
  // The word depends on the language, so it is taken from the function at this point, after the
  // switch to German.
  EXPECT_EQ(compose_form_pane_text(), std::string("Aussp. F.3-5 SA.4     ") + high_low_word() + "     ");

  set_ui_language(LANG_FRENCH);
  // In French the pane names the scoring method, although the lead and signal settings made above
  // are still on.
  set_scoring_method(2, 'U');
  EXPECT_EQ(compose_form_pane_text(), "Tournoi par paires     ");

  set_ui_language(LANG_ENGLISH);
  // The conventions set for the German case still apply, so attitude 1 gives the same word, now in
  // English. MiniBridge stands in front, and no lead text appears.
  set_gmode(GM_MINI);
  ASSERT_TRUE(interpret_config_key("screen", "train_leadconv", nullptr, nullptr, "9", nullptr));
  ASSERT_TRUE(interpret_config_key("screen", "train_signalling", nullptr, nullptr, "0", nullptr));
  EXPECT_EQ(compose_form_pane_text(), std::string("MiniBridge     ") + high_low_word() + "     ");
}

}  // namespace
