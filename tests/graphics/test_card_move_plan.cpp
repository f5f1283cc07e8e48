// The path of a moving card and the rectangles of its save-under picture.
#include "graphics/card_move_plan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int W = 1280, S = 4;

// "x, x, x, x | ..." with a bar after each pause.
std::string xs(const std::vector<card_path_step>& steps) {
  std::string out;
  for (const card_path_step& s : steps) {
    if (!out.empty()) out += ", ";
    out += std::to_string(s.x);
    if (s.pause) out += " |";
  }
  return out;
}

TEST(CardPath, StepLengthByDistanceAndWayLeft) {
  struct row {
    double distance, remaining;
    int length;
  } rows[] = {
      {320, 320, 5}, {319, 319, 4}, {128, 128, 4}, {127, 127, 3},  // a quarter and a tenth of 1280
      {200, 39, 3},  {200, 19, 2},  {200, 9, 1},   {200, 3, 1},    // the last fifth, tenth, 5 and 2 percent
      {400, 7, 1},   {400, 9, 2},   {10, 1, 3},                   // up to 10 pixels: no shortening
  };
  for (const row& r : rows)
    EXPECT_EQ(choose_step_length(S, r.distance, r.remaining, W), r.length) << r.distance << " " << r.remaining;
  EXPECT_EQ(choose_step_length(3, 50, 0.5, W), 1) << "at least 1";
}

TEST(CardPath, StepsPauseAfterEveryFourthAndEndOnTheTarget) {
  EXPECT_EQ(xs(plan_card_path(0, 0, 10, 0, S, W)), "0, 1, 2, 3 |, 3, 4, 5, 6 |, 6, 10");

  const auto steps = plan_card_path(0, 0, 40, 0, S, W);
  std::string lengths;
  int pauses = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (i % 4 == 0) lengths += std::to_string(steps[i].length);
    pauses += steps[i].pause;
  }
  EXPECT_EQ(lengths, "3333333333322111");
  EXPECT_EQ(steps.size(), 61u);
  EXPECT_EQ(pauses, 15);
  EXPECT_EQ(steps.back().x, 40);

  // Diagonal and backward moves truncate toward zero and still end exactly.
  const auto back = plan_card_path(300, 200, 17, -33, S, W);
  ASSERT_FALSE(back.empty());
  EXPECT_EQ(back.front().old_x, 300);
  EXPECT_EQ(back.back().x, 17);
  EXPECT_EQ(back.back().y, -33);
  for (size_t i = 1; i < back.size(); ++i) EXPECT_EQ(back[i].old_x, back[i - 1].x);
}

TEST(CardPath, NoLengthNoStep) { EXPECT_TRUE(plan_card_path(100, 100, 100, 100, S, W).empty()); }

TEST(CardPath, UncoveredAndKeptRectangles) {
  plain_rect out[4];
  ASSERT_EQ(rect_difference({100, 100, 184, 212}, {103, 98, 187, 210}, out), 2);
  EXPECT_EQ(out[0], (plain_rect{100, 100, 103, 212}));
  EXPECT_EQ(out[1], (plain_rect{103, 210, 184, 212}));
  EXPECT_EQ(kept_save_under(3, -2, 84, 112), (plain_rect{0, 2, 81, 112}));
  EXPECT_EQ(kept_save_under(-5, 4, 84, 112), (plain_rect{5, 0, 84, 108}));

  EXPECT_EQ(rect_difference({0, 0, 10, 10}, {0, 0, 10, 10}, out), 0);
  ASSERT_EQ(rect_difference({0, 0, 10, 10}, {20, 0, 30, 10}, out), 1) << "apart: all of it";
  EXPECT_EQ(out[0], (plain_rect{0, 0, 10, 10}));
  ASSERT_EQ(rect_difference({0, 0, 10, 10}, {2, 2, 8, 8}, out), 4);
  EXPECT_EQ(out[2], (plain_rect{2, 0, 8, 2}));
  EXPECT_EQ(out[3], (plain_rect{2, 8, 8, 10}));
}

}  // namespace
