// The program hints' file: which hint follows the stored number, header
// numbers, comments, lines outside any hint and the size of a hint.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "shell/prog_hints.h"

namespace {

prog_hint choose(const std::string& file, int stored) {
  FILE* f = std::tmpfile();
  std::fwrite(file.data(), 1, file.size(), f);
  std::rewind(f);
  prog_hint h = choose_prog_hint(f, stored);
  std::fclose(f);
  return h;
}

TEST(ProgHints, TheNextHintThenTheFirstAgain) {
  const std::string file = "before\n*note\n.1\none\n.3\nthree\r\n*skip\n.7\nseven\nmore\n.9\nnine";
  struct row {
    int stored, number;
    const char* text;
  };
  for (const row& r : {row{5, 7, "seven\nmore\n"}, row{9, 1, "one\n"}, row{-1, 1, "one\n"}, row{1, 3, "three\n"},
                       row{8, 9, "nine\n"}, row{2147483647, 1, "one\n"}}) {
    const prog_hint h = choose(file, r.stored);
    EXPECT_TRUE(h.any_header);
    EXPECT_EQ(h.number, r.number) << r.stored;
    EXPECT_EQ(h.text, r.text) << r.stored;
  }
}

TEST(ProgHints, HeaderNumbers) {
  struct row {
    const char* line;
    int number;  // -1: no number
  };
  for (const row& r : {row{". word 12", 12}, row{".", -1}, row{".abc", -1}, row{".007x5", 7},
                       row{".99999999999", 2147483647}, row{".2147483647", 2147483647},
                       row{".-4", 4}}) {
    int n = -1;
    const bool has = prog_hint_header_number(r.line, &n);
    EXPECT_EQ(has, r.number >= 0) << r.line;
    if (has) {
      EXPECT_EQ(n, r.number) << r.line;
    }
  }
}

TEST(ProgHints, HeadersWithoutNumbersEndAHint) {
  const std::string file = ".1\none\n.\nstray\n.2\ntwo\n.abc\nstray\n";
  EXPECT_EQ(choose(file, 0).text, "one\n");
  EXPECT_EQ(choose(file, 1).text, "two\n");
  EXPECT_EQ(choose(file, 5).text, "one\n");  // the same text when reached after the last
}

TEST(ProgHints, NoNumberedHeader) {
  for (const char* file : {"", "text only\n", ".\n.none\ntext\n"}) {
    const prog_hint h = choose(file, 4);
    EXPECT_FALSE(h.any_header) << file;
    EXPECT_EQ(h.number, -1);
    EXPECT_EQ(h.text, "No Texts?");
  }
}

TEST(ProgHints, LinesThatDoNotFitAreDroppedWhole) {
  const std::string filler(2039, 'f');  // 2,040 characters with its line feed
  const prog_hint h = choose(".1\n" + filler + "\n123456789\n1234\n", 0);
  EXPECT_EQ(h.text, filler + "\n1234\n");
  // A line longer than any hint is dropped, and a long header is still a
  // header.
  const std::string long_header = "." + std::string(5000, 'x') + "8\ntext\n";
  const prog_hint far = choose(".1\n" + std::string(9000, 'y') + "\nshort\n" + long_header, 1);
  EXPECT_EQ(far.number, 1);  // the header's digits lie beyond what is kept of it
  EXPECT_EQ(choose(".1\n" + std::string(9000, 'y') + "\nshort\n", 0).text, "short\n");
}

}  // namespace

namespace {

TEST(ProgHintWindow, CheckBoxSavesAndRestoresTheNumber) {
  int saved = -1;
  EXPECT_EQ(prog_hints_after_check(true, 6, &saved), -1);
  EXPECT_EQ(prog_hints_after_check(false, -1, &saved), 6);
  saved = -1;
  EXPECT_EQ(prog_hints_after_check(false, -1, &saved), 0);
}

TEST(ProgHintWindow, Places) {
  prog_hint_metrics m;
  m.cw = 7, m.lh = 16, m.screen_mode = 3, m.indent = 4, m.line_unit = 6, m.button_height = 22;
  m.cx_frame = m.cy_frame = 4;
  const hint_rect w = prog_hint_window_size(m);
  EXPECT_EQ(w.w, 316);
  EXPECT_EQ(w.h, 250);
  const hint_rect box = prog_hint_initial_check_box(m);
  EXPECT_EQ(box.x, 8);
  EXPECT_EQ(box.y, 220);
  EXPECT_EQ(box.w, 252);
  EXPECT_EQ(box.h, 20);
  m.screen_mode = 4;
  EXPECT_EQ(prog_hint_window_size(m).w, 316 + 7);
  m.screen_mode = 2;
  EXPECT_EQ(prog_hint_window_size(m).w, 309);
  EXPECT_EQ(prog_hint_window_size(m).h, 234);
  const hint_rect text = prog_hint_text_place(m, 300, 240, 30);
  EXPECT_EQ(text.x, 4);
  EXPECT_EQ(text.y, 6);
  EXPECT_EQ(text.w, 294);
  EXPECT_EQ(text.h, 240 - 30 - 12 - 32);
  const hint_rect moved = prog_hint_check_box_place(m, 300, 240, 30);
  EXPECT_EQ(moved.y, 240 - 30 - 12 - 16 - 8);
  EXPECT_EQ(moved.h, 24);
}

// The frame opens centred on the table centre, and a client too small for
// that keeps it whole inside, from its top left corner.
TEST(ProgHintWindow, TheFrameOpensOverTheTableCentre) {
  const int table[4] = {330, 220, 634, 498};
  struct row {
    int client_w, client_h;
    int x, y;
  } rows[] = {
      {966, 830, 322, 223},  // centred: (330 + 634) / 2 - 160, (220 + 498) / 2 - 136
      {600, 830, 280, 223},  // the right edge of the client
      {300, 200, 0, 0},      // smaller than the frame
  };
  for (const row& r : rows) {
    const hint_rect p = prog_hint_frame_place(table, 320, 272, r.client_w, r.client_h);
    EXPECT_EQ(p.x, r.x) << r.client_w;
    EXPECT_EQ(p.y, r.y) << r.client_w;
    EXPECT_EQ(p.w, 320);
    EXPECT_EQ(p.h, 272);
  }
}

}  // namespace
