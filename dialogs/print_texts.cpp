// The walk over the step's print texts.
#include "dialogs/print_texts.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/language.h"
#include "lessons/lesson_blocks.h"

namespace {

constexpr int LIST_START = 0, LIST_BID = 1, LIST_PLAY = 2;

// The headings: German, English (every other language) and French, in
// code page 1252.
const char* const HEADINGS[3][2] = {
    {"\n\\fb    Erkl\xe4rung zur Reizung\\fn\n\n\n\n", "\n\\fb    Erkl\xe4rung zum Spiel\\fn\n\n\n\n"},
    {"\n\\fb    Explanation of the auction\\fn\n\n\n\n", "\n\\fb    Explanation of the play\\fn\n\n\n\n"},
    {"\n\\fb    Explication des ench\xe8res\\fn\n\n\n\n", "\n\\fb    Explication du jeu\\fn\n\n\n\n"},
};

bool has_text(const print_list& l, int i) { return i < PRINT_TEXTS && l.texts[i] != nullptr; }

int count_marks(const std::string& s) {
  int n = 0;
  for (size_t p = s.find("\\r"); p != std::string::npos; p = s.find("\\r", p + 2)) ++n;
  return n;
}

// Counts blocks until the wanted one; fills it when reached.
struct walker {
  int wanted;
  int seen = 0;
  print_block* out;

  bool take(int kind, int style, const char* text, const char* tricks, const overview_item* item) {
    if (seen++ != wanted) return false;
    out->kind = kind;
    out->style = style;
    out->item = item;
    out->text.clear();
    if (text) {
      char buffer[PRINT_BLOCK_CHARS + 1];
      expand_building_blocks(buffer, sizeof buffer, text);  // cut at the buffer when too long
      out->text = buffer;
      if (tricks) {
        out->text += '\n';
        out->text += tricks;
        if (out->text.size() > PRINT_BLOCK_CHARS) out->text.resize(PRINT_BLOCK_CHARS);
      }
      if (style != PB_DIAGRAM && count_marks(out->text) >= 3) out->style = PB_MARKED;
    }
    return true;
  }
};

bool overviews(walker& w, const print_text_lists& t, int list, int index) {
  for (const print_overview& o : t.overviews) {
    if (!o.item) break;
    if (o.purpose - 4 == list && o.index == index && w.take(PB_OVERVIEW, PB_PLAIN, nullptr, nullptr, o.item))
      return true;
  }
  return false;
}

bool walk_list(walker& w, const print_text_lists& t, int list, const char* heading) {
  const print_list& l = t.lists[list];
  for (int i = 0; has_text(l, i); ++i) {
    const int flags = l.flags[i];
    if (i == 0 && heading && !(flags & PF_NO_HEADING) && w.take(PB_HEADING, PB_PLAIN, heading, nullptr, nullptr))
      return true;
    if (list != LIST_BID && l.positions[i] && !(flags & PF_NO_DIAGRAM) &&
        w.take(PB_TEXT, PB_DIAGRAM, l.positions[i], nullptr, nullptr))
      return true;
    const char* tricks = list != LIST_BID && l.tricks[i] && !(flags & PF_NO_TRICKS) ? l.tricks[i] : nullptr;
    if (!(flags & PF_NO_TEXT) && w.take(PB_TEXT, PB_PLAIN, l.texts[i], tricks, nullptr)) return true;
    if (overviews(w, t, list, i)) return true;
  }
  return false;
}

}  // namespace

const char* print_heading(int which) {
  const int language = get_ui_language();
  const int row = language == 1 ? 0 : language == 2 ? 2 : 1;  // "EDFIAP"
  return HEADINGS[row][which ? 1 : 0];
}

