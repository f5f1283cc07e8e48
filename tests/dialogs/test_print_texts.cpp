// The walk over a step's print texts: the order of diagrams, texts,
// headings and overview tables, the entry flags and the long-block cut.
#include <algorithm>
#include <string>
#include <vector>

#include "core/language.h"
#include "dialogs/print_texts.h"
#include "dialogs/print_page.h"
#include "shell/markup.h"
#include "tests/dialogs/fixed_pitch.h"
#include "tests/support/engine_fixture.h"

namespace {

class PrintTexts : public EngineTest {
 protected:
  // "k/s:text" per block, the whole walk.
  std::vector<std::string> walk() {
    // The result is compared as a whole list, so a block too many, one missing or two in the wrong
    // order all fail the test.
    std::vector<std::string> out;
    print_block b{};
    // The next_print_block call moves n on by itself, which is why the loop has no step of its
    // own. The bound of 200 ends a walk that goes on giving blocks.
    for (int n = 0; n < 200;) {
      const int asked = n;
      if (!next_print_block(t, &b, &n)) {
        // The failing call moves n too, by exactly one, so a caller can't take an unchanged n as
        // the sign of the end; the return value is that sign.
        EXPECT_EQ(n, asked + 1);
        break;
      }
      out.push_back(std::to_string(b.kind) + "/" + std::to_string(b.style) + ":" +
                    (b.kind == PB_OVERVIEW ? std::string(b.item->key)
                     : b.kind == PB_HEADING ? (b.text == print_heading(0) ? "auction" : "play")
                                            : b.text.substr(0, 12)));
    }
    return out;
  }
  print_text_lists t{};
  overview_item ov{"ov1", nullptr, nullptr, nullptr};
};

TEST_F(PrintTexts, GeneralEntryGivesDiagramTextThenOverview) {
  t.lists[0].positions[0] = "diagram";
  t.lists[0].texts[0] = "general";
  t.lists[0].tricks[0] = "tricks";
  t.overviews[0] = {&ov, 4, 0};
  // The tricks are joined to the text by a line break and make one block with it, while the
  // diagram is a block of its own with another style.
  EXPECT_EQ(walk(), (std::vector<std::string>{"0/1:diagram", "0/0:general\ntric", "2/0:ov1"}));
  // PF_NO_TEXT takes the tricks away along with the text, since they are in the same block; the
  // overview doesn't depend on the entry's flags.
  t.lists[0].flags[0] = PF_NO_TEXT;
  EXPECT_EQ(walk(), (std::vector<std::string>{"0/1:diagram", "2/0:ov1"}));
  t.lists[0].flags[0] = PF_NO_DIAGRAM | PF_NO_TRICKS;
  EXPECT_EQ(walk(), (std::vector<std::string>{"0/0:general", "2/0:ov1"}));
}

TEST_F(PrintTexts, HeadingsOnlyWithSubstantialAuctionAndAPlayText) {
  struct row {
    const char* bid0;
    const char* bid1;
    const char* play0;
    int play_flags;
    std::vector<std::string> blocks;
  };
  const std::string auction = "1/0:auction", play = "1/0:play";
  // One auction text of 4 characters is too little and one of 5 is enough, yet the same 4
  // characters split over two texts count as enough. Without a play text the auction is printed,
  // but with no heading. PF_NO_HEADING on the play entry removes just the play heading.
  const row rows[] = {
      {"short", nullptr, "p", 0, {auction, "0/0:short", play, "0/0:p"}},
      {"abcd", nullptr, "p", 0, {"0/0:p"}},  // not substantial: the auction list is left out
      {"ab", "cd", "p", 0, {auction, "0/0:ab", "0/0:cd", play, "0/0:p"}},
      {"short", nullptr, nullptr, 0, {"0/0:short"}},
      {"short", nullptr, "p", PF_NO_HEADING, {auction, "0/0:short", "0/0:p"}},
  };
  for (const row& r : rows) {
    // The lists are cleared for each row, so that a text or flag of the row before can't decide
    // this one.
    t = print_text_lists{};
    t.lists[1].texts[0] = r.bid0;
    t.lists[1].texts[1] = r.bid1;
    t.lists[2].texts[0] = r.play0;
    t.lists[2].flags[0] = static_cast<uint16_t>(r.play_flags);
    EXPECT_EQ(walk(), r.blocks) << r.bid0;
  }
}

TEST_F(PrintTexts, HeadingsFollowTheLanguage) {
  set_ui_language(1);
  // The headings are in a single-byte character set, so the umlaut is the one byte e4. A hex
  // escape takes in every hex digit after it; here the letter r ends it, while a letter from a to
  // f would become part of the number.
  EXPECT_STREQ(print_heading(0), "\n\\fb    Erkl\xe4rung zur Reizung\\fn\n\n\n\n");
  set_ui_language(2);
  EXPECT_STREQ(print_heading(0), "\n\\fb    Explication des ench\xe8res\\fn\n\n\n\n");
  // Language 3 gets the English wording.
  set_ui_language(3);
  EXPECT_STREQ(print_heading(1), "\n\\fb    Explanation of the play\\fn\n\n\n\n");
  set_ui_language(0);
}

TEST_F(PrintTexts, MarkedStyleAndTheLongBlockCut) {
  // Three "\\r" codes in a text give the marked style, two leave it plain.
  t.lists[0].texts[0] = "a\\rb\\rc\\r";
  t.lists[0].texts[1] = "a\\rb\\r";
  // The lists hold bare pointers, so this string must live until the last next_print_block call
  // that reads it.
  const std::string long_text(5000, 'x');
  t.lists[0].texts[2] = long_text.c_str();
  print_block b{};
  int n = 0;
  ASSERT_TRUE(next_print_block(t, &b, &n));
  EXPECT_EQ(b.style, PB_MARKED);
  ASSERT_TRUE(next_print_block(t, &b, &n));
  EXPECT_EQ(b.style, PB_PLAIN);
  ASSERT_TRUE(next_print_block(t, &b, &n));
  EXPECT_EQ(b.text.size(), static_cast<size_t>(PRINT_BLOCK_CHARS));
  EXPECT_FALSE(next_print_block(t, &b, &n));
  // Three blocks moved n to 3, and the call that found nothing moved it once more.
  EXPECT_EQ(n, 4);
}

TEST_F(PrintTexts, EmptyRecordGivesNoBlock) {
  print_block b{};
  int n = 0;
  EXPECT_FALSE(next_print_block(t, &b, &n));
  // Even with nothing to print n goes from 0 to 1, the same step as at the end of a filled record.
  EXPECT_EQ(n, 1);
}

// What the renderer draws, in order: the characters and each code's effect
// (fonts, colours, symbols, boxes); characters 8 wide, as fixed_pitch has them.
class printed_effects : public markup_painter {
 public:
  // The transcript holds no positions, so a line drawn in rows at several places can equal the
  // same line drawn in one piece.
  std::string seen;
  int draw_run(int, int, const char* chars, int length) override {
    seen.append(chars, static_cast<size_t>(length));
    // The width returned has to agree with fixed_pitch, which the layout measures with; otherwise
    // rows found here would break at other words.
    return BW * length;
  }
  void select_font(int kind, int) override { seen += "<f" + std::to_string(kind) + ">"; }
  void set_colour(int code, int) override { seen += "<c" + std::to_string(code) + ">"; }
  int draw_symbol(int value, int, int, int, int) override {
    seen += "<s" + std::to_string(value) + ">";
    return 10;
  }
  void draw_box(int, int, int width, int height, int, char) override {
    seen += "<box " + std::to_string(width) + "x" + std::to_string(height) + ">";
  }
  void draw_icon(int, int) override { seen += "<i>"; }
  // A choice field takes 40 units of the line but leaves no trace in the transcript.
  int place_choice(int, int, int) override { return 40; }
};

// Rows found by the renderer's own wrapping, as the printed page's measurer
// finds them: each row measured, then laid out so that its codes carry on.
class markup_rows : public fixed_pitch {
 public:
  std::vector<std::string> line_rows(const std::string& line, int font, int x, int right) override {
    std::vector<std::string> rows;
    markup_state state;
    // Both fonts start as the line's font. The state is made once, outside the loop, because a
    // font or colour code in one row holds for the rows after it.
    state.default_font = state.current_font = font;
    const markup_metrics mm;
    printed_effects measurer;
    for (const char* p = line.c_str(); *p;) {
      const int n = markup_row(measurer, state, mm, x, p, true, right);
      // A row of no characters would leave p where it is and the loop would not end.
      if (n <= 0) break;
      // This drawing is done for its effect on the state: it runs the codes of the n characters
      // just measured, so the next row is measured in the right font. What the measurer records is
      // thrown away.
      markup_line(measurer, state, mm, x, 0, p, true, nullptr, n);
      rows.emplace_back(p, static_cast<size_t>(n));
      p += n;
    }
    return rows;
  }
};

// A row whose box code closes in a later row prints what the same row shows
// on screen: the row drawn as the printed page draws it (its own characters,
// its codes reading on into the rest of its line, in the fonts and colour
// the row before left) and the rows one after another draw the line whole.
TEST_F(PrintTexts, PrintedRowsDrawWhatTheLineDrawsWhole) {
  // The box field opened in front of "w10h10" holds far more text than one row takes, so its
  // closing brace falls in a later row. That is the case under test.
  const std::string text =
      "\\r{w10h10xxxxxxxxxxxxxxxxxxxxxxxxy alpha \\cr beta gamma delta epsilon zeta eta theta iota kappa "
      "lambda mu nu xi omicron pi rho sigma} tau \\fb upsilon phi chi psi omega and a tail long enough to wrap";
  t.lists[0].texts[0] = text.c_str();
  print_layout = compute_print_layout(72, 96, 200, 150);
  print_layout.next_y = 100;
  print_compact_texts = false;
  markup_rows m;
  std::vector<print_item> items;
  lay_out_print_texts(t, m, &items);
  // The globals are put back before the first assertion that can leave the test early. The items
  // already hold their places and need the layout no longer.
  print_compact_texts = true;
  print_layout = print_layout_record{};
  const auto first = std::find_if(items.begin(), items.end(), [](const print_item& i) { return i.kind == PI_LINE; });
  ASSERT_NE(first, items.end());
  // This checks the premise: with the brace in the first row, the comparison at the end would show
  // nothing about fields that run over a row's end.
  EXPECT_EQ(first->text.find('}'), std::string::npos) << "the box field closes in the first row: " << first->text;

  const markup_metrics mm;
  // There is one state for each item, not for each line, since row_of is an index into items.
  std::vector<markup_state> after(items.size());
  printed_effects rows;
  int drawn = 0;
  for (size_t k = 0; k < items.size(); ++k) {
    const print_item& i = items[k];
    if (i.kind != PI_LINE) continue;
    markup_state state;
    state.default_font = state.current_font = i.value;
    // A first row has a negative row_of and starts fresh in its own font. A later row takes over
    // the state its predecessor left, which is filled in already because items come in printing
    // order.
    if (i.row_of >= 0) state = after[static_cast<size_t>(i.row_of)];
    // The renderer must see the rest of the line to find where an open box field closes, but the
    // length passed below keeps it from drawing beyond the row.
    const std::string line = i.text + i.rest;
    EXPECT_EQ(markup_line(rows, state, mm, i.x, i.y, line.c_str(), true, nullptr, static_cast<int>(i.text.size())),
              static_cast<int>(i.text.size()));
    after[k] = state;
    ++drawn;
  }
  EXPECT_GE(drawn, 2);  // the line wraps, its box field over two rows

  printed_effects whole;
  markup_state state;
  state.default_font = state.current_font = 21;
  // No row length is given here, so the line is drawn to its end. The place 0, 0 doesn't matter to
  // the transcript.
  markup_line(whole, state, mm, 0, 0, text.c_str(), true, nullptr);
  EXPECT_EQ(rows.seen, whole.seen);
}

// ---- the layout -----------------------------------------------------------------

class PrintTextLayout : public PrintTexts {
 protected:
  void SetUp() override {
    PrintTexts::SetUp();
    print_layout = compute_print_layout(72, 96, 200, 150);
  }
  // These globals outlive the fixture. Putting them back here also covers a test that an assertion
  // ended early.
  void TearDown() override {
    print_compact_texts = true;
    print_early_page_end = false;
    print_layout = print_layout_record{};
    PrintTexts::TearDown();
  }
  std::vector<print_item> lay_out(int y, bool compact) {
    print_compact_texts = compact;
    // The start position is set for each layout, because the one before has moved next_y.
    print_layout.next_y = y;
    std::vector<print_item> items;
    lay_out_print_texts(t, m, &items);
    return items;
  }
  // Frames and boxes are left out; a text is written as "text@x,y" and a page break as "sheet", in
  // the order of the items.
  static std::vector<std::string> lines(const std::vector<print_item>& items) {
    std::vector<std::string> out;
    for (const print_item& i : items) {
      if (i.kind == PI_LINE) out.push_back(i.text + "@" + std::to_string(i.x) + "," + std::to_string(i.y));
      if (i.kind == PI_SHEET) out.push_back("sheet");
    }
    return out;
  }
  fixed_pitch m;
};

TEST_F(PrintTextLayout, CompactTextInTwoFramedColumns) {
  t.lists[0].texts[0] = "1\n2\n3\n4\n5";
  // The left column starts at 61 and the right one at 53 + 44 * 8 = 405.
  const int y = 300, l = 53 + BW, r = 53 + 44 * BW;
  auto items = lay_out(y, true);
  ASSERT_EQ(items[0].kind, PI_FRAME);
  EXPECT_EQ(items[0].x, 53 + BW / 2);
  EXPECT_EQ(items[0].y, y - BH / 4);
  EXPECT_EQ(items[0].x2, 53 + 86 * BW);
  // The left column gets the odd line: five lines make 3 and 2, so the frame is three lines high,
  // 57, plus its border.
  EXPECT_EQ(items[0].y2, y + BH / 4 + 57);
  const std::string Y = std::to_string(y), Y1 = std::to_string(y + 19), Y2 = std::to_string(y + 38);
  const std::string L = std::to_string(l), R = std::to_string(r);
  // The items go across, row by row, so 4 comes straight after 1 although it is the fourth line of
  // the text.
  EXPECT_EQ(lines(items), (std::vector<std::string>{"1@" + L + "," + Y, "4@" + R + "," + Y, "2@" + L + "," + Y1,
                                                     "5@" + R + "," + Y1, "3@" + L + "," + Y2}));
  for (const print_item& i : items) {
    if (i.kind == PI_LINE) {
      EXPECT_EQ(i.value, 23);
    }
  }

  t.lists[0].texts[0] = "single";
  items = lay_out(y, true);
  EXPECT_EQ(items[0].y2 - items[0].y, 19 + 2 * (BH / 4));
  EXPECT_EQ(lines(items), (std::vector<std::string>{"single@" + L + "," + Y}));
}

// A long line wraps within its column: the left column's rows stay left of
// the right column, whose line waits beside the pair's first row; the frame
// holds every row, and a row goes on in the fonts its line's row before left.
TEST_F(PrintTextLayout, LongLinesWrapWithinTheirColumn) {
  const std::string first = "Declarer counts his winners first and then looks for the ninth trick";  // 68
  const std::string text = first + "\nshort\nright one\nright two";
  t.lists[0].texts[0] = text.c_str();
  const int y = 300;
  const std::string L = std::to_string(53 + BW), R = std::to_string(53 + 44 * BW);
  const std::string Y = std::to_string(y), Y1 = std::to_string(y + 19), Y2 = std::to_string(y + 38);
  const auto items = lay_out(y, true);
  ASSERT_EQ(items[0].kind, PI_FRAME);
  // The first pair of lines is two rows high because its left line wraps, and the second pair
  // starts below both rows: 2 + 1 = 3 rows of 19.
  EXPECT_EQ(items[0].y2, y + BH / 4 + 3 * 19);
  EXPECT_EQ(lines(items), (std::vector<std::string>{"Declarer counts his winners first and @" + L + "," + Y,
                                                     "right one@" + R + "," + Y,
                                                     "then looks for the ninth trick@" + L + "," + Y1,
                                                     "short@" + L + "," + Y2, "right two@" + R + "," + Y2}));
  for (size_t k = 0; k < items.size(); ++k) {
    const print_item& i = items[k];
    if (i.kind != PI_LINE) continue;
    if (i.x == 53 + BW) {
      EXPECT_LE(i.x + static_cast<int>(i.text.size()) * BW, 53 + 43 * BW) << i.text;
    }
    // Item 0 is the frame and item 1 the long line's first row, so the row that goes on from it
    // has row_of 1. The right column's line between them doesn't disturb the link.
    EXPECT_EQ(i.row_of, i.text == "then looks for the ninth trick" ? 1 : -1) << i.text;
  }

  // The normal form wraps at the same right edge, from its own text x.
  const std::string x = std::to_string(53 + 12 * BW);
  const std::string wide = first + " while the defenders signal their count";  // 107
  t.lists[0].texts[0] = wide.c_str();
  EXPECT_EQ(lines(lay_out(100, false)),
            (std::vector<std::string>{
                "Declarer counts his winners first and then looks for the ninth trick @" + x + ",100",
                "while the defenders signal their count@" + x + ",119"}));
}

TEST_F(PrintTextLayout, NormalLinesAdvanceByTheirHeight) {
  t.lists[0].texts[0] = "#15\na\r\nb\n\nc";
  const std::string x = std::to_string(53 + 12 * BW);
  const auto items = lay_out(100, false);
  // The "#15" line is 28 high, the others 19. The carriage return after "a" is dropped, and the
  // empty line takes no height: "b" is at 147 and "c" at 166.
  EXPECT_EQ(lines(items), (std::vector<std::string>{"#15@" + x + ",100", "a@" + x + ",128", "b@" + x + ",147",
                                                     "c@" + x + ",166"}));
  for (const print_item& i : items) EXPECT_NE(i.kind, PI_FRAME);
}

TEST_F(PrintTextLayout, HeadingKeepsTenLinesBeforeThePageEnd) {
  t.lists[1].texts[0] = "a bid text";
  t.lists[2].texts[0] = "p";
  t.lists[1].flags[0] = 0;
  print_layout.top_margin = 60;
  // Ten lines of 19 from 830 reach 1020, which still fits; one unit lower the heading goes to a
  // new sheet and starts at its top margin, 60.
  EXPECT_NE(lines(lay_out(830, false))[0], "sheet");
  const auto broken = lines(lay_out(831, false));
  ASSERT_EQ(broken[0], "sheet");
  EXPECT_NE(broken[1].find(",60"), std::string::npos) << broken[1];
}

TEST_F(PrintTextLayout, OverviewElementsAlternateTheirColours) {
  lesson_text v1{0, 0, "one"}, v2{0, 0, "two"}, v3{0, 0, "three"}, head{0, 0, "Table"};
  // The elements are made from last to first so that each can point to the one after it; the
  // printed order is e1, e2, e3.
  overview_elem e3{"c", &v3, nullptr}, e2{"b", &v2, &e3}, e1{"a", &v1, &e2};
  overview_item item{"ov", nullptr, &head, &e1};
  t.lists[0].texts[0] = "x";
  // The entry needs a text to exist, but the flag keeps it off the page, so the boxes collected
  // below come from the overview alone.
  t.lists[0].flags[0] = PF_NO_TEXT;
  t.overviews[0] = {&item, 4, 0};
  std::vector<int> colours;
  for (const print_item& i : lay_out(200, false))
    if (i.kind == PI_BOX) colours.push_back(i.value);
  // The heading is one box and an element is two boxes of one colour; the colour changes from
  // element to element, not from box to box.
  EXPECT_EQ(colours, (std::vector<int>{PRINT_TAB_HEADING, PRINT_TAB_ELEM_1, PRINT_TAB_ELEM_1, PRINT_TAB_ELEM_2,
                                       PRINT_TAB_ELEM_2, PRINT_TAB_ELEM_1, PRINT_TAB_ELEM_1}));
}

}  // namespace
