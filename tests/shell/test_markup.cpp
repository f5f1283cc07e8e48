// The markup renderer's layout pass over a recording painter: runs, fonts,
// colours, symbols, tab stops, columns, boxes and choice places, and the
// code reader that the text height and the choice scan share with it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/language.h"
#include "graphics/color_table.h"
#include "shell/markup.h"
#include "shell/text_layout.h"

namespace {

// Characters and symbols 8 wide; every call written down.
class recording_painter : public markup_painter {
 public:
  struct run {
    int x, y;
    std::string text;
    int font, colour;
  };
  struct box {
    int left, top, width, height, outline;
    char fill;
  };
  std::vector<run> runs;
  std::vector<box> boxes;
  std::vector<std::pair<int, int>> symbols;  // value, x
  std::vector<std::pair<int, int>> choices;  // x, y by button
  std::vector<int> icons;
  std::vector<int> choice_widths;            // the window's buttons
  markup_state* state = nullptr;

  int draw_run(int x, int y, const char* chars, int length) override {
    runs.push_back({x, y, std::string(chars, static_cast<size_t>(length)), font_, colour_});
    return 8 * length;
  }
  void select_font(int kind, int) override { font_ = kind; }
  void set_colour(int code, int) override { colour_ = code; }
  int draw_symbol(int value, int x, int, int, int) override {
    symbols.emplace_back(value, x);
    return 8;
  }
  void draw_box(int left, int top, int width, int height, int outline, char fill) override {
    boxes.push_back({left, top, width, height, outline, fill});
  }
  void draw_icon(int x, int) override { icons.push_back(x); }
  int place_choice(int index, int x, int y) override {
    choices.emplace_back(x, y);
    return index < static_cast<int>(choice_widths.size()) ? choice_widths[static_cast<size_t>(index)] : 40;
  }
  std::string text() const {
    std::string t;
    for (const run& r : runs) t += r.text;
    return t;
  }