bool next_print_block(const print_text_lists& t, print_block* block, int* number) {
  block->kind = PB_TEXT;
  block->style = PB_PLAIN;
  walker w{*number, 0, block};
  ++*number;
  if (walk_list(w, t, LIST_START, nullptr)) return true;
  const print_list& bid = t.lists[LIST_BID];
  const bool bid_substantial = (has_text(bid, 0) && std::strlen(bid.texts[0]) > 4) || has_text(bid, 1);
  const bool headings = bid_substantial && has_text(t.lists[LIST_PLAY], 0);
  if (bid_substantial && walk_list(w, t, LIST_BID, headings ? print_heading(0) : nullptr)) return true;
  return walk_list(w, t, LIST_PLAY, headings ? print_heading(1) : nullptr);
}

// ---- the explanations' layout -------------------------------------------------

#include "dialogs/print_page.h"

namespace {

constexpr int LINE = PRINT_LINE_HEIGHT;
constexpr int FONT_NORMAL = 21, FONT_COMPACT = 23;

int count_lines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n + (s.empty() || s.back() != '\n' ? 1 : 0);
}

// The lines of a column: each ends at a NUL, line feed or carriage return.
std::vector<std::string> column_lines(const std::string& s) {
  std::vector<std::string> out;
  size_t p = 0;
  while (p < s.size()) {
    size_t e = s.find_first_of(std::string("\n\r\0", 3), p);
    if (e == std::string::npos) e = s.size();
    out.push_back(s.substr(p, e - p));
    if (e < s.size() && s[e] == '\0') break;
    p = e + 1;
  }
  return out;
}

// A line's length for the table's columns: no backslashes, its line feed counted.
int table_line_chars(const std::string& s, int* longest) {
  int len = 0, lines = 0;
  for (char c : s) {
    if (c == '\\') continue;
    ++len;
    if (c == '\n') {
      if (len > *longest) *longest = len;
      len = 0;
      ++lines;
    }
  }
  if (len > *longest) *longest = len;
  return lines + (len > 0 || lines == 0 ? 1 : 0);
}

// Each line of a text as the printed lines take them: a line ends at NUL,
// line feed or carriage return, and one more of those directly after it is
// skipped.
template <typename Each>
void for_each_print_line(const std::string& s, Each each) {
  size_t p = 0;
  while (p < s.size() && s[p] != '\0') {
    size_t e = s.find_first_of(std::string("\n\r\0", 3), p);
    if (e == std::string::npos) e = s.size();
    each(s.substr(p, e - p));
    if (e >= s.size() || s[e] == '\0') break;
    p = e + 1;
    if (p < s.size() && (s[p] == '\n' || s[p] == '\r')) ++p;
  }
}

struct text_printer {
  print_measurer& m;
  std::vector<print_item>* items;
  int y;
  int bw, bh;
  int font;
  const print_layout_record& l = print_layout;

  // Where the texts' rows end: two blanks inside the compact form's frame,
  // and in two columns two blanks before the right column. The air keeps a
  // row clear of its neighbour on a printer that sets the letters a little
  // wider than the text measured.
  int text_right() const { return l.left_margin + 84 * bw; }
  int left_column_right() const { return l.left_margin + 42 * bw; }

  void sheet() {
    items->push_back({PI_SHEET, 0, 0, {}, 0});
    y = l.top_margin;
  }
  void test() {
    if (print_page_is_full(y)) sheet();
  }
  void frame(int x, int top, int x2, int bottom) { items->push_back({PI_FRAME, x, top, {}, 0, x2, bottom}); }
  void box(int colour, int x, int top, int x2, int bottom) {
    items->push_back({PI_BOX, x, top, {}, colour, x2, bottom});
  }
  void line(int x, const std::string& t) { items->push_back({PI_LINE, x, y, t, font}); }
  // One row of a wrapped line after the row of item `before` (-1: none);
  // the row's item.
  int row(int x, const print_row& r, int before) {
    line(x, r.text);
    items->back().row_of = before;
    items->back().rest = r.rest;
    return static_cast<int>(items->size()) - 1;
  }

