// A deal title and a step subtitle, as a lesson file gives them, split into
// the game box's three lines and placed. The first byte picks the language
// and the chapter flag; a NUL ends the title. Every line is a piece of the
// two texts or the deal word with the title's first part; wrapping the
// lines to a width loses no character.
#include <cstdlib>
#include <string>

#include "core/language.h"
#include "graphics/info_box_plan.h"
#include "tests/fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz_reset_engine();
  set_ui_language(data[0] % LANGUAGE_COUNT);
  const bool wo_chapter = (data[0] & 0x80) != 0;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t end = input.find('\0');
  const std::string title = input.substr(0, end);
  const std::string subtitle = end == std::string::npos ? "" : input.substr(end + 1);
  const game_lines l = build_game_lines(title.c_str(), subtitle.c_str(), wo_chapter);
  const std::string sub = subtitle.substr(0, subtitle.find('\0'));
  for (const std::string& line : l.line)
    if (line.size() > title.size() + sub.size() + 32) std::abort();
  box_point at[3];
  box_line_positions(6, 16, 4, at);
  for (int order : {0, 1}) {
    game_facts f;
    f.step_order = order, f.gstat = 6, f.wo_chapter = wo_chapter, f.play_explanations = true;
    if (game_box_texts(l, f, at).size() > 3) std::abort();
  }
  // Wrapped at a width of the first byte's low bits, each character one
  // unit: the rows keep every character but the blanks at a break.
  const int limit = 1 + (data[0] & 0x1f);
  const auto width = [](const std::string& s) { return static_cast<int>(s.size()); };
  std::string rows[3] = {l.line[0], l.line[1], l.line[2]};
  wrap_game_rows(rows, limit, width);
  const auto letters = [](const std::string& s) {
    std::string out;
    for (char c : s)
      if (c != ' ') out += c;
    return out;
  };
  if (letters(rows[0] + rows[1] + rows[2]) != letters(l.line[0] + l.line[1] + l.line[2])) std::abort();
  return 0;
}
