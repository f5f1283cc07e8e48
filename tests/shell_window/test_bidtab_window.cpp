// The bidding-table window: its rows measured and painted in alternating
// colours with the left cell's border, one window at a time.

// The language header comes before <windows.h>, whose language macros share
// its constants' names.
#include "core/language.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "classlib/application.h"
#include "core/monitor.h"
#include "lessons/lesson_model.h"
#include "shell/bidtab_window.h"
#include "shell/screen_metrics.h"
#include "shell/text_window.h"
#include "tests/support/window_fixture.h"

namespace {

// Builds a small bidding overview in memory, opens the real window on it and checks the list
// through Windows messages and painted pixels. The fixture owns the headings, texts and rows, and
// the overview links to them by pointer, so they have to outlive the window; TearDown closes it
// while they still exist. The global bidtab_window points to the one open window and is null after
// closing.
class BidTabWindow : public LessonWindowTest {
 protected:
  void SetUp() override {
    LessonWindowTest::SetUp();
    heading.text = "Opening bids";
    item.heading = &heading;
    item.title = "Openings";
    row("1NT", "15-17 points");
    row("2\\sC", "Strong:\nany shape");
    row("2NT", std::string(300, 'x').c_str());  // longer than a drawn line takes
    set_monitor_entry(CH_DEBUG, 1, true, false, false);
  }
  void TearDown() override {
    close_bidtab_window();
    LessonWindowTest::TearDown();
  }
  // Adds a row at the end of the overview's linked list. The deques matter: adding at their end
  // never moves the elements already there, so the stored pointers and c_str() results stay valid.
  // In a vector, growth could leave them dangling.
  void row(const char* left, const char* right) {
    strings.emplace_back(right);
    texts.push_back({0, 0, strings.back().c_str()});
    // The new element is zeroed, so its next pointer is null and the search for the tail ends
    // there the next time.
    overview_elem& e = rows.emplace_back();
    e.label = left;
    e.text = &texts.back();
    overview_elem** tail = &item.first;
    while (*tail) tail = &(*tail)->next;
    *tail = &e;
  }

  lesson_text heading{};
  overview_item item{};
  std::deque<std::string> strings;
  std::deque<lesson_text> texts;
  std::deque<overview_elem> rows;
};

TEST_F(BidTabWindow, RowsAreMeasuredAndPaintedInAlternatingColours) {
  open_bidtab_window(&item);
  ASSERT_NE(bidtab_window, nullptr);
  HWND w = bidtab_window->GetHandle();
  char caption[32] = "";
  GetWindowTextA(w, caption, sizeof caption);
  EXPECT_STREQ(caption, "Openings");
  EXPECT_EQ(sink.monitor_count(" -- BidTab - X"), 1);
  HWND list = GetDlgItem(w, 981);
  ASSERT_NE(list, nullptr);
  const int L = get_text_line_height();
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
  // A row is its text lines plus 4 pixels. The newline in the second row makes it 2 x L + 4, while
  // the 300 letters of the third do not wrap and stay at one line.
  EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), L + 4);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 1, 0), 2 * L + 4);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 2, 0), L + 4);
  // No row is selected when the window opens.
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_NE(bidtab_window->heading_window, nullptr);
  RECT placed{}, client{};
  GetWindowRect(list, &placed);
  // GetWindowRect answers in screen coordinates; this converts both corners to the window's own,
  // so they can be compared with its client area.
  MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&placed), 2);
  GetClientRect(w, &client);
  const int hh = bidtab_window->heading_height;
  EXPECT_EQ(hh, L + 1);
  EXPECT_EQ(placed.left, 4);
  EXPECT_EQ(placed.top, hh + 8);
  EXPECT_EQ(placed.right - placed.left, client.right - 8);
  // The list starts at hh + 8 and is 12 + hh shorter than the client area, which leaves 4 free
  // below it, as on the left and right.
  EXPECT_EQ(placed.bottom - placed.top, client.bottom - hh - 12);

  // Paints at once. Without it the paint message could still be waiting when the pixels are read.
  UpdateWindow(list);
  RECT r0{}, r1{};
  SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
  SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r1));
  const int xs = bidtab_window->list->left_columns * g_screen.char_width;
  EXPECT_EQ(bidtab_window->list->left_columns, 5);
  HDC dc = GetDC(list);
  // The samples lie one pixel inside the cells, to the right of the column line at xs, and the
  // border sits just left of it. A failed GetPixel would turn white under the mask, which matches
  // none of the expected colours.
  EXPECT_EQ(GetPixel(dc, xs + 1, r0.top + 1) & 0xFFFFFF, RGB(192, 255, 192)) << "TAB_ELEM_1";
  EXPECT_EQ(GetPixel(dc, xs + 1, r1.top + 1) & 0xFFFFFF, RGB(192, 192, 192)) << "TAB_ELEM_2";
  EXPECT_EQ(GetPixel(dc, xs - 1, r0.top + 1) & 0xFFFFFF, RGB(0, 0, 0)) << "the left cell's border";
  ReleaseDC(list, dc);

  // A second overview replaces the first.
  item.heading = nullptr;
  // Opened while the first window is still there. A count of 3 and not 6 shows that the rows were
  // not added to the old list, and an overview without a heading gets no heading window.
  open_bidtab_window(&item);
  ASSERT_NE(bidtab_window, nullptr);
  EXPECT_EQ(bidtab_window->heading_window, nullptr);
  EXPECT_EQ(SendMessageA(GetDlgItem(bidtab_window->GetHandle(), 981), LB_GETCOUNT, 0, 0), 3);
  close_bidtab_window();
  EXPECT_EQ(bidtab_window, nullptr);
  // TearDown relies on this too, as it closes again after the test has already done so.
  close_bidtab_window();  // none open: nothing
}

}  // namespace