  // A line's rows in the column from x to right; at least the one row.
  std::vector<print_row> rows_of(const std::string& t, int x, int right) {
    return print_line_rows(m, t, font, x, right);
  }

  // The rows beyond one a line that a text's long lines take in the column
  // from x to right.
  int wrapped_rows(int x, int right, const std::string& s) {
    int n = 0;
    for_each_print_line(s, [&](const std::string& t) { n += static_cast<int>(rows_of(t, x, right).size()) - 1; });
    return n;
  }

  // Lines one after another, each wrapped within the column from x to
  // right; y advances by each row's height, with the page-break test after
  // every row.
  void lines(int x, int right, const std::string& s) {
    for_each_print_line(s, [&](const std::string& t) {
      int before = -1;
      for (const print_row& r : rows_of(t, x, right)) {
        before = row(x, r, before);
        y += m.line_tenths(r.text, font) * LINE / 10;
        test();
      }
    });
  }

  void compact_columns(const print_block& b) {
    const int n = count_lines(b.text);
    const int half = (n + 1) / 2;
    font = FONT_COMPACT;
    size_t split = std::string::npos;
    int feeds = 0;
    for (size_t i = 0; i < b.text.size(); ++i)
      if (b.text[i] == '\n' && ++feeds == half) {
        split = i + 1;
        break;
      }
    const std::string left = split == std::string::npos ? b.text : b.text.substr(0, split);
    const std::string right = split == std::string::npos ? std::string() : b.text.substr(split);
    const std::vector<std::string> lc = column_lines(left), rc = column_lines(right);
    // Line k of each column starts on the same row; a pair takes the rows of
    // its longer line, so that a long line wraps within its column and
    // never runs into the other.
    const int lx = l.left_margin + bw, rx = l.left_margin + 44 * bw;
    std::vector<std::vector<print_row>> lrows, rrows;
    for (const std::string& t : lc) lrows.push_back(rows_of(t, lx, left_column_right()));
    for (const std::string& t : rc) rrows.push_back(rows_of(t, rx, text_right()));
    const size_t pairs = std::min(lrows.size(), rrows.size());
    int rows = 0;
    for (size_t k = 0; k < lrows.size(); ++k)
      rows += static_cast<int>(k < pairs ? std::max(lrows[k].size(), rrows[k].size()) : lrows[k].size());
    if (print_page_is_full(y + LINE * rows + bh / 4 + (b.kind == PB_HEADING ? 190 : 0))) sheet();
    frame(l.left_margin + bw / 2, y - bh / 4, l.left_margin + 86 * bw, y + bh / 4 + LINE * rows);
    size_t k = 0;
    for (; k < pairs; ++k) {
      int left_before = -1, right_before = -1;
      for (size_t r = 0; r < lrows[k].size() || r < rrows[k].size(); ++r) {
        if (r < lrows[k].size()) left_before = row(lx, lrows[k][r], left_before);
        if (r < rrows[k].size()) right_before = row(rx, rrows[k][r], right_before);
        y += LINE;
        test();
      }
    }
    std::string rest;
    for (size_t i = k; i < lc.size(); ++i) rest += lc[i] + '\n';
    lines(lx, left_column_right(), rest);
  }

  void text_block(const print_block& b, bool compact) {
    if (b.kind == PB_HEADING && print_page_is_full(y + 190)) sheet();
    if (!compact) {
      lines(l.left_margin + 12 * bw, text_right(), b.text);
      return;
    }
    font = FONT_NORMAL;
    if (b.style == PB_MARKED) y += LINE / 2;
    if (b.style == PB_DIAGRAM)
      frame(l.left_margin + bw / 2, y - bh / 4, l.left_margin + 86 * bw,
            y + bh / 4 + LINE * (count_lines(b.text) + wrapped_rows(l.left_margin + bw, text_right(), b.text)));
    lines(l.left_margin + bw, text_right(), b.text);
    font = FONT_COMPACT;
  }

