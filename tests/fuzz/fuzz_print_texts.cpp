// Hostile lesson texts through the printed explanations: the input split
// at 0x01 bytes fills the three print lists (flags from the first byte of
// each piece) and one overview; the walk and both layout forms must end,
// every block stay within its limit, and the printable size take any
// PAGEZOOM without overflow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/print_page.h"
#include "dialogs/print_state.h"
#include "dialogs/print_texts.h"

namespace {

class measure : public print_measurer {
 public:
  int text_width(const char* t) override { return static_cast<int>(std::string(t).size()) * 8; }
  int symbol_width(int) override { return 10; }
  int blank_height(int) override { return 16; }
  int line_tenths(const std::string& line, int) override { return line.empty() ? 10 : 10 + (line[0] & 15); }
  // Rows of at most 40 characters, cut anywhere.
  std::vector<std::string> line_rows(const std::string& line, int, int, int) override {
    std::vector<std::string> rows;
    for (size_t at = 0; at < line.size(); at += 40) rows.push_back(line.substr(at, 40));
    if (rows.empty()) rows.emplace_back();
    return rows;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> pieces;
  for (size_t p = 0; p <= input.size() && pieces.size() < 40;) {
    size_t e = input.find('\x01', p);
    if (e == std::string::npos) e = input.size();
    pieces.push_back(input.substr(p, e - p));
    p = e + 1;
  }
  print_text_lists t{};
  lesson_text values[3] = {};
  overview_elem elems[3] = {};
  for (int i = 0; i < 3; ++i) {
    values[i] = {0, 0, pieces[i % pieces.size()].c_str()};
    elems[i] = {pieces[(i + 1) % pieces.size()].c_str(), &values[i], i < 2 ? &elems[i + 1] : nullptr};
  }
  overview_item item{"fuzz", nullptr, &values[0], &elems[0]};
  for (size_t i = 0; i < pieces.size(); ++i) {
    print_list& l = t.lists[i % 3];
    const int k = static_cast<int>(i / 3);
    if (k >= PRINT_TEXTS) break;
    l.texts[k] = pieces[i].c_str();
    l.flags[k] = pieces[i].empty() ? 0 : static_cast<uint8_t>(pieces[i][0]) & 15;
    if (i % 2) l.positions[k] = pieces[i].c_str();
    if (i % 3 == 2) l.tricks[k] = pieces[i].c_str();
  }
  t.overviews[0] = {&item, static_cast<int16_t>(4 + size % 3), 0};

  print_block b{};
  for (int n = 0; n < 400;) {
    if (!next_print_block(t, &b, &n)) break;
    if (b.text.size() > static_cast<size_t>(PRINT_BLOCK_CHARS)) std::abort();
  }
  print_layout = compute_print_layout(72, 96, 200, 150);
  print_layout.next_y = static_cast<int>(size % 1100);
  measure m;
  for (bool compact : {false, true}) {
    print_compact_texts = compact;
    std::vector<print_item> items;
    lay_out_print_texts(t, m, &items);
    for (const print_item& i : items)
      if (i.kind == PI_LINE && i.y > print_page_end() + 400) std::abort();
  }
  const print_size s = printable_size_of(4800, 6600, 5, input.c_str());
  if (s.width < 0 || s.height < 0) std::abort();
  return 0;
}
