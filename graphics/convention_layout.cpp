// The conventions layout: reading BID-CNV.HLZ and the edited system's values,
// the plan of a page's controls and the system file's text.
#include "graphics/convention_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/bidsys.h"
#include "core/bridge.h"
#include "core/helpers.h"
#include "core/help.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/startup.h"
#include "core/stringstore.h"

namespace {

// Parses the layout text into g_layout, lays a system's stored values over it, plans the controls
// of each page and turns the result back into the system file's text. set_edited_system picks the
// file; load_convention_layout reads both files and passes their text to read_convention_layout,
// which joins variant lines and hands each entry or directive to its reader. System values come
// last, because they are matched by name to the entries already read. The functions share
// g_layout, so one system is handled at a time, and write_system_file has to run before
// free_convention_layout.
convention_layout g_layout;
char g_system_name[BIDSYS_NAME_MAX + 1] = "";
char g_system_path[PATH_BUFFER] = "";

// Positions are kept far from the integer limits, so that scaling and the
// widths added to them never overflow.
constexpr int64_t POSITION_LIMIT = 1000000;

std::string cut(std::string text, size_t max) {
  if (text.size() > max) text.resize(max);
  return text;
}

// The lines of a text: every line whole, its CR dropped.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // The views point into the given text, so that text must outlive them. A last line without a
    // line feed is taken too, and a final line feed adds no empty line.
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A word scanner over one line.
struct scanner {
  std::string_view line;
  size_t at = 0;

