// The explanation window's rules: texts that count, the pending and the
// combined explanation, the geometry by explanation position, when the
// buttons go with the play, and the button requests.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "shell/remark_rules.h"

namespace {

// Checks the explanation window's decisions as plain functions, with no window created: each gets
// its inputs as arguments or in a struct, and the result is compared with fixed values. The text
// cases run from the test for blank text through appending, which advances a length held by the
// caller, to combining, which returns either the buffer or the text it was given. The layout cases
// share a fixture that fills the environment anew for each test, so a test may change its fields
// freely. The request test works on one button state throughout, so the order of its calls
// matters.
TEST(RemarkText, BlankTextsUpToTwoCountAsNone) {
  EXPECT_FALSE(remark_text_present(nullptr));
  EXPECT_FALSE(remark_text_present(""));
  EXPECT_FALSE(remark_text_present(" "));
  EXPECT_FALSE(remark_text_present("  "));
  EXPECT_TRUE(remark_text_present("   "));
  EXPECT_TRUE(remark_text_present("x"));
}

TEST(RemarkText, PendingPiecesThatDoNotFitAreDroppedWhole) {
  char buffer[EXPL_PENDING_SIZE];
  struct row {
    int pending;
    int first, first_kept;    // a piece and whether it is stored
    int second, second_kept;  // then another
  };
  // The limit is 3998 characters. 3990 + 8 reaches it exactly, so one more is refused; 3990 + 9
  // would pass it, so that piece is dropped, and since the length is still 3990 the next 8 fit; a
  // single piece of 3998 fits an empty buffer.
  for (const row& r : {row{3990, 8, 1, 1, 0}, row{3990, 9, 0, 8, 1}, row{0, 3998, 1, 1, 0}}) {
    int length = 0;
    // The buffer is not initialised, so with nothing pending the first piece must be written from
    // offset 0 and terminated by the append itself.
    if (r.pending) {
      ASSERT_TRUE(append_expl_piece(buffer, &length, std::string(r.pending, 'p').c_str()));
    }
    EXPECT_EQ(append_expl_piece(buffer, &length, std::string(r.first, 'a').c_str()), r.first_kept != 0);
    EXPECT_EQ(append_expl_piece(buffer, &length, std::string(r.second, 'b').c_str()), r.second_kept != 0);
    // The kept flags act as factors of 0 or 1, so a refused piece must add nothing to the length,
    // not even a part.
    EXPECT_EQ(length, r.pending + r.first * r.first_kept + r.second * r.second_kept);
    EXPECT_EQ(std::strlen(buffer), static_cast<size_t>(length));
    EXPECT_LE(length, 3998);
  }
}

TEST(RemarkText, CombinedTextOnlyWhenItFits) {
  static char combined[EXPL_COMBINED_SIZE];
  const std::string pending(3000, 'p');
  // With the four newlines between, 3000 + 4 + 4979 = 7983 characters still fit; one more, 7984,
  // does not.
  const std::string fits(4979, 't'), too_long(4980, 't');
  const char* shown = combine_remark_text(combined, pending.c_str(), 3000, fits.c_str());
  EXPECT_EQ(shown, combined);
  EXPECT_EQ(std::string(shown), pending + "\n\n\n\n" + fits);
  // This compares addresses: when the two do not fit, the caller gets its own text back and the
  // pending part is not shown, so the result must not be taken to be the buffer.
  EXPECT_EQ(combine_remark_text(combined, pending.c_str(), 3000, too_long.c_str()), too_long.c_str());
  // A null text counts as empty, and the pending part still gets its four newlines.
  EXPECT_STREQ(combine_remark_text(combined, "ab", 2, nullptr), "ab\n\n\n\n");
}

class RemarkLayout : public ::testing::Test {
 protected:
  RemarkLayout() {
    env.screen_mode = 3;
    env.char_height = 16;
    env.control_line_height = 30;
    // The table's numbers are edges, not sizes: 635 - 331 = 304 wide and 454 - 177 = 277 high. In
    // the play rectangle the last two are added to the first two, as the width check of the small
    // screen shows.
    const int play[4] = {6, 48, 974, 736}, table[4] = {331, 177, 635, 454};
    std::memcpy(env.play_rect, play, sizeof play);
    std::memcpy(env.table_rect, table, sizeof table);
    env.column_width = 300;
    env.cx_frame = env.cy_frame = 4;
    env.cy_caption = env.cy_menu = 19;
    env.family = 5;
  }
  remark_layout_env env;
};

TEST_F(RemarkLayout, GeometryByPositionAndForm) {
  struct row {
    int mode, position;
    bool large, text;
    remark_geometry g;
  };
  // In mode 1 the window stands beside the table, at x 668 for position 1 and 43 for position 3
  // with the same y and size, and its height follows the form and the text. Modes 2 and 3 give a
  // column 300 wide and 720 high, whatever the two flags say.
  for (const row& r : {row{1, 1, true, true, {668, 72, 282, 456}}, row{1, 1, false, true, {668, 243, 282, 287}},
                       row{1, 1, false, false, {668, 332, 282, 62}}, row{1, 3, false, true, {43, 243, 282, 287}},
                       row{3, 1, false, true, {978, 44, 300, 720}}, row{2, 3, true, false, {1, 44, 300, 720}}}) {
    env.expl_position = r.mode;
    const remark_geometry g = remark_geometry_for(env, r.position, r.large, r.text);
    EXPECT_EQ(g.x, r.g.x) << r.mode << r.position << r.large << r.text;
    EXPECT_EQ(g.y, r.g.y) << r.mode << r.position << r.large << r.text;
    EXPECT_EQ(g.w, r.g.w) << r.mode << r.position << r.large << r.text;
    EXPECT_EQ(g.h, r.g.h) << r.mode << r.position << r.large << r.text;
  }
}

TEST_F(RemarkLayout, SmallScreensAndEdges) {
  env.screen_mode = 0;
  env.family = 3;  // no half line more outside the NT family
  const remark_geometry g = remark_geometry_for(env, 1, false, false);
  // Play left 6, table right 635 and frame 4 make 645; less 10 twice, the window starts at 625.
  // Its right end is 974 + 6 + 6 = 986, so it is 361 wide.
  EXPECT_EQ(g.x, 6 + 635 + 4 - 10 - 10);
  EXPECT_EQ(g.w, 974 + 6 + 6 - g.x);
  // One text line, the control line and 8 make 54. Family 5 adds half a line of 8, which gives the
  // 62 of the row without text above.
  EXPECT_EQ(g.h, 16 + 30 + 8);
  env.table_rect[0] = 100;  // West with no room: never left of 10
  env.play_rect[1] = -400;  // nor above 5
  const remark_geometry west = remark_geometry_for(env, 3, true, true);
  EXPECT_EQ(west.x, 10);
  EXPECT_EQ(west.y, 5);
}

TEST_F(RemarkLayout, ComputedOnlyWhenSomethingChanged) {
  EXPECT_TRUE(remark_layout_changes(env, true, false, 1, 1, true, false));
  EXPECT_TRUE(remark_layout_changes(env, false, true, 1, 1, true, false));
  // With neither of the first two flags set and the position unchanged, the last two flags decide:
  // unequal values keep the layout, equal ones, both true or both false, call for a new one.
  EXPECT_FALSE(remark_layout_changes(env, false, false, 1, 1, true, false));
  EXPECT_FALSE(remark_layout_changes(env, false, false, 1, 1, false, true));
  EXPECT_TRUE(remark_layout_changes(env, false, false, 3, 1, true, false));
  EXPECT_TRUE(remark_layout_changes(env, false, false, 1, 1, true, true));
  EXPECT_TRUE(remark_layout_changes(env, false, false, 1, 1, false, false));
  // In mode 2 even a change of position from 1 to 3 together with equal flags is ignored.
  env.expl_position = 2;  // a column stays where it was put
  EXPECT_FALSE(remark_layout_changes(env, false, false, 3, 1, true, true));
}

TEST(RemarkButtons, StayWhileThePlayIsAtTheMoveIndex) {
  // The results agree with counting four cards to a trick: 4 * 1 + 2 = 6 is the move index itself,
  // 4 * 1 + 3 = 7 lies beyond it and the buttons go, 4 * 0 + 3 = 3 lies before it and they stay.
  // At index -1 even the first card is beyond.
  EXPECT_TRUE(remark_buttons_stay(6, 6, 1, 2));
  EXPECT_FALSE(remark_buttons_stay(6, 6, 1, 3));
  EXPECT_TRUE(remark_buttons_stay(6, 6, 0, 3));
  EXPECT_FALSE(remark_buttons_stay(6, 4, 1, 2));  // not in play
  EXPECT_FALSE(remark_buttons_stay(-1, 6, 0, 0));
}

TEST(RemarkButtons, Requests) {
  remark_buttons b;
  b.repeat_shown = true;
  b.repeat_label = REPEAT_LABEL_OPEN;
  b.open_target = true;
  // Withdrawing Repeat has no effect while the button is labelled Open, so the caller is told that
  // nothing changed.
  EXPECT_FALSE(plan_control_remark(&b, CM_REMARK_REPEAT, false, false).changed);  // Open stays
  EXPECT_TRUE(b.repeat_shown);
  // Asking for Repeat takes the button over from Open and drops the open target; only after this
  // does the same withdrawal as before hide the button.
  remark_control_effect e = plan_control_remark(&b, CM_REMARK_REPEAT, true, false);
  EXPECT_EQ(b.repeat_label, REPEAT_LABEL_REPEAT);
  EXPECT_FALSE(b.open_target);
  EXPECT_TRUE(e.relayout);
  EXPECT_EQ(e.play_line, 0);
  plan_control_remark(&b, CM_REMARK_REPEAT, false, false);
  EXPECT_FALSE(b.repeat_shown);

  // Command 0 with the last flag set shows Continue and reuses the Repeat button under the label
  // Stop; Back stays hidden.
  e = plan_control_remark(&b, 0, false, true);  // stop mode
  EXPECT_TRUE(b.continue_shown);
  EXPECT_FALSE(b.back_shown);
  EXPECT_TRUE(b.repeat_shown);
  EXPECT_EQ(b.repeat_label, REPEAT_LABEL_STOP);
  EXPECT_EQ(e.play_line, -1);
  plan_control_remark(&b, 0, false, false);
  EXPECT_FALSE(b.continue_shown);

  EXPECT_EQ(plan_control_remark(&b, CM_REMARK_CONTINUE, true, false).play_line, -1);
  EXPECT_TRUE(b.continue_shown);
  // Withdrawing Continue moves the play line to 1 but asks for no new layout, unlike the take-over
  // of the Repeat button above.
  e = plan_control_remark(&b, CM_REMARK_CONTINUE, false, false);
  EXPECT_EQ(e.play_line, 1);
  EXPECT_FALSE(e.relayout);
  EXPECT_FALSE(b.continue_shown);
}

}  // namespace
