// The bidding-table window: its place, row heights and left column.
#include "shell/bidtab_plan.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "lessons/lesson_model.h"

namespace {

// Links a heading and rows of text into an overview_item by raw pointers, feeds it with fixed
// screen measures to bidtab_window_layout, and compares the results with exact numbers. The item
// points into the fixture's own members, so it holds only while the fixture lives, and a copy
// would still point into the original. Appending to a deque leaves earlier elements where they
// are, which keeps the stored pointers good.
class overview_fixture {
 public:
  explicit overview_fixture(const char* heading) {
    if (heading) {
      heading_.text = heading;
      item_.heading = &heading_;
    }
  }
  overview_fixture& row(const char* left, const char* right) {
    texts_.push_back({0, 0, right});
    overview_elem& e = rows_.emplace_back();
    e.label = left;
    e.text = &texts_.back();
    overview_elem** tail = &item_.first;
    while (*tail) tail = &(*tail)->next;
    *tail = &e;
    return *this;
  }
  const overview_item& item() const { return item_; }

 private:
  overview_item item_ = {};
  lesson_text heading_ = {};
  std::deque<lesson_text> texts_;
  std::deque<overview_elem> rows_;
};

bidtab_layout_input screen() {
  bidtab_layout_input in = {};
  in.screen_mode = 3, in.char_width = 7, in.char_height = 16, in.button_height = 22;
  in.play_left = 2, in.play_top = 2, in.table_left = 331, in.table_bottom = 454;
  in.frame_x = in.frame_y = 4;
  in.line_height = 19;
  return in;
}

TEST(BidTabLayout, RowsHeadingAndPlace) {
  overview_fixture f("Opening bids");
  f.row("1NT", "15-17 points").row("2\\sC", "Strong:\nany shape").row("2NT", "20-21");
  const bidtab_layout g = bidtab_window_layout(screen(), f.item());
  // A row takes 19 per line of text plus 4, so these are 23 + 42 + 23 = 88, and rows_height adds
  // 6.
  EXPECT_EQ(g.rows_height, 94);
  EXPECT_EQ(g.heading_height, 20);
  EXPECT_EQ(g.heading_units, 23);
  EXPECT_EQ(g.x, 6);
  EXPECT_EQ(g.y, 296);
  EXPECT_EQ(g.width, 301);
  EXPECT_EQ(g.height, 188);
  EXPECT_EQ(g.left_columns, 3);  // "2\sC": 2 + 0 + 2 + 2 units

  EXPECT_EQ(bidtab_row_height("15-17 points", 19), 23);
  EXPECT_EQ(bidtab_row_height("Strong:\nany shape", 19), 42);
  EXPECT_EQ(bidtab_row_height("", 19), 23);
}

TEST(BidTabLayout, EmptyOverviewAndWideHeading) {
  const bidtab_layout empty = bidtab_window_layout(screen(), overview_fixture(nullptr).item());
  EXPECT_EQ(empty.y, 404);
  // The bottom edge stays put: 404 + 80 and, in the test above, 296 + 188 both give 484.
  EXPECT_EQ(empty.height, 80);
  EXPECT_EQ(empty.left_columns, 0);

  const std::string wide(40, 'w');
  bidtab_layout_input in = screen();
  in.char_width = 8;
  const bidtab_layout g = bidtab_window_layout(in, overview_fixture(wide.c_str()).item());
  EXPECT_EQ(g.width, 332);
  EXPECT_EQ(g.x, 0);

  in.screen_mode = 0;
  // The input still has the character width of 8 set above.
  EXPECT_EQ(bidtab_window_layout(in, overview_fixture(nullptr).item()).width, 2 + 331 + 6 - 8 + 6);
}

TEST(BidTabLayout, LeftColumnsAndFont) {
  overview_fixture f(nullptr);
  f.row("abcdefghij", "x").row("abc", "y");
  EXPECT_EQ(bidtab_window_layout(screen(), f.item()).left_columns, 10);
  struct row {
    int k, mode, cw, columns;
  } rows[] = {{10, 3, 7, 10}, {10, 1, 7, 8}, {10, 3, 10, 8}, {16, 0, 7, 12}, {3, 3, 7, 5}, {0, 0, 12, 5}, {7, 1, 7, 6}};
  // The reduced results equal three quarters rounded up, such as 8 for 10 and 12 for 16, and small
  // counts are raised to 5.
  for (const row& r : rows) EXPECT_EQ(bidtab_left_columns(r.k, r.mode, r.cw), r.columns) << r.k << " " << r.mode;
  EXPECT_EQ(bidtab_font_kind(1280, 3, 7), 9);
  EXPECT_EQ(bidtab_font_kind(1280, 1, 7), 8);
  EXPECT_EQ(bidtab_font_kind(1280, 3, 10), 8);
  EXPECT_EQ(bidtab_font_kind(1300, 1, 12), 9);
}

}  // namespace
