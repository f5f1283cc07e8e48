// The control line's buttons per game state and lesson situation, their
// places, the status text and the hot keys.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/control_line_plan.h"

namespace {

// A game with no lesson; each test sets what its state asks.
struct fake_queries : control_line_queries {
  // SOUTH_SEAT may be used before its declaration because default member initializers see the
  // whole class.
  int language = 0, detail = 0, decl = SOUTH_SEAT, trick = -1, pos = 0, eval = 0, review = 0;
  int kind = 0, next_kind = 0, hand_count = 4;
  bool autoplay = false, skip = false, complete = true, bquiz_first = false, play_items = false;
  bool play_quiz = false, sbs_quizzes = false, sbs_play = false, hint = false, hint_on = false;
  bool autoclaim = false;
  std::string status_format = "Automatic play%s";
  // Mutable because have_play_quiz is const yet records each tag it is asked for. The list grows
  // over successive plans on the same object.
  mutable std::vector<std::string> quiz_tags;
  static constexpr int SOUTH_SEAT = 2;

  int ui_language() const override { return language; }
  int gstat_detail() const override { return detail; }
  bool auto_play() const override { return autoplay; }
  bool can_skip_bidding() const override { return skip; }
  int declarer() const override { return decl; }
  bool all_hands_complete() const override { return complete; }
  int trick_nr() const override { return trick; }
  int trick_pos() const override { return pos; }
  int eval_button() const override { return eval; }
  int review_mode() const override { return review; }
  // Text 161 is the status format. Every other id comes back as its own number, so an expected
  // "t268" proves which text the plan asked for.
  std::string text(int id) const override { return id == 161 ? status_format : "t" + std::to_string(id); }
  int step_kind() const override { return kind; }
  int next_step_kind() const override { return next_kind; }
  bool is_bquiz_first_play_item() const override { return bquiz_first; }
  bool have_any_play_items() const override { return play_items; }
  int cards_item_hand_count() const override { return hand_count; }
  bool have_play_quiz(const char* tag) const override {
    quiz_tags.push_back(tag);
    return play_quiz;
  }
  bool have_step_by_step_quizzes() const override { return sbs_quizzes; }
  bool step_by_step_play() const override { return sbs_play; }
  // Writes the flag even when it returns false, so the caller must pass a valid pointer.
  bool have_train_play_general_hint(bool* on) const override {
    *on = hint_on;
    return hint;
  }
  bool have_train_autoclaim() const override { return autoclaim; }
};

// Flattens a plan to its commands in slot order, with hidden slots negated. A 0 is a slot without
// a command that still takes up a position; hidden or not, it reads as 0.
std::vector<int> commands(const control_line_plan& p) {
  std::vector<int> v;
  for (const control_slot_plan& s : p.slots) v.push_back(s.hidden ? -s.command : s.command);
  return v;
}

TEST(ControlLinePlan, ButtonsPerGameState) {
  fake_queries q;
  EXPECT_EQ(commands(plan_control_line(1, q)), (std::vector<int>{1401, 287}));
  EXPECT_EQ(commands(plan_control_line(3, q)), (std::vector<int>{0, -501, -1113, 0, 503, 287}));
  EXPECT_EQ(commands(plan_control_line(2, q)), (std::vector<int>{280, 0, 1401, 287}));
  EXPECT_EQ(commands(plan_control_line(4, q)), (std::vector<int>{281, 1401, 0, 0, 1111, 1103, 287}));
  EXPECT_EQ(commands(plan_control_line(5, q)), (std::vector<int>{281, 0, 287}));
  EXPECT_EQ(commands(plan_control_line(6, q)), (std::vector<int>{281, 0, 283, 0, 284, 0, 287}));
  EXPECT_EQ(commands(plan_control_line(7, q)), (std::vector<int>{287}));
  EXPECT_EQ(commands(plan_control_line(8, q)), (std::vector<int>{1401, 0, 0, 1111, 1103, 287}));
  EXPECT_EQ(commands(plan_control_line(0, q)), (std::vector<int>{287}));
  // The evaluation button fills the empty slot 3 with 285, and the other slots keep their places.
  q.eval = 1;
  EXPECT_EQ(commands(plan_control_line(6, q)), (std::vector<int>{281, 0, 283, 285, 284, 0, 287}));
}

TEST(ControlLinePlan, LessonSituationsChangeTheLine) {
  fake_queries q;
  q.skip = q.play_items = true;
  q.kind = 2;
  q.next_kind = 3;
  control_line_plan p = plan_control_line(2, q);
  // Against the plain line for state 2, 291 and one more empty slot come in before 1401, which
  // moves from slot 2 to slot 4.
  EXPECT_EQ(commands(p), (std::vector<int>{280, 0, 291, 0, 1401, 287}));
  EXPECT_EQ(p.slots[0].text, "t268");
  EXPECT_EQ(p.slots[4].text, "t271");
  EXPECT_EQ(p.slots[0].width_extra, 3);

  // French skips the bidding only for a first-play bidding quiz outside quiz steps.
  q.language = 2;
  EXPECT_EQ(commands(plan_control_line(2, q)), (std::vector<int>{280, 0, 0, 1401, 287}));

  fake_queries played;
  played.trick = 2;
  played.play_quiz = true;
  EXPECT_EQ(commands(plan_control_line(6, played)), (std::vector<int>{281, -501, -1113, 283, 0, 284, 287}));
  // Compared before the next plan on this object, which could add further tags. It also shows that
  // the plan asked for one quiz only.
  EXPECT_EQ(played.quiz_tags, (std::vector<std::string>{"BP"}));
  played.autoclaim = true;
  played.play_quiz = false;
  played.hint = played.hint_on = true;
  // Against the plain line for state 6, slot 1 gains a visible 501 and slot 4 loses 284.
  EXPECT_EQ(commands(plan_control_line(6, played)), (std::vector<int>{281, 501, 283, 0, 0, 0, 287}));

  fake_queries review;
  review.review = 1;
  p = plan_control_line(8, review);
  // Review replaces the usual line of state 8 altogether; of its commands only 287 remains.
  EXPECT_EQ(commands(p), (std::vector<int>{509, 517, 513, 515, 287}));
  EXPECT_EQ(p.slots[3].width_extra, 1);

  fake_queries bl;
  bl.play_quiz = true;
  EXPECT_EQ(commands(plan_control_line(5, bl)), (std::vector<int>{0, -501, -1113, 287}));
  bl.language = 2;
  // French drops the hidden 501 but keeps the hidden 1113, so the line is one slot shorter.
  EXPECT_EQ(commands(plan_control_line(5, bl)), (std::vector<int>{0, -1113, 287}));

  fake_queries quiz7;
  quiz7.detail = 1;
  quiz7.kind = 2;
  p = plan_control_line(7, quiz7);
  // With these settings state 7 gets the line of state 8 plus 1301 in slot 1, where it otherwise
  // has 287 alone.
  EXPECT_EQ(commands(p), (std::vector<int>{1401, 1301, 0, 1111, 1103, 287}));
  EXPECT_EQ(p.slots[1].text, "&Repeat quiz");
}

TEST(ControlLinePlan, RepeatPlayAfterACardInEachLanguage) {
  fake_queries q;
  // The first trick with one card played: slots 1 and 2, empty by default in state 8, now hold 288
  // and 1307.
  q.trick = 0;
  q.pos = 1;
  for (auto [language, label] : {std::pair{0, "Repeat &play"}, std::pair{1, "&Wdh. Spiel"}, std::pair{2, "Re&jouer"}}) {
    q.language = language;
    const control_line_plan p = plan_control_line(8, q);
    // An assertion that stops the test, since the next line indexes slot 2 and a shorter plan
    // would be read out of bounds.
    ASSERT_EQ(commands(p), (std::vector<int>{1401, 288, 1307, 1111, 1103, 287}));
    EXPECT_EQ(p.slots[2].text, label);
  }
  // The trick and position are still set, so this detail value overrides the repeat buttons.
  q.detail = 9;
  EXPECT_EQ(commands(plan_control_line(8, q)), (std::vector<int>{1401, 287}));
}

TEST(ControlLinePlan, FrenchPlayGroupIsStoredInTheWindowsCodePage) {
  fake_queries q;
  q.language = 2;
  q.sbs_quizzes = true;
  const control_line_plan p = plan_control_line(5, q);
  EXPECT_EQ(commands(p), (std::vector<int>{282, 0, 281, 0, 287}));
  // The accented letter is the single byte E0, where UTF-8 would need two. The space after it also
  // ends the hex escape, which would otherwise swallow a following hex digit.
  EXPECT_EQ(p.slots[0].text, "Jeu &Pas \xE0 Pas");
}

TEST(ControlLinePlan, AutomaticPlayShowsOnlyAStatusText) {
  fake_queries q;
  q.autoplay = true;
  // The format has 217 characters and 215 once %s is gone, well past the 127 that are kept.
  q.status_format = "Play runs%s %d%% " + std::string(200, 'x');
  const control_line_plan p = plan_control_line(6, q);
  EXPECT_TRUE(p.slots.empty());
  EXPECT_EQ(p.status_label, "auto");
  EXPECT_EQ(p.status_text.size(), 127u);
  // A search from position 0 tests the beginning only. The %s has become empty while %d%% stays as
  // written, so the text is not run through a full printf.
  EXPECT_EQ(p.status_text.rfind("Play runs %d%% x", 0), 0u) << p.status_text;
}

TEST(ControlLinePlan, ButtonPlaces) {
  // English line: gap 30, base width 70, cw 7, line width 964.
  control_button_place b = place_control_button(30, 70, 7, 964, 0, 1401, 2, false, 0, 35);
  EXPECT_EQ(b.x, 30);
  // The base width plus two characters: 70 + 2 * 7.
  EXPECT_EQ(b.width, 84);
  EXPECT_EQ(b.text_x, 30 + 84 + 21);
  b = place_control_button(30, 70, 7, 964, 1, 287, 0, false, 0, 135);
  // Command 287 sits at the right end, 964 - 30 - 70, whatever its index, and leaves the text
  // position passed in unchanged.
  EXPECT_EQ(b.x, 864);
  EXPECT_EQ(b.text_x, 135);
  // Buttons on a normal line are 30 + 70 apart, so x runs from 30 to 530.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(place_control_button(30, 70, 7, 964, i, 281, 0, false, 0, 0).x, 30 + 100 * i);
  // Compact lines shrink a wide gap to two thirds and pitch by the width.
  b = place_control_button(30, 70, 7, 964, 2, 880, 3, true, 1, 0);
  // The gap of 30 becomes 20 and the width is 70 + 3 * 7 = 91. The pitch is then 118, which puts
  // index 2 at 256.
  EXPECT_EQ(b.x, 20 + 2 * (91 + 7 + 20));
  EXPECT_EQ(status_text_x(964, 200, 70, 30, 7, 35), 342);
  // With 400 against a line of 300 the result falls back to the last argument, 35.
  EXPECT_EQ(status_text_x(300, 400, 70, 30, 7, 35), 35);
}

TEST(ControlLinePlan, HotKeysMatchTheFirstMarkedCaption) {
  const std::vector<std::string> captions = {"&Next deal", "", "Trick &review", "Repeat &play", "&Play"};
  // Slots 3 and 4 both mark a P, and the lower index wins. Case does not matter, and the empty
  // caption still counts as a slot.
  EXPECT_EQ(find_hot_key_slot(captions, 'p'), 3);
  EXPECT_EQ(find_hot_key_slot(captions, 'R'), 2);
  EXPECT_EQ(find_hot_key_slot(captions, 'z'), -1);
  // A final ampersand marks no letter, so the terminating null after it must not match a null key.
  EXPECT_EQ(find_hot_key_slot({"trailing&"}, '\0'), -1);
}

}  // namespace