 private:
  int font_ = -1, colour_ = -1;
};

class Markup : public ::testing::Test {
 protected:
  void SetUp() override {
    set_ui_language(LANG_ENGLISH);
    state.default_font = 7;
    state.current_font = 7;
    state.current_colour = 0;
  }
  void TearDown() override { set_ui_language(LANG_ENGLISH); }
  int draw(const char* text, bool markup = true, int y = 100) {
    tenths = -1;
    return markup_line(p, state, m, 5, y, text, markup, &tenths);
  }
  recording_painter p;
  markup_state state;
  markup_metrics m;  // u 8, class 0, L 19
  int tenths = 0;
};

TEST_F(Markup, ALineOfRunsCodesAndStops) {
  EXPECT_EQ(draw("\\fbBid\\fn 1\\H\tnow\\p10x\\v15"), 26);
  ASSERT_EQ(p.runs.size(), 4u);
  EXPECT_EQ(p.runs[0].text, "Bid");
  EXPECT_EQ(p.runs[0].x, 5);
  EXPECT_EQ(p.runs[0].font, 6);
  EXPECT_EQ(p.runs[1].text, " 1");
  EXPECT_EQ(p.runs[1].x, 29);
  EXPECT_EQ(p.runs[1].font, 7);
  EXPECT_EQ(p.symbols, (std::vector<std::pair<int, int>>{{2, 45}}));
  EXPECT_EQ(p.runs[2].text, "now");
  EXPECT_EQ(p.runs[2].x, 64);
  EXPECT_EQ(p.runs[3].text, "x");
  EXPECT_EQ(p.runs[3].x, 80);
  EXPECT_EQ(tenths, 15);
  recording_painter again;
  EXPECT_EQ(markup_line(again, state, m, 5, 0, "\\fbBid\\fn 1\\H\tnow\\p10x\\v15\nnext", true, &tenths), 27);
}

TEST_F(Markup, EndsAndCodesOnly) {
  EXPECT_EQ(draw(""), 0);
  EXPECT_EQ(tenths, 10);
  EXPECT_EQ(markup_line(p, state, m, 5, 0, nullptr, true, &tenths), 0);
  EXPECT_EQ(draw("\\fb\\cr"), 6);
  EXPECT_TRUE(p.runs.empty());
  EXPECT_EQ(state.current_font, 6);
  EXPECT_EQ(state.current_colour, 1);
  EXPECT_EQ(draw("ab\r\ncd"), 3);  // a carriage return ends the line too
  EXPECT_EQ(draw("\n"), 1);
}

TEST_F(Markup, CharacterCodes) {
  struct row {
    const char* text;
    std::string drawn;
  };
  for (const row& r : {row{"\\\\", "\\"}, row{"\\n", "n"}, row{"\\1", "1"}, row{"\\x41", "A"},
                       row{"\\o101", "A"}, row{"\\xzz", "?"}, row{"\\x00", ""}, row{"\\x-1", "\xff"},
                       row{"\\P", "P"}, row{"a\\", "a"}, row{"\\x4", "\x04"}, row{"\\x", "?"},
                       row{"\\q:co{Yes}", ":co{Yes}"}}) {
    p.runs.clear();
    draw(r.text);
    EXPECT_EQ(p.text(), r.drawn) << r.text;
  }
  p.runs.clear();
  draw("a\\tb\\fb", false);  // markup off: everything is text
  EXPECT_EQ(p.text(), "a\\tb\\fb");
}

TEST_F(Markup, PenMovesOfStopsAndColumns) {
  struct row {
    int x;
    const char* text;
    int pen;  // where the following "z" is drawn
  };
  for (const row& r : {row{0, "\tz", 32}, row{32, "\tz", 64}, row{5, "\\p05z", 40}, row{5, "\\p-3z", 0},
                       row{5, "\\p 2z", 16}, row{5, "\\2z", 16}, row{5, "\\bz", -3}, row{5, "\\ z", 9},
                       row{40, "\\3z", 48}}) {
    p.runs.clear();
    markup_line(p, state, m, r.x, 0, r.text, true, &tenths);
    if (p.runs.empty()) continue;
    EXPECT_EQ(p.runs.back().x, r.pen) << r.x << " " << r.text;
  }
  draw("\\vzz");
  EXPECT_EQ(tenths, 63);
  draw("\\v1");  // cut by the end: what is there counts
  EXPECT_EQ(tenths, 1);
  m.size_class = 2;  // the column unit grows with the font size class
  p.runs.clear();
  draw("\\p05z");
  EXPECT_EQ(p.runs.back().x, 50);
}

TEST_F(Markup, SuitSymbolsFollowTheLanguage) {
  struct row {
    int language;
    const char* text;
    int suit;  // -1: drawn as the letter
  };
  for (const row& r : {row{LANG_ENGLISH, "\\eH", 2}, row{LANG_ENGLISH, "\\H", 2}, row{LANG_ENGLISH, "\\sh", 2},
                       row{LANG_ENGLISH, "\\P", -1}, row{LANG_GERMAN, "\\P", 3}, row{LANG_GERMAN, "\\C", 2},
                       row{LANG_GERMAN, "\\H", -1}, row{LANG_GERMAN, "\\eh", 2}, row{LANG_ENGLISH, "\\ex", 255}}) {
    set_ui_language(r.language);
    p.symbols.clear();
    p.runs.clear();
    draw(r.text);
    if (r.suit < 0) {
      EXPECT_TRUE(p.symbols.empty()) << r.text;
      EXPECT_EQ(p.text(), std::string(1, r.text[1])) << r.text;
    } else {
      ASSERT_EQ(p.symbols.size(), 1u) << r.language << r.text;
      EXPECT_EQ(p.symbols[0].first, r.suit) << r.language << r.text;
    }
  }
}

TEST_F(Markup, FontCodesOnScreenAndPrinting) {
  struct row {
    const char* text;
    int screen, printing;
  };
  for (const row& r : {row{"\\fb", 6, 25}, row{"\\fi", 5, 24}, row{"\\fu", 7, 22}, row{"\\fF", 1, 21},
                       row{"\\fs", 2, 2}, row{"\\fw", 27, 27}, row{"\\fd", 9, 9}, row{"\\fn", 21, 21},
                       row{"\\fz", 21, 21}, row{"\\f", 21, 21}}) {
    state.default_font = 21;
    m.printing = false;
    draw(r.text);
    EXPECT_EQ(state.current_font, r.screen) << r.text;
    m.printing = true;
    draw(r.text);
    EXPECT_EQ(state.current_font, r.printing) << r.text;
  }
}

TEST_F(Markup, UnderlinedTextEndingALineIsRaised) {
  draw("\\fuab\\crcd");
  ASSERT_EQ(p.runs.size(), 2u);
  EXPECT_EQ(p.runs[0].y, 100);  // followed by a code
  EXPECT_EQ(p.runs[1].y, 98);   // ending the line
}

TEST_F(Markup, LongRunsAreDrawnInPieces) {
  const std::string text(600, 'a');
  EXPECT_EQ(draw(text.c_str()), 600);
  ASSERT_EQ(p.runs.size(), 3u);
  EXPECT_EQ(p.runs[1].x, 5 + 8 * 255);
  EXPECT_EQ(p.text(), text);
}

TEST_F(Markup, Boxes) {
  struct row {
    const char* text;
    int length, width, height, top, outline;
    char fill;
  };
  for (const row& r : {row{"\\r{}", 4, 352, 19, 100, 0, 0}, row{"\\r ", 3, 352, 19, 100, 0, 0},
                       row{"\\r", 2, 352, 19, 100, 0, 0}, row{"\\r{w200h15a1}", 13, 160, 28, 100, 1, '1'},
                       row{"\\r{w200h15a1b}", 14, 160, 28, 100, 0, '1'},
                       row{"\\r{o15h20}", 10, 352, 38, 72, 1, 0}, row{"\\r{h999h1}", 10, 0, 19, 100, 1, 0},
                       row{"\\r{wh}", 6, 352, 19, 100, 0, 0}, row{"\\r{w50w}", 8, 80, 19, 100, 1, 0},
                       row{"\\r{--bx}", 8, 352, 19, 100, 'x', 0}, row{"\\r{w200", 7, 160, 19, 100, 1, 0}}) {
    p.boxes.clear();
    EXPECT_EQ(draw(r.text), r.length) << r.text;
    ASSERT_EQ(p.boxes.size(), 1u) << r.text;
    const recording_painter::box& b = p.boxes[0];
    EXPECT_EQ(b.left, 5) << r.text;
    EXPECT_EQ(b.width, r.width) << r.text;
    EXPECT_EQ(b.height, r.height) << r.text;
    EXPECT_EQ(b.top, r.top) << r.text;
    EXPECT_EQ(b.outline, r.outline) << r.text;
    EXPECT_EQ(b.fill, r.fill) << r.text;
  }
  // Only 30 characters of a field are read; the rest is text.
  p.runs.clear();
  p.boxes.clear();
  const std::string long_field = "\\r{" + std::string(31, '-') + "AB}";
  draw(long_field.c_str());
  ASSERT_EQ(p.boxes.size(), 1u);
  EXPECT_EQ(p.boxes[0].width, 352);
  EXPECT_EQ(p.text(), "AB}");
  // The text that follows a box is drawn over it; wide characters give the
  // narrower default.
  p.runs.clear();
  m.u = 10;
  draw("\\r{}x");
  EXPECT_EQ(p.boxes.back().width, 350);
  EXPECT_EQ(p.runs.back().x, 5);
}

TEST_F(Markup, IconAdvancesFourCharacters) {
  draw("\\y-a");
  EXPECT_EQ(p.icons, std::vector<int>{5});
  EXPECT_EQ(p.runs.back().x, 37);
}

TEST_F(Markup, ChoicePlaces) {
  EXPECT_EQ(draw(" \\q:co{Yes}   "), 14);  // no choice window: drawn as text
  EXPECT_EQ(p.text(), " :co{Yes}   ");
  EXPECT_TRUE(p.choices.empty());

  p.runs.clear();
  state.choice_window = true;
  p.choice_widths = {56};
  EXPECT_EQ(draw(" \\q:co{Yes}   \\q:cf{No}"), 23);
  ASSERT_EQ(p.choices.size(), 2u);
  EXPECT_EQ(p.choices[0], std::make_pair(13, 103));
  EXPECT_EQ(p.runs[1].text, "  ");
  EXPECT_EQ(p.runs[1].x, 69);
  EXPECT_EQ(p.choices[1].first, 85);  // button 1 is missing: 40 wide
  EXPECT_EQ(p.text(), "   ");
  EXPECT_EQ(state.choice_counter, 2);

  EXPECT_EQ(draw("\\q:co{Yes}\nnext"), 11);
  EXPECT_EQ(draw("\\q:co\nnext"), 6);
  EXPECT_EQ(draw("\\q{Cut\nhere}"), 7);
  EXPECT_EQ(state.choice_counter, 5);
}

// Rows of a line in a column from x = 5 to `right` (characters 8 wide):
// the row's characters as markup_row answers them.
TEST_F(Markup, RowsWrapAtTheLastBlankInsideTheColumn) {
  struct row {
    const char* text;
    int right;
    int length;
  };
  for (const row& r : {
           row{"aaa bbb ccc\nnext", 200, 12},        // fits: the whole line and its line feed
           row{"aaa bbb ccc", 93, 11},               // ends exactly at the edge
           row{"aaa bbb ccc", 92, 8},                // one pixel short: "ccc" goes to the next row
           row{"aaa bbb ccc", 60, 4},                // "aaa bbb" reaches 61
           row{"aaa   bbb ccc", 60, 6},              // the blanks after the break go with the row
           row{"aaaaaaaaaa bb cc", 40, 11},          // a first word wider than the column is cut
           row{"aaaaaaaaaaaaaaaa", 40, 16},          // no blank: not wrapped
           row{"aaa\\ bbb\\x20ccc ddd", 60, 16},     // coded blanks are no places to wrap
           row{"\\fbaaa\\fn bbb ccc", 60, 10},       // the blank after a font code is
           row{"aa \\H\\H\\H\\H\\H\\H x", 40, 3},    // symbols reach past the edge
           row{"aaa bbb ", 61, 8},                   // a trailing blank past the edge: no empty row
           row{"", 40, 0},
       }) {
    EXPECT_EQ(markup_row(p, state, m, 5, r.text, true, r.right), r.length) << r.text << " in " << r.right;
  }
  EXPECT_EQ(markup_row(p, state, m, 5, "a\\b c d e f", false, 40), 4);  // markup off: every blank counts
}

TEST_F(Markup, AWrappedLineIsDrawnRowByRowAndALineThatFitsAsBefore) {
  const char* text = "\\fbWelcome!\\fn These first steps show\nend";
  const int whole = draw(text);
  const std::vector<recording_painter::run> unwrapped = p.runs;
  p.runs.clear();
  state.current_font = 7;
  recording_painter measurer;
  const int row = markup_row(measurer, state, m, 5, text, true, 1000);
  EXPECT_EQ(row, whole);
  EXPECT_EQ(markup_line(p, state, m, 5, 100, text, true, &tenths, row), whole);
  ASSERT_EQ(p.runs.size(), unwrapped.size());
  for (size_t i = 0; i < p.runs.size(); ++i) EXPECT_EQ(p.runs[i].text, unwrapped[i].text);

  // In 20 characters the line takes three rows; the bold font carries on.
  recording_painter rows;
  state.current_font = 7;
  std::vector<std::string> drawn;
  for (const char* at = text; *at && drawn.size() < 5;) {
    recording_painter measurer;
    const int n = markup_row(measurer, state, m, 5, at, true, 5 + 8 * 20);
    const size_t before = rows.runs.size();
    EXPECT_EQ(markup_line(rows, state, m, 5, 0, at, true, &tenths, n), n);
    std::string row;
    for (size_t i = before; i < rows.runs.size(); ++i) row += rows.runs[i].text;
    drawn.push_back(row);
    at += n;
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{"Welcome! These first ", "steps show", "end"}));
  EXPECT_EQ(rows.runs[0].font, 6);
  EXPECT_EQ(rows.runs[1].font, 7);
}

