// Hostile centre texts (a lesson's comment or play text) through the cut
// into the end-of-play box's lines and its placement: never more than six
// lines of at most 39 characters, the contract's place inside its line, and
// every line placed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/table_centre_plan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const centre_lines cut = cut_centre_lines(text);
  if (cut.lines.empty() || cut.lines.size() > CENTRE_MAX_LINES) std::abort();
  std::vector<int> widths;
  for (const std::string& line : cut.lines) {
    if (line.size() > CENTRE_MAX_LINE || line.find('\f') != std::string::npos) std::abort();
    widths.push_back(7 * static_cast<int>(line.size()));
  }
  if (cut.symbol_line >= static_cast<int>(cut.lines.size())) std::abort();
  if (cut.symbol_line >= 0 && cut.symbol_column >= static_cast<int>(cut.lines[cut.symbol_line].size())) std::abort();
  table_input in;
  in.width = 304, in.height = 277, in.max_width = 96, in.max_height = 128, in.card_width = 84, in.card_height = 112;
  in.margin_x = 4, in.margin_y = 7, in.screen_mode = 3, in.char_width = 7, in.char_height = 16, in.tall = true;
  in.extra_line = 6, in.box_indent = 4, in.box_line_unit = 6;
  const multi_line_box box = place_multi_line_box(compute_table_geometry(in), in, cut, widths, 0);
  if (box.line_at.size() != cut.lines.size()) std::abort();
  return 0;
}
