// Reading the program hints' file.
#include "shell/prog_hints.h"

#include <algorithm>
#include <climits>

namespace {

// Characters kept of one line: more can neither fit a hint nor matter.
constexpr size_t LINE_KEEP = 4096;

}  // namespace

// Skips the first character, then everything up to a digit, so ".-12a" gives 12. When there is no
// digit, *number is left untouched.
bool prog_hint_header_number(std::string_view line, int* number) {
  size_t i = line.empty() ? 0 : 1;
  while (i < line.size() && (line[i] < '0' || line[i] > '9')) ++i;
  if (i == line.size()) return false;
  long long value = 0;
  // Capping at INT_MAX on each round keeps value * 10 + 9 well inside a long long for all 30
  // digits.
  for (int digits = 0; i < line.size() && digits < 30 && line[i] >= '0' && line[i] <= '9'; ++i, ++digits)
    value = std::min<long long>(value * 10 + (line[i] - '0'), INT_MAX);
  *number = static_cast<int>(value);
  return true;
}

bool prog_hint_chooser::add_line(std::string_view line) {
  if (!line.empty() && line[0] == '.') {
    // Tested before the number is read, so a '.' line ends the hint being collected even when it
    // has no number.
    if (collecting_) return false;
    int k = 0;
    if (!prog_hint_header_number(line, &k)) {
      // A header without a number ends the first hint as well, so that a
      // hint reads the same whether it is reached in turn or after the last.
      in_first_ = false;
      return true;
    }
    const bool first = !first_seen_;
    in_first_ = first;
    first_seen_ = true;
    // With 5 stored and headers 1, 6, 7, hint 1 is kept as the fallback, 6 replaces its text, and
    // header 7 ends the reading. With 9 stored no number is higher and hint 1 stays.
    if (k > stored_) {
      text_.clear();
      chosen_ = k;
      found_ = collecting_ = true;
    } else if (first) {
      text_.clear();
      chosen_ = k;
    }
    return true;
  }
  if (!line.empty() && line[0] == '*') return true;
  // Lines ahead of the first numbered header find both flags false and are dropped. A line that
  // does not fit is left out whole: at 2040 bytes a line of 6 still goes in (2047), one of 7 does
  // not.
  if ((collecting_ || in_first_) && text_.size() + line.size() + 1 < static_cast<size_t>(PROG_HINT_TEXT_SIZE)) {
    text_.append(line);
    text_ += '\n';
  }
  return true;
}

prog_hint prog_hint_chooser::result() const {
  prog_hint h;
  if (!found_ && !first_seen_) {
    h.text = PROG_HINT_NO_TEXTS;
    return h;
  }
  h.any_header = true;
  h.number = chosen_;
  h.text = text_;
  return h;
}

prog_hint choose_prog_hint(FILE* file, int stored) {
  prog_hint_chooser chooser(stored);
  std::string line;
  bool too_long = false;
  bool more = true;
  for (int c = std::fgetc(file); more && c != EOF; c = std::fgetc(file)) {
    if (c != '\n') {
      if (line.size() < LINE_KEEP) line += static_cast<char>(c);
      else too_long = true;
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A line too long to keep whole can only be a header or be dropped.
    if (!too_long || line[0] == '.' || line[0] == '*') more = chooser.add_line(line);
    line.clear();
    too_long = false;
  }
  // The last line may lack its line feed, so it is handed over here, unless the hint was already
  // complete.
  if (more && (!line.empty() || too_long)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!too_long || line[0] == '.' || line[0] == '*') chooser.add_line(line);
  }
  return chooser.result();
}

int prog_hints_after_check(bool ticked, int current, int* saved) {
  if (ticked) {
    *saved = current;
    return -1;
  }
  return *saved == -1 ? 0 : *saved;
}

namespace {

int text_height_rows(const prog_hint_metrics& m) {
  return (m.screen_mode >= 3 ? 13 : 12) * m.lh + 2 * m.line_unit;
}

}  // namespace

hint_rect prog_hint_window_size(const prog_hint_metrics& m) {
  int w = 43 * m.cw + (m.screen_mode == 3 ? m.cw : 0) + (m.screen_mode > 3 ? 2 * m.cw : 0) + 2 * m.cx_frame;
  return {0, 0, w, m.button_height + text_height_rows(m) + 2 * m.cy_frame};
}

hint_rect prog_hint_initial_check_box(const prog_hint_metrics& m) {
  return {2 * m.indent, text_height_rows(m), 36 * m.cw, m.lh + 4};
}

hint_rect prog_hint_text_place(const prog_hint_metrics& m, int cx, int cy, int ch) {
  return {m.indent, m.line_unit, cx - m.indent - 2, cy - ch - 2 * m.line_unit - 2 * m.lh};
}

// With lh 16, line_unit 4, cy 300 and ch 30 the text area ends at 234 and the box runs from 238 to
// 262, 8 above the control line.
hint_rect prog_hint_check_box_place(const prog_hint_metrics& m, int, int cy, int ch) {
  return {2 * m.indent, cy - ch - 2 * m.line_unit - m.lh - m.lh / 2, 36 * m.cw, m.lh + m.lh / 2};
}

hint_rect prog_hint_frame_place(const int table[4], int w, int h, int client_w, int client_h) {
  // The outer max wins when the frame is larger than the client: it then starts at 0, keeping its
  // top left corner in view.
  const auto inside = [](int at, int size, int room) { return std::max(0, std::min(at, room - size)); };
  const int x = (table[0] + table[2]) / 2 - w / 2;
  const int y = (table[1] + table[3]) / 2 - h / 2;
  return {inside(x, w, client_w), inside(y, h, client_h), w, h};
}
