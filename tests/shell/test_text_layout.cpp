// Text windows and choice buttons: line pitch, text heights, window sizes
// and places, panel margins, scroll ranges, choice codes and button sizes.
#include <string>

#include <gtest/gtest.h>

#include "shell/screen_metrics.h"
#include "shell/text_layout.h"

namespace {

// Tests text measuring and choice buttons without drawing anything. A screen size goes through
// derive_screen_metrics, and the metrics that result feed the functions for line pitch, window
// size and button size. Text heights are counted in tenths of a line, so they stay whole numbers
// until the pitch turns them into pixels. The choice tests read the button codes in a text, then
// work out how large each button must be.
screen_metrics metrics(int cx, int cy, int cw = 7, int fh = 16) {
  screen_metrics sm{};
  layout_metrics layout{};
  derive_screen_metrics(screen_input{cx, cy, 0, cw * 4, fh, 5}, &sm, &layout);
  return sm;
}

TEST(TextLayout, LinePitchFollowsScreenClassWidthClassAndHeight) {
  struct row {
    int cx, cy, cw, pitch;
  };
  // The pitch depends on more than the screen: 1280 x 1024 gives 19 with characters 7 wide but 17
  // with characters 10 wide. The sizes 799 and 800 wide fall on different pitches too.
  for (const row& r : {row{1280, 1024, 7, 19}, row{1920, 1200, 7, 21}, row{1024, 640, 7, 18},
                       row{799, 600, 7, 15}, row{1280, 1024, 10, 17}, row{1400, 1050, 7, 20},
                       row{800, 560, 7, 16}})
    EXPECT_EQ(text_line_pitch(metrics(r.cx, r.cy, r.cw)), r.pitch) << r.cx << "x" << r.cy << " cw " << r.cw;
}

TEST(TextLayout, SmallMetricsAreCorrected) {
  screen_metrics sm = metrics(1280, 1024, 5, 7);
  correct_text_metrics(&sm);
  EXPECT_EQ(sm.char_width, 9);
  EXPECT_EQ(sm.char_height, 13);
}

TEST(TextLayout, TextHeightCountsLinesAndLineCodes) {
  struct row {
    const char* text;
    int tenths;
  };
  // A plain line counts 10 tenths, and a \v code replaces that for its own line: 15 + 10 + 10 =
  // 35. Without readable digits the code counts 63, though a single digit at the very end is taken
  // as it is. A doubled backslash is no code, and an empty or null text still takes one line.
  for (const row& r : {row{nullptr, 10}, row{"", 10}, row{"a\nb\nc", 30}, row{"\\v15a\nb\nc", 35},
                       row{"\\v05x", 5}, row{"\\vxyz", 63}, row{"\\v1", 1}, row{"ab\\v", 63}, row{"\\\\v15", 10},
                       row{"\\q{Yes}\r\n", 20}})
    EXPECT_EQ(measure_text_height(r.text), r.tenths) << (r.text ? r.text : "null");
}

// Puts no newline after the last line, since that would count as one more line; lines(n) therefore
// measures exactly 10 x n tenths for n of 1 or more.
std::string lines(int n) {
  std::string t = "line";
  for (int i = 1; i < n; ++i) t += "\nline";
  return t;
}

TEST(TextLayout, WindowSizesByKind) {
  screen_metrics sm = metrics(1280, 1024);
  struct row {
    int kind;
    std::string text;
    int tenths, width, height;
  };
  // Heights are tenths x pitch 19 / 10, plus 9 for help windows: 24 x 19 + 9 = 465. Help text gets
  // two lines extra (220 becomes 240) and at least 40 in all. The monitor keeps its 120 even for
  // 30 lines, and an empty record still has 140.
  for (const row& r : {row{TW_HELP, "one line", 40, 399, 85}, row{TW_HELP, lines(22), 240, 399, 465},
                       row{TW_PANEL, lines(5), 70, 399, 133}, row{TW_RECORD, "", 140, 217, 266},
                       row{TW_MONITOR, lines(30), 120, 399, 228}}) {
    const text_window_size s = text_window_size_for(sm, r.kind, r.text.c_str());
    EXPECT_EQ(s.tenths, r.tenths) << r.kind;
    EXPECT_EQ(s.width, r.width) << r.kind;
    EXPECT_EQ(s.height, r.height) << r.kind;
  }
  screen_metrics wide = metrics(1920, 1200, 8);
  // Large screens widen the window: 57 x 8 = 456, and a tenth more is 501 after rounding down. The
  // middle class below adds a twentieth.
  EXPECT_EQ(text_window_size_for(wide, TW_HELP, "x").width, 501);
  screen_metrics mid = metrics(1400, 1050, 8);
  EXPECT_EQ(text_window_size_for(mid, TW_HELP, "x").width, 57 * 8 * 21 / 20);
}

TEST(TextLayout, HelpWindowsOpenBesideTheMainWindowNeverAtTheEdge) {
  screen_metrics sm = metrics(1280, 1024);
  sm.main_rect[0] = 2, sm.main_rect[1] = 2, sm.main_rect[2] = 1280, sm.main_rect[3] = 920;
  const window_place p = text_window_place(sm, 399);
  // The right edge ends 2 short of the main window's: 1280 - 2 - 399 = 879. The top is 12 below
  // the main window's, 2 + 12 = 14.
  EXPECT_EQ(p.x, 879);
  EXPECT_EQ(p.y, 14);
  sm.main_rect[1] = -20, sm.main_rect[2] = 300;
  const window_place q = text_window_place(sm, 399);
  // Both places would be negative here, 300 - 2 - 399 = -101 and -20 + 12 = -8, so each is held at
  // 4.
  EXPECT_EQ(q.x, 4);
  EXPECT_EQ(q.y, 4);
}

TEST(TextLayout, PanelMarginsCentreOrStepByTextHeight) {
  const int pitch = 19;
  const int h200 = 200 * pitch / 10 + 1;  // 200 visible tenths
  struct row {
    int kind;
    bool centred;
    int text, client, margin;
  };
  // Centring halves the free space and drops the part line: (200 - 50) / 2 = 75 tenths, a margin
  // of 7. In the panel of 150 the same text gets 1 and not 5, so a short panel is not centred.
  // Uncentred panels step down from 4 to 1 as the text grows, and the help and monitor rows get 1.
  for (const row& r : {row{TW_PANEL, true, 50, h200, 7}, row{TW_PANEL, false, 50, h200, 4},
                       row{TW_PANEL, false, 90, h200, 3}, row{TW_PANEL, false, 110, h200, 2},
                       row{TW_PANEL, false, 121, h200, 1}, row{TW_PANEL, true, 50, 150 * pitch / 10 + 1, 1},
                       row{TW_PANEL, true, 180, h200, 0}, row{TW_HELP, true, 10, h200, 1},
                       row{TW_MONITOR, false, 500, 10, 1}})
    EXPECT_EQ(text_top_margin(r.kind, r.centred, r.text, r.client, pitch), r.margin)
        << r.kind << " " << r.text << " in " << r.client;
}

TEST(TextLayout, ScrollRangesAfterTextAndAfterResize) {
  // 10 visible lines at pitch 19.
  EXPECT_EQ(scroll_range_after_text(250, 190, 19), 15);
  // Text of 10 lines in a view of 10 needs no scrolling. After new text that is reported as -1,
  // while a resize reports a real range of 0.
  EXPECT_EQ(scroll_range_after_text(100, 190, 19), -1);  // fits: the old range stays
  EXPECT_EQ(scroll_range_after_size(250, 190, 19), 15);
  EXPECT_EQ(scroll_range_after_size(50, 190, 19), 0);
  // A pitch of 0 must not be divided by. No line counts as visible, so the range is the whole
  // text, 5 lines.
  EXPECT_EQ(scroll_range_after_size(50, 0, 0), 5);
}

TEST(ChoiceCode, ModeAndLabel) {
  struct row {
    const char* from_q;
    int mode;
    const char* label;
  };
  // When both codes appear the later one sets the mode. The label has to start on the same line as
  // the q and ends at its brace or at the line's end; a missing or empty label, or a colon with no
  // code after it, falls back to the stock label.
  for (const row& r : {row{"q:co{Yes}", 2, "Yes"}, row{"q:cf:co{No}", 2, "No"}, row{"q:co:cf{No}", 1, "No"},
                       row{"q{Plain} more", 0, "Plain"}, row{"q\n{Late}", 0, "Button???"},
                       row{"q{}", 0, "Button???"}, row{"q", 0, "Button???"}, row{"q:c", 0, "Button???"},
                       row{"q:{x}", 0, "Button???"}, row{"q{Cut\nhere}", 0, "Cut"}})
  {
    const choice_code c = read_choice_code(r.from_q);
    EXPECT_EQ(c.mode, r.mode) << r.from_q;
    EXPECT_EQ(c.label, r.label) << r.from_q;
  }
  const std::string long_label = "q{" + std::string(300, 'x') + "}";
  // An overlong label is cut to 127 characters and not refused.
  EXPECT_EQ(read_choice_code(long_label.c_str()).label.size(), 127u);
}

TEST(ChoiceCode, ButtonWidthsAndHeights) {
  struct row {
    int length, chars;
  };
  // Labels up to 10 long get their own length, but at least 7. Past that the width grows by about
  // two for every three letters: 22 gives 18 and 30 gives 23.
  for (const row& r : {row{3, 7}, row{6, 7}, row{7, 7}, row{10, 10}, row{11, 11}, row{14, 13},
                       row{22, 18}, row{30, 23}, row{9, 9}})
    EXPECT_EQ(choice_width_chars(r.length), r.chars) << r.length;
  const button_size yes = choice_button_size(metrics(1280, 1024), 3);
  // The width is characters times a step that grows with the screen: 7 x 8 = 56 here, and for 22
  // letters 18 x 8, 18 x 10 and 18 x 12 below.
  EXPECT_EQ(yes.width, 56);
  EXPECT_EQ(yes.height, 24);
  EXPECT_EQ(choice_button_size(metrics(1280, 1024), 22).width, 144);
  EXPECT_EQ(choice_button_size(metrics(1400, 1050), 22).width, 180);
  EXPECT_EQ(choice_button_size(metrics(1920, 1200), 22).width, 216);
  EXPECT_EQ(choice_button_size(metrics(1920, 1200), 22).height, 5 + 3 + 26);
}

TEST(ChoiceCode, AtMostTwelveButtonsATextCounts) {
  std::string text;
  // One code more than the limit, so the count has to stop at 12.
  for (int i = 0; i < 13; ++i) text += "\\q{A}\n";
  EXPECT_EQ(count_choice_codes(text.c_str()), 12);
  EXPECT_EQ(count_choice_codes("no codes \\v15"), 0);
}

}  // namespace