  void overview(const overview_item& o, bool compact) {
    if (compact) font = FONT_NORMAL;
    int c1 = 0, c2 = 0, elements = 0;
    for (const overview_elem* e = o.first; e; e = e->next, ++elements) {
      table_line_chars(e->label ? e->label : "", &c1);
      table_line_chars(e->text && e->text->text ? e->text->text : "", &c2);
    }
    if (c1 < 10) c1 = 10;
    if (c2 < 20) c2 = 20;
    const int bw1 = m.text_width(" "), bh1 = m.blank_height(font);
    const int x0 = l.left_margin + 20 * bw, x2 = x0 + (c1 + 5) * bw1;
    const int left = x0 - bw1 / 2, right = x2 + c2 * bw1 + bw1 / 2;
    y += bh / 4;
    const std::string heading = o.heading && o.heading->text ? o.heading->text : "";
    if (!heading.empty()) {
      const std::vector<std::string> hl = column_lines(heading);
      const int h = static_cast<int>(hl.size());
      if (print_page_is_full(y + bh1 + LINE * (h + elements))) sheet();
      box(PRINT_TAB_HEADING, left, y - bh1 / 4, right, y + bh1 / 4 + LINE * h);
      for (const std::string& t : hl) {
        line(x0, t);
        y += LINE;
        test();
      }
      y += bh1 / 4;
      test();
    }
    int index = 0;
    for (const overview_elem* e = o.first; e; e = e->next, ++index) {
      const std::vector<std::string> labels = column_lines(e->label ? e->label : "");
      const std::vector<std::string> values = column_lines(e->text && e->text->text ? e->text->text : "");
      const int r = static_cast<int>(labels.size() > values.size() ? labels.size() : values.size());
      if (print_page_is_full(y + LINE * r + bh1 / 6)) sheet();
      box(index % 2 ? PRINT_TAB_ELEM_2 : PRINT_TAB_ELEM_1, left, y - bh1 / 6, right, y + LINE * r + bh1 / 6);
      box(index % 2 ? PRINT_TAB_ELEM_2 : PRINT_TAB_ELEM_1, left, y - bh1 / 6, x2 - 2 * bw1, y + LINE * r + bh1 / 6);
      for (int k = 0; k < r; ++k) {
        if (k < static_cast<int>(labels.size())) line(x0, labels[k]);
        if (k < static_cast<int>(values.size())) line(x2, values[k]);
        y += LINE;
        test();
      }
      y += bh1 / 4;
      test();
    }
    if (compact) font = FONT_COMPACT;
  }
};

}  // namespace

std::vector<print_row> print_line_rows(print_measurer& m, const std::string& line, int font_kind, int x, int right) {
  std::vector<print_row> rows;
  size_t at = 0;
  for (std::string& r : m.line_rows(line, font_kind, x, right)) {
    at = std::min(at + r.size(), line.size());
    rows.push_back({std::move(r), line.substr(at)});
  }
  if (rows.empty()) rows.push_back({line, {}});
  return rows;
}

void lay_out_print_texts(const print_text_lists& texts, print_measurer& m, std::vector<print_item>* items) {
  print_block b{};
  int number = 0;
  if (!next_print_block(texts, &b, &number)) return;
  const bool compact = print_compact_texts;
  const int font = compact ? FONT_COMPACT : FONT_NORMAL;
  text_printer p{m, items, print_layout.next_y, m.text_width(" "), m.blank_height(FONT_NORMAL), font};
  for (;;) {
    if (b.kind == PB_OVERVIEW) {
      if (b.item) p.overview(*b.item, compact);
    } else if (compact && b.style == PB_PLAIN) {
      p.compact_columns(b);
    } else {
      p.text_block(b, compact);
    }
    p.y += p.bh / 2;
    p.test();
    if (!next_print_block(texts, &b, &number)) break;
  }
}
