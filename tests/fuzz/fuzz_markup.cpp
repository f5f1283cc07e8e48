// Hostile marked-up text line by line through the renderer's layout pass,
// with markup on and off and with and without a choice window: every line
// moves on, never past the text's end, and the runs handed to the painter
// stay within the line and within 255 characters; wrapped rows likewise,
// and together they draw every character and code that the line drawn in
// one piece draws, in the same order, also when each row is handed out as
// the printed page takes it (its characters and the rest of its line).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/print_page.h"
#include "shell/markup.h"

namespace {

class checking_painter : public markup_painter {
 public:
  int draw_run(int, int, const char* chars, int length) override {
    if (length <= 0 || length > MARKUP_RUN_MAX) std::abort();
    for (int i = 0; i < length; ++i)
      if (chars[i] == '\0') std::abort();
    return 8 * length;
  }
  void select_font(int, int) override {}
  void set_colour(int, int) override {}
  int draw_symbol(int, int, int, int, int) override { return 8; }
  void draw_box(int, int, int, int, int, char) override {}
  void draw_icon(int, int) override {}
  int place_choice(int index, int, int) override { return index < 2 ? 56 : 40; }
};

// right 0: lines drawn whole; else rows wrapped in a column to `right`.
void run(const std::string& text, bool markup, bool choices, int right) {
  checking_painter painter;
  markup_state state;
  state.choice_window = choices;
  state.default_font = state.current_font = 7;
  const markup_metrics m;
  const char* p = text.c_str();
  const char* end = p + text.size();
  int y = 0;
  while (true) {
    int tenths = 10;
    const int row = right > 0 ? markup_row(painter, state, m, 5, p, markup, right) : -1;
    if (right > 0 && (row < 0 || row > end - p)) std::abort();
    const int n = markup_line(painter, state, m, 5, y, p, markup, &tenths, row);
    if (right > 0 && n != row) std::abort();
    if (n < 0 || n > end - p || (n == 0) != (p == end)) std::abort();
    if (n == 0) break;
    p += n;
    y += tenths;
  }
}

// What a drawing puts on the screen, places left out: the characters one by
// one (a long run may go out in pieces), and each code's drawn effect.
class effect_recorder : public markup_painter {
 public:
  std::string seen;
  int draw_run(int, int, const char* chars, int length) override {
    seen.append(chars, static_cast<size_t>(length));
    return 8 * length;
  }
  void select_font(int kind, int) override { mark('F', kind); }
  void set_colour(int code, int) override { mark('C', code); }
  int draw_symbol(int value, int, int, int, int) override {
    mark('S', value);
    return 8;
  }
  void draw_box(int, int, int width, int height, int outline, char fill) override {
    mark('B', width);
    mark('h', height);
    mark('o', outline);
    mark('f', static_cast<unsigned char>(fill));
  }
  void draw_icon(int, int) override { mark('I', 0); }
  int place_choice(int index, int, int) override {
    mark('Q', index);
    return 40;
  }

 private:
  void mark(char what, int value) {
    seen += '\x01';
    seen += what;
    seen += std::to_string(value);
  }
};

// Hands out rows already found, as the printed page's measurer finds them.
class found_rows : public print_measurer {
 public:
  std::vector<std::string> rows;
  int text_width(const char* t) override { return 8 * static_cast<int>(std::string(t).size()); }
  int symbol_width(int) override { return 8; }
  int blank_height(int) override { return 16; }
  int line_tenths(const std::string&, int) override { return 10; }
  std::vector<std::string> line_rows(const std::string&, int, int, int) override { return rows; }
};

bool same_state(const markup_state& a, const markup_state& b) {
  return a.current_font == b.current_font && a.current_colour == b.current_colour &&
         a.choice_counter == b.choice_counter;
}

// Each line drawn whole and drawn as its rows in a column to `right`: the
// same effects, and the same state after it.
void compare_rows(const std::string& text, bool markup, bool choices, int right) {
  markup_state whole_state, rows_state;
  whole_state.choice_window = rows_state.choice_window = choices;
  whole_state.default_font = whole_state.current_font = rows_state.default_font = rows_state.current_font = 7;
  const markup_metrics m;
  const char* p = text.c_str();
  const char* end = p + text.size();
  while (p < end) {
    effect_recorder whole, rows;
    const int line = markup_line(whole, whole_state, m, 5, 0, p, markup, nullptr);
    if (line <= 0) std::abort();
    markup_state printed_state = rows_state;
    found_rows found;
    int taken = 0;
    while (taken < line) {
      checking_painter measurer;
      const int row = markup_row(measurer, rows_state, m, 5, p + taken, markup, right);
      if (row <= 0 || taken + row > line) std::abort();
      if (markup_line(rows, rows_state, m, 5, 0, p + taken, markup, nullptr, row) != row) std::abort();
      found.rows.emplace_back(p + taken, static_cast<size_t>(row));
      taken += row;
    }
    if (rows.seen != whole.seen || !same_state(rows_state, whole_state)) std::abort();
    // The printed page takes the line without its terminator.
    const size_t chars = std::string(p, static_cast<size_t>(line)).find_first_of("\n\r");
    const std::string text_line(p, chars == std::string::npos ? static_cast<size_t>(line) : chars);
    if (!found.rows.empty()) found.rows.back().resize(found.rows.back().size() - (static_cast<size_t>(line) - text_line.size()));
    effect_recorder printed;
    for (const print_row& r : print_line_rows(found, text_line, 7, 5, right)) {
      const std::string both = r.text + r.rest;
      const int n = static_cast<int>(r.text.size());
      if (markup_line(printed, printed_state, m, 5, 0, both.c_str(), markup, nullptr, n) != n) std::abort();
    }
    if (printed.seen != whole.seen || !same_state(printed_state, whole_state)) std::abort();
    p += line;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text.erase(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  for (const bool markup : {true, false})
    for (const bool choices : {true, false})
      for (const int right : {0, 60}) {
        run(text, markup, choices, right);
        if (right > 0) compare_rows(text, markup, choices, right);
      }
  markup_text_tenths(text.c_str());
  for (const int at : find_choice_codes(text.c_str(), 12))
    if (at < 1 || static_cast<size_t>(at) >= text.size() || text[static_cast<size_t>(at)] != 'q') std::abort();
  return 0;
}