  void skip_blanks() {
    while (at < line.size() && is_blank(line[at])) ++at;
  }
  bool at_end() {
    skip_blanks();
    return at >= line.size();
  }
  // At the end of the line this gives an empty word, which callers take as not given.
  std::string word() {
    skip_blanks();
    const size_t start = at;
    while (at < line.size() && !is_blank(line[at])) ++at;
    return std::string(line.substr(start, at - start));
  }
  // An integer written at the scan position (sign and digits); false, with
  // the position left, when none is.
  bool integer(int32_t* out) {
    // "-12x" gives -12 and leaves the scan at the x; a sign without a digit gives false.
    skip_blanks();
    size_t p = at;
    bool negative = false;
    if (p < line.size() && (line[p] == '-' || line[p] == '+')) negative = line[p++] == '-';
    if (p >= line.size() || line[p] < '0' || line[p] > '9') return false;
    int64_t value = 0;
    while (p < line.size() && line[p] >= '0' && line[p] <= '9') {
      // Capped at each step, so a long run of digits is read to its end but stays at 1000000.
      value = std::min<int64_t>(value * 10 + (line[p] - '0'), POSITION_LIMIT);
      ++p;
    }
    at = p;
    *out = static_cast<int32_t>(negative ? -value : value);
    return true;
  }
  // The position after the next '"' from the scan position, or npos.
  bool next_is_quote() {
    // Tells whether the next character that is not blank is a quote; the position moves up to it,
    // not past it.
    skip_blanks();
    return at < line.size() && line[at] == '"';
  }
};

int32_t scale(int32_t value, int numerator_a, int add_a, int divisor_a) {
  const int64_t v = value;
  // The added term rounds: 105 by 9/10 is (945 + 5) / 10 = 95. The division cuts toward zero, so
  // -1 by 9/10 becomes -4 / 10 = 0; that is why read_convention_entry tests for a missing position
  // before it scales.
  return static_cast<int32_t>((numerator_a * v + add_a) / divisor_a);
}

void reject_entry(char letter, const std::string& line) {
  monitor_print(CH_SYSERR, "inv (%c) line: %s\n", letter, line.c_str());
}

bool is_help_only_name(const std::string& name) {
  // The tests are case-sensitive: a name that starts with a capital T is dropped without a
  // message, one with a small t is not.
  return name.empty() || name[0] == '=' || name[0] == 'T' || name.compare(0, 5, "dummy") == 0;
}

// One convention entry line with its language variant appended.
void read_convention_entry(const std::string& line) {
  // An entry such as .NT15 "1NT" 2 100 50 R3 gives the name NT15, the caption 1NT, page key 2,
  // position 100, 50 and a radio button of group 3. A joined variant adds a marker word, a quoted
  // caption and up to two numbers.
  size_t name_end = line.find_first_of(" \t", 1);
  if (name_end == std::string::npos) name_end = line.size();
  const std::string name = cut(line.substr(1, name_end - 1), CONV_TEXT_MAX);
  if (is_help_only_name(name)) return;

  size_t after = 0;
  std::string caption = read_quoted_text(line, 1, &after);
  scanner s{line, after == std::string::npos ? name_end : after};
  const std::string group = s.word();
  int32_t x = -1, y = -1;
  if (s.integer(&x)) s.integer(&y);
  const std::string kind = s.word();
  const std::string marker = s.word();
  if (!marker.empty()) {
    size_t variant_end = 0;
    std::string variant = read_quoted_text(line, s.at, &variant_end);
    if (variant_end == std::string::npos) {
      // A variant without quoted text empties the caption, which hides a C or R entry in this
      // language.
      caption.clear();
    } else {
      caption = std::move(variant);
      scanner v{line, variant_end};
      int32_t value = -1;
      if (v.integer(&value)) {
        // -1 keeps the general position: the numbers -1 200 move y and leave x.
        if (value != -1) x = value;
        if (v.integer(&value) && value != -1) y = value;
      }
    }
  }

  // A position that is not given is refused on every screen.
  if (x < 0 || y < 0) return reject_entry('i', line);
  conv_layout_item item;
  item.name = name;
  item.caption = std::move(caption);
  item.x = scale_layout_x(x, g_layout.screen);
  item.y = scale_layout_y(y, g_layout.screen);
  item.page = group.empty() ? CONV_NO_PAGE : find_convention_group(group.c_str());
  if (item.x < 0 || item.y < 0 || item.page < 0) return reject_entry('i', line);

  const char letter = kind.empty() ? '\0' : ascii_upper(kind[0]);
  if (letter != 'B' && letter != 'C' && letter != 'R' && letter != 'P' && letter != 'Q')
    return reject_entry('x', line);
  // The count stops at one above the limit, so a long number cannot overflow and still fails the
  // test below. A letter without digits means group 0.
  int64_t group_number = 0;
  for (size_t i = 1; i < kind.size() && kind[i] >= '0' && kind[i] <= '9'; ++i)
    group_number = std::min<int64_t>(group_number * 10 + (kind[i] - '0'), CONV_RADIO_GROUP_MAX + 1);
  if (group_number > CONV_RADIO_GROUP_MAX) return reject_entry('g', line);

  item.check_box = letter == 'B' || letter == 'C';
  item.radio_group = item.check_box ? -1 : static_cast<int32_t>(group_number);
  // State ' ' keeps an entry off its page and out of the written file, 'N' shows it unchecked. B
  // and Q entries start hidden until the system file holds a value for them; C and R entries start
  // hidden when they have no caption.
  switch (letter) {
    case 'B':
    case 'Q':
      item.state = ' ';
      break;
    case 'P':
      item.caption.assign(1, ' ');
      item.state = 'N';
      break;
    default:
      item.state = item.caption.empty() ? ' ' : 'N';
      break;
  }
  g_layout.items.push_back(std::move(item));
}

// After a directive's quoted text: the language marker's replacement text
// and, when given, its numbers. False when no variant follows.
bool read_variant(const std::string& line, size_t after_quote, int32_t* values, int count, std::string* text) {
  if (after_quote == std::string::npos || line.size() - after_quote <= 2) return false;
  scanner s{line, after_quote};
  if (s.word().empty()) return false;
  const size_t after_marker = s.at;
  // Here the numbers stand before the replacement text, unlike in an entry. Those not given keep
  // the general values: over 10 30, the variant &D 12 "Text" gives 12 30.
  if (!s.next_is_quote()) {
    for (int i = 0; i < count; ++i) {
      int32_t value = 0;
      if (!s.integer(&value)) break;
      values[i] = value;
    }
  }
  size_t end = 0;
  std::string variant = read_quoted_text(line, after_marker, &end);
  if (end != std::string::npos) *text = std::move(variant);
  return true;
}

// Reads "KEY n1 .. nk" after the two marker characters; false unless all
// the numbers are there.
bool read_key_and_numbers(scanner& s, std::string* key, int32_t* values, int count) {
  *key = s.word();
  if (key->empty()) return false;
  for (int i = 0; i < count; ++i)
    if (!s.integer(&values[i])) return false;
  return true;
}

// System-file lines: "<state> <name>".
bool is_value_line(std::string_view line) {
  // The size test asks for a name of at least three characters after the state and its separator.
  return line.size() > 4 && (line[0] == '0' || line[0] == '1' || line[0] == 'Y' || line[0] == 'N');
}

int find_item(std::string_view name, size_t start) {
  const size_t n = g_layout.items.size();
  // Goes once round the items from start, so a system file in the layout's order finds each name a
  // little further on. With no items the loop does not run and % n is not reached.
  for (size_t k = 0; k < n; ++k) {
    const size_t i = (start + k) % n;
    if (g_layout.items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void read_system_values(std::string_view text) {
  g_layout.has_header = true;
  g_layout.header.clear();
  bool values = false;
  size_t last = 0;
  for (std::string_view line : split_lines(text)) {
    // The heading itself is not stored; system_file_text writes it anew. Without this line the
    // whole file counts as header.
    if (!values && line == "Conventions") {
      values = true;
      continue;
    }
    // A directive in the system file acts like one in the layout file. It is not skipped
    // afterwards, so the branches below treat it as any other line and can store it for the
    // rewrite.
    if (!line.empty() && line[0] == '@') read_layout_directive(std::string(line));
    if (!values) {
      g_layout.header.append(line).append("\n");
      continue;
    }
    if (is_value_line(line)) {
      const std::string_view name = line.substr(2);
      const int i = find_item(name, last);
      if (i >= 0) {
        // This also replaces the ' ' of a hidden entry, which lets plan_page_controls show it.
        // When a name appears twice, the later line wins.
        g_layout.items[static_cast<size_t>(i)].state = line[0];
        last = static_cast<size_t>(i);
        continue;
      }
      // The line is still stored below, so a convention that this layout does not know is not lost
      // when the file is rewritten.
      monitor_print(CH_SYSERR, "unknown convention %s ignored\n", std::string(name).c_str());
    }
    // Another line that names a convention of this layout gives way to the
    // convention's own state when the file is written.
    if (line.empty() || (line.size() > 4 && find_item(line.substr(2), 0) >= 0)) continue;
    g_layout.kept_lines.emplace_back(line);
  }
}

// The layout file's whole text; false, with text 74, when it is missing or
// cannot be read.
bool read_layout_file(const char* path, std::string* text) {
  if (read_whole_file(path, *text) == file_read::ok) return true;
  show_file_message(path);
  return false;
}

// The edited system's whole text. A missing file shows text 74 (OK then
// makes it). A file that is there but cannot be read is kept as it is for
// the run, and the user is told each time the editor is asked for it: the
// editor neither shows nor writes what is not the file.
file_read read_system_file(const char* path, std::string* text) {
  if (!path[0]) return file_read::missing;
  // Asked before reading, so a file that has become readable again is still left alone for this
  // run.
  if (is_unreadable_file_kept(path)) {
    message_box(4, MBX_OK, 76, nullptr, nullptr, {path, "it could not be read earlier in this run"});
    return file_read::unreadable;
  }
  std::string reason;
  const file_read got = read_whole_file(path, *text, &reason);
  if (got == file_read::missing) show_file_message(path);
  if (got == file_read::unreadable) keep_unreadable_file(path, reason.c_str());
  return got;
}

}  // namespace

convention_layout& conv_layout() { return g_layout; }

// ---- the edited system ---------------------------------------------------------

void set_edited_system(const char* name) {
  if (!name) name = "";
  copy_text_bounded(g_system_name, sizeof g_system_name, name);
  // Cleared first, so a refused name does not leave the previous system's path behind.
  g_system_path[0] = '\0';
  // A name cut to fit would be another system's.
  if (std::strlen(name) < sizeof g_system_name && is_plain_system_name(name)) make_bidsys_path(g_system_path, name);
}

const char* edited_system_name() { return g_system_name; }
const char* edited_system_path() { return g_system_path; }

// ---- reading -------------------------------------------------------------------------

int scale_layout_x(int value, const layout_screen& screen) {
  // 200 becomes 180 in modes 0 and 1, and 220 in the other modes when characters are at least 10
  // wide.
  if (screen.mode == 0 || screen.mode == 1) return scale(value, 9, 5, 10);
  if (screen.char_width >= 10) return scale(value, 11, 5, 10);
  return value;
}

int scale_layout_y(int value, const layout_screen& screen) {
  // 103 becomes (412 + 3) / 5 = 83. Unlike x, y does not depend on the character width.
  if (screen.mode == 0) return scale(value, 4, 3, 5);
  if (screen.mode == 1) return scale(value, 9, 5, 10);
  return value;
}

std::string read_quoted_text(std::string_view line, size_t from, size_t* end) {
  const size_t open = from < line.size() ? line.find('"', from) : std::string_view::npos;
  if (open == std::string_view::npos) {
    *end = std::string::npos;
    return "";
  }
  size_t close = line.find('"', open + 1);
  if (close == std::string_view::npos) {
    close = line.size();
    *end = line.size();
  } else {
    *end = close + 1;
  }
  std::string text;
  // The limit cuts the text but not *end, so scanning goes on after the closing quote even when a
  // caption is too long.
  for (size_t i = open + 1; i < close && text.size() < static_cast<size_t>(CONV_TEXT_MAX); ++i) {
    // "A&BC" gives "AC" and "A&&BC" gives "A&C".
    if (line[i] != '&') {
      text += line[i];
    } else if (i + 1 < close && line[i + 1] == '&') {
      text += '&';  // the second '&' starts the next pair
    } else {
      ++i;  // '&' and the character after it
    }
  }
  return text;
}

int find_convention_group(const char* key) {
  if (!key || !key[0]) return CONV_NO_PAGE;
  // A key that starts with a digit is a page number and is not looked up among the groups. The
  // loop ends once the value reaches CONV_PAGES, so a long number cannot overflow.
  if (key[0] >= '0' && key[0] <= '9') {
    int value = 0;
    for (const char* p = key; *p >= '0' && *p <= '9' && value < CONV_PAGES; ++p) value = value * 10 + (*p - '0');
    return std::min(value, CONV_NO_PAGE);
  }
  // Finds the keys of directives read so far, so a page's directive has to stand before the
  // entries and decorations that name it by key.
  for (int g = 0; g < CONV_PAGES; ++g)
    if (!g_layout.groups[g].key.empty() && g_layout.groups[g].key == key) return g;
  return CONV_NO_PAGE;
}

void read_layout_directive(const std::string& line) {
  if (line.size() < 2) return;
  scanner s{line, 2};
  std::string key;
  switch (line[1]) {
    case 'P': {
      int32_t page = -1;
      if (!read_key_and_numbers(s, &key, &page, 1) || page < 0 || page >= CONV_PAGES) return;
      size_t end = 0;
      std::string title = read_quoted_text(line, s.at, &end);
      // No numbers are asked for, so the null pointer is not written through.
      read_variant(line, end, nullptr, 0, &title);
      g_layout.groups[page].title = cut(std::move(title), CONV_TITLE_MAX);
      g_layout.groups[page].key = cut(std::move(key), CONV_KEY_MAX);
      return;
    }
    case 'L':
    case 'R': {
      const bool frame = line[1] == 'R';
      int32_t values[4] = {0, 0, 0, 0};
      const int count = frame ? 4 : 2;
      if (!read_key_and_numbers(s, &key, values, count)) return;
      const int page = find_convention_group(key.c_str());
      if (page >= CONV_PAGES) return;
      size_t end = 0;
      layout_decoration d;
      d.kind = frame ? 1 : 0;
      d.text = read_quoted_text(line, s.at, &end);
      // May replace the numbers as well as the text, so the scaling has to wait until after it.
      read_variant(line, end, values, count, &d.text);
      d.page = page;
      d.x = scale_layout_x(values[0], g_layout.screen);
      d.y = scale_layout_y(values[1], g_layout.screen);
      if (frame) {
        d.x2 = scale_layout_x(values[2], g_layout.screen);
        d.y2 = scale_layout_y(values[3], g_layout.screen);
      }
      g_layout.decorations.push_back(std::move(d));
      return;
    }
    default:
      return;
  }
}

void free_convention_layout() {
  g_layout.items.clear();
  g_layout.decorations.clear();
  g_layout.has_header = false;
  g_layout.system_unreadable = false;
  g_layout.header.clear();
  g_layout.kept_lines.clear();
}

void read_convention_layout(std::string_view layout_text, const std::string_view* system_text, char letter,
                            const layout_screen& screen) {
  free_convention_layout();
  // Set before any line is parsed, since the readers scale with it.
  g_layout.screen = screen;
  // A title left from an earlier layout would make sheet_page_count count a page that this layout
  // does not have.
  for (conv_group& g : g_layout.groups) g.title.clear();

  const std::vector<std::string_view> lines = split_lines(layout_text);
  const auto is_variant_of_language = [letter](std::string_view l) { return l.size() > 1 && l[1] == letter; };
  size_t i = 0;
  while (i < lines.size()) {
    const std::string_view first = lines[i++];
    if (first.empty() || (first[0] != '.' && first[0] != '@')) continue;
    std::string line(first);
    const bool entry = first[0] == '.';
    while (i < lines.size()) {
      const std::string_view next = lines[i];
      // Inside an entry, empty lines and lines that begin with a blank are passed over, so a
      // variant may follow after them. A directive's variants have to come directly after it.
      if (entry && (next.empty() || is_blank(next[0]))) {
        ++i;
        continue;
      }
      if (next.empty() || next[0] != '&') break;
      // With letter D the line &D "Karte" is added to the end, where the readers look for a
      // marker; variants of other languages are passed over.
      if (is_variant_of_language(next)) line.append(" ").append(next);
      ++i;
    }
    if (entry) read_convention_entry(line);
    else read_layout_directive(line);
  }
  if (system_text) read_system_values(*system_text);
}

void load_convention_layout(const layout_screen& screen) {
  char folder[PATH_BUFFER];
  char path[PATH_BUFFER];
  std::string layout_text;
  if (format_path(folder, "%s/%s", get_install_dir(), get_help_dir()) &&
      help_language_file(path, folder, "BID-CNV.HLZ"))
    read_layout_file(path, &layout_text);
  std::string system_text;
  const file_read system = read_system_file(edited_system_path(), &system_text);
  const std::string_view view(system_text);
  read_convention_layout(layout_text, system == file_read::ok ? &view : nullptr, language_letter(get_ui_language()),
                         screen);
  // Set after the call, which clears the flag through free_convention_layout.
  g_layout.system_unreadable = system == file_read::unreadable;
}

// ---- the controls of a page ------------------------------------------------------------

int caption_width(int n) {
  // The pieces meet at their limits: 8 characters give 73 by the first two formulas, 16 give 137
  // by the last two.
  if (n <= 8) return 9 * n + 1;
  if (n <= 16) return 8 * n + 9;
  return 7 * n + 25;
}

page_plan plan_page_controls(int page) {
  page_plan plan;
  int id = CONV_FIRST_BUTTON_ID;
  int current_group = -1;
  for (size_t i = 0; i < g_layout.items.size(); ++i) {
    conv_layout_item& item = g_layout.items[i];
    if (item.page != page || item.state == ' ') continue;
    page_control c;
    c.item = static_cast<int>(i);
    c.id = id++;
    item.control_id = c.id;
    if (item.check_box) {
      // A check box starts a new group when it follows radio buttons; without that it would belong
      // to their group. Boxes in a row share one group.
      c.group_start = current_group >= 0;
      if (c.group_start) current_group = -1;
    } else {
      // For a box, R1, R1, R2 and a box, group_start is false, true, false, true, true.
      c.group_start = current_group == -1 || current_group != item.radio_group;
      current_group = item.radio_group;
    }
    plan.buttons.push_back(c);
  }
  plan.last_button_id = id - 1;
  for (size_t d = 0; d < g_layout.decorations.size(); ++d)
    if (g_layout.decorations[d].page == page) plan.decorations.push_back(static_cast<int>(d));
  return plan;
}

// ---- the editor sheet ---------------------------------------------------------------------

int sheet_page_count() {
  // Groups after the first one without a title do not count: titles at 0, 1 and 3 give 2 pages.
  int n = 0;
  while (n < CONV_PAGES && !g_layout.groups[n].title.empty()) ++n;
  return n;
}

int page_template(const layout_screen& screen) {
  // Uses the same mode and width limits as the scaling functions, so the page resource and the
  // positions on it change together.
  if (screen.mode == 0) return 131;
  if (screen.mode == 1) return 132;
  return screen.char_width >= 10 ? 134 : 133;
}

std::string sheet_caption(const char* text, const char* system_name) {
  return std::string(strip_first_amp(text ? text : "")) + " " + (system_name ? system_name : "");
}

// ---- writing -----------------------------------------------------------------------------

std::string system_file_text() {
  std::string out = g_layout.header;
  out += "Conventions\n";
  for (const conv_layout_item& item : g_layout.items) {
    // 'N' is not written: an entry that starts as 'N' gets that state again when its line is
    // absent. Other states, '0' and '1' included, are written as they stand.
    if (item.state == ' ' || item.state == 'N') continue;
    out += item.state;
    out.append(" ").append(item.name).append("\n");
  }
  for (const std::string& line : g_layout.kept_lines) out.append(line).append("\n");
  out += "\n";
  return out;
}

bool write_system_file() {
  const char* path = edited_system_path();
  // A file that could not be read was told when it was kept and stays.
  if (g_layout.system_unreadable || is_unreadable_file_kept(path)) return false;
  if (path[0] && replace_file(path, system_file_text())) return true;
  // As a file that cannot be opened for writing: the old one stays.
  show_file_message(path[0] ? path : edited_system_name());
  return false;
}

void reset_convention_layout_for_test() {
  free_convention_layout();
  // Unlike free_convention_layout, this also empties the keys, which would otherwise carry over to
  // the next layout read.
  for (conv_group& g : g_layout.groups) g = conv_group{};
  g_system_name[0] = '\0';
  g_system_path[0] = '\0';
}