// A box whose field runs past the 30 characters read: the rest of the field
// is text, on the line drawn whole and on its rows in a column 100 wide.
TEST_F(Markup, RowsOfALineWithALongBoxFieldDrawWhatTheWholeLineDraws) {
  const char* text = "\\r{w10h10xxxxxxxxxxxxxxxxxxxxxxxxy alpha beta gamma delta} tail";
  const int whole = draw(text);
  const std::string unwrapped = p.text();
  EXPECT_EQ(unwrapped, " alpha beta gamma delta} tail");
  ASSERT_EQ(p.boxes.size(), 1u);

  recording_painter rows;
  std::vector<std::string> drawn;
  int taken = 0;
  while (taken < whole && drawn.size() < 8) {
    recording_painter measurer;
    const int n = markup_row(measurer, state, m, 5, text + taken, true, 5 + 100);
    ASSERT_GT(n, 0);
    const size_t before = rows.runs.size();
    EXPECT_EQ(markup_line(rows, state, m, 5, 0, text + taken, true, &tenths, n), n);
    std::string row;
    for (size_t i = before; i < rows.runs.size(); ++i) row += rows.runs[i].text;
    drawn.push_back(row);
    taken += n;
  }
  EXPECT_EQ(taken, whole);
  EXPECT_EQ(drawn, (std::vector<std::string>{" alpha beta ", "gamma delta} ", "tail"}));
  ASSERT_EQ(rows.boxes.size(), 1u);
  EXPECT_EQ(rows.boxes[0].width, p.boxes[0].width);
}

