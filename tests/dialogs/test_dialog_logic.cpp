// The settings dialogs' logic: buttons at set-up and the setter calls of Ok,
// applied to the real engine state.
#include <cstdint>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/gamestate.h"
#include "core/scoring.h"
#include "dialogs/dialog_logic.h"
#include "playengine/strength.h"
#include "tests/support/engine_fixture.h"

namespace {

using Dialogs = EngineTest;

TEST_F(Dialogs, ScoringShowsOnlyTheMethodInForce) {
  // The buttons are numbered from 170 by method, so teams (1) is 171. The other two are disabled,
  // and Ok can therefore only write the same method again, with source 'P' and not the 'U' used
  // here.
  ASSERT_TRUE(set_scoring_method(SCORING_TEAMS, 'U'));
  control_states c;
  scoring_setup(get_scoring_method(), c);
  EXPECT_TRUE(c.checked(171) && c.enabled(171));
  for (int id : {170, 172}) EXPECT_FALSE(c.checked(id) || c.enabled(id)) << id;

  const setter_list ok = scoring_ok(c);
  EXPECT_EQ(ok, (setter_list{{setter_kind::scoring_method, 1, 0, 'P'}}));
  apply_setters(ok);
  EXPECT_EQ(get_scoring_method(), SCORING_TEAMS);
}

TEST_F(Dialogs, ScoringWithAnUnknownMethodSetsNothing) {
  control_states c;
  scoring_setup(3, c);
  for (int id : SCORING_BUTTONS) EXPECT_FALSE(c.checked(id) || c.enabled(id)) << id;
  // No button is checked, so there is no method to write and the list stays empty.
  EXPECT_TRUE(scoring_ok(c).empty());
}

TEST_F(Dialogs, CheckActionsGateAndTieRule) {
  struct row {
    int strength;
    uint32_t before;
    int click;  // 0: none
    uint32_t after;
  };
  // The first row traced: 0x622 holds 0x400, which brings in 0x100, and 0x020, which brings in
  // 0x010, giving 0x732. In the last row 0x400 is not set, so a cleared 0x100 stays cleared.
  // Strengths 29 and 30 lie on either side of the gate.
  const row rows[] = {
      {29, 0x622, 0, 0x732},    // gate closed: 0x200 and 0x400 kept, ties applied
      {29, 0x622, 907, 0x732},  // a disabled box changes nothing
      {30, 0x002, 907, 0x502},  // wrong signal implies wrong defence
      {36, 0x122, 0, 0x132},    // weak bid implies wrong bid
      {36, 0x300, 905, 0x200},  // clearing boxes clears their bits
  };
  for (const row& r : rows) {
    reset_strength_for_test();
    parse_strength(0, std::to_string(r.strength).c_str(), 9, 'U');
    set_preference_flags2(r.before);
    ASSERT_EQ(check_actions_strength(), r.strength);
    control_states c;
    check_actions_setup(get_preference_flags2(), check_actions_strength(), c);
    const bool gate = r.strength >= CHECK_ACTIONS_MIN_STRENGTH;
    EXPECT_EQ(c.enabled(906), gate);
    EXPECT_EQ(c.enabled(907), gate);
    EXPECT_EQ(c.checked(905), (r.before & 0x100) != 0);
    // Below the gate the box looks clear even when its bit is set. Ok must therefore take the
    // gated bits from the old flags passed to it, not from the marks.
    EXPECT_EQ(c.checked(907), gate && (r.before & 0x400) != 0);
    if (r.click && c.enabled(r.click)) c.check(r.click, !c.checked(r.click));
    apply_setters(check_actions_ok(c, get_preference_flags2(), check_actions_strength()));
    EXPECT_EQ(get_preference_flags2(), r.after) << r.strength << " " << r.before;
  }
}

class Players : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Kind 0 is Human, 1 extern, 2 Computer; view 99 is automatic and 1 invisible. Kind buttons
    // step by 3 from 150 and view buttons by 4 from 170, so West's Computer is 160 and its view 1,
    // in slot 2, is 182 + 2 = 184.
    const int kinds[4] = {2, 1, 0, 2}, views[4] = {0, 99, 0, 1};
    for (int s = 0; s < 4; ++s) {
      set_seat_kind(s, kinds[s], 'I');
      set_seat_view(s, views[s]);
    }
    opening = players_current();
    players_setup(opening, c);
  }
  void pick_kind(int seat, bool computer) {
    c.pick(players_kind_button(seat, computer),
           {players_kind_button(seat, false), players_kind_button(seat, true)});
  }
  void pick_view(int seat, int slot) {
    std::vector<int> group;
    for (int i = 0; i < 4; ++i) group.push_back(players_view_button(seat, i));
    c.pick(players_view_button(seat, slot), group);
  }
  players_values opening{};
  control_states c;
};

TEST_F(Players, SetUpShowsKindsAndViews) {
  ASSERT_EQ(opening.kind[1], 1);
  for (int id : {151, 156, 160, 171, 174, 179, 184}) EXPECT_TRUE(c.checked(id)) << id;
  for (int id : {150, 153, 154, 157, 159, 170, 172, 175, 183}) EXPECT_FALSE(c.checked(id)) << id;
}

// East is extern and has neither kind button checked; that must not be read as a change.
TEST_F(Players, OkWithoutAClickWritesNothing) {
  EXPECT_TRUE(players_ok(c, opening).empty());
  EXPECT_EQ(get_seat_kind(1), 1);
}

TEST_F(Players, OkWritesOnlyChangesKindFirst) {
  pick_kind(0, false);  // North to Human
  setter_list ok = players_ok(c, opening);
  EXPECT_EQ(ok, (setter_list{{setter_kind::seat_kind, 0, 0, 'U'}}));
  apply_setters(ok);
  EXPECT_EQ(get_seat_kind(0), 0);
  EXPECT_EQ(get_seat_view(0), 99);  // the user's kind change makes the view automatic

  // A user's kind change resets the view to 99, so the view has to be written after the kind to
  // survive. The opening values are not read again, which is why the kind is listed a second time.
  pick_view(0, 2);  // and invisible
  ok = players_ok(c, opening);
  EXPECT_EQ(ok, (setter_list{{setter_kind::seat_kind, 0, 0, 'U'}, {setter_kind::seat_view, 0, 1, 0}}));
  apply_setters(ok);
  EXPECT_EQ(get_seat_view(0), 1);
}

// Unlike North's view 0, view 1 is not reset to automatic by the user's kind change.
TEST_F(Players, InvisibleViewSurvivesAKindChange) {
  pick_kind(3, false);  // West to Human
  apply_setters(players_ok(c, opening));
  EXPECT_EQ(get_seat_kind(3), 0);
  EXPECT_EQ(get_seat_view(3), 1);
}

TEST_F(Players, ExternSeatTakesTheChosenKind) {
  pick_kind(1, true);
  EXPECT_EQ(players_ok(c, opening), (setter_list{{setter_kind::seat_kind, 1, 2, 'U'}}));
}

}  // namespace