TEST(MarkupScan, TextHeightAndChoiceScanReadCodesAsTheRenderer) {
  EXPECT_EQ(markup_text_tenths("\\\\v15"), 10);  // an escaped backslash, then text
  EXPECT_EQ(markup_text_tenths("\\v15\\v05"), 5);  // the last code of a line counts
  EXPECT_EQ(markup_text_tenths("a\n\\v20b\n"), 40);
  EXPECT_EQ(find_choice_codes("\\\\q{No} \\q{Yes} \\x5cq \\q", 12), (std::vector<int>{9, 23}));
  EXPECT_EQ(find_choice_codes("\\q{A}\\q{B}\\q{C}", 2).size(), 2u);
  EXPECT_EQ(count_choice_codes("\\\\q{A}"), 0);
}

TEST(MarkupScan, BoxFillColoursAreTheTableEntries) {
  EXPECT_STREQ(color_table_entry(COLOR_TAB_HEADING).name, "TAB_HEADING");
  EXPECT_STREQ(color_table_entry(COLOR_TAB_ELEM_1).name, "TAB_ELEM_1");
  EXPECT_STREQ(color_table_entry(COLOR_TAB_ELEM_2).name, "TAB_ELEM_2");
}

TEST(MarkupScan, PathBufferKeeps259Characters) {
  set_rich_text_buffer(std::string(400, 'p').c_str());
  EXPECT_EQ(std::string(get_rich_text_buffer()), std::string(259, 'p'));
  set_rich_text_buffer(nullptr);
  EXPECT_STREQ(get_rich_text_buffer(), "");
}

}  // namespace
