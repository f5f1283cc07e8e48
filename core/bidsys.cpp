#include "core/bidsys.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/bridge.h"
#include "core/config.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/startup.h"
#include "core/types.h"

namespace {

constexpr int BIDSYS_LINE_MAX = 255;     // characters of a line that count
constexpr int DEFAULT_LINE_KEEP = 47;    // characters of a DEFAULT.BRS line kept by the writer
constexpr int FIRST_CAPACITY = 64;
constexpr const char* SIDE_KEYS[2] = {"N/S", "E/W"};
constexpr const char* TRIAL_BIDS_NAME = "mit-Versuchsgeboten";

struct conv_entry {
  char name[CONV_NAME_MAX + 1];
  int value;   // 0 off, 1 on for list conventions; any number for configured ones
  int state;   // CONV_DEFAULT_OFF .. CONV_HIDDEN
  bool lesson; // added by a lesson's switch command
};

// The conventions list: entries numbered from 0 in list order.
struct conv_list_state {
  conv_entry* entries;
  int count;
  int capacity;
  int added;          // entries added by add_conv (lesson entries are not)
  bool has_convlist;  // CONVLIST.<suffix> was opened
  bool convlist_read;
  // The first entry of each name, by its upper-case form: a system file of
  // thousands of lines is read in linear time.
  std::unordered_map<std::string, int> by_name;
};

struct bidsys_side {
  char name[BIDSYS_NAME_MAX + 1];
  bool changed;  // chosen since DEFAULT.BRS was last written
};

conv_list_state g_list{};
bidsys_side g_sides[2]{};

conv_entry* entry_at(int n) { return (n >= 0 && n < g_list.count) ? &g_list.entries[n] : nullptr; }

std::string name_key(const char* name) {
  std::string key = name;
  for (char& c : key) c = ascii_upper(c);
  return key;
}

conv_entry* append_entry(const char* name, int state, bool lesson, const char* tag) {
  if (g_list.count == g_list.capacity) {
    const int capacity = g_list.capacity ? g_list.capacity * 2 : FIRST_CAPACITY;
    auto* grown = static_cast<conv_entry*>(alloc_mem(sizeof(conv_entry) * capacity, tag));
    if (g_list.count) std::memcpy(grown, g_list.entries, sizeof(conv_entry) * g_list.count);
    free_mem(g_list.entries);
    g_list.entries = grown;
    g_list.capacity = capacity;
  }
  conv_entry& e = g_list.entries[g_list.count++];
  copy_text_bounded(e.name, sizeof e.name, name);
  e.value = 0;
  e.state = state;
  e.lesson = lesson;
  g_list.by_name.emplace(name_key(e.name), g_list.count - 1);
  return &e;
}

// The first entry of the name without regard to case, hidden or not.
int find_entry(const char* name) {
  const auto found = g_list.by_name.find(name_key(name));
  return found == g_list.by_name.end() ? -1 : found->second;
}

bool is_name_too_long(const char* name) {
  if (std::strlen(name) <= static_cast<size_t>(CONV_NAME_MAX)) return false;
  monitor_print(CH_SYSERR, "convention name %s too long\n", name);
  return true;
}

// One line without its line end; the rest of a line longer than max
// characters is skipped. False at the end of the file.
bool read_line(FILE* file, char* buffer, int max) {
  int n = 0, c;
  bool any = false;
  while ((c = std::getc(file)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (n < max) buffer[n++] = static_cast<char>(c);
  }
  if (n > 0 && buffer[n - 1] == '\r') --n;
  buffer[n] = '\0';
  return any;
}

// "<install_dir>\CONFIG\BIDSYS\<file>"; false, with the buffer empty, when
// it does not fit.
bool bidsys_file_path(char* buffer, const char* file) {
  return format_path(buffer, "%s\\CONFIG\\BIDSYS\\%s", get_install_dir(), file);
}

// Opens a system's file for reading; when it is missing, text 74 and the
// Syserr line (a format with one %s for the path).
FILE* open_system_file(const char* name, const char* missing_format) {
  char path[PATH_BUFFER];
  const char* shown = make_bidsys_path(path, name) ? path : name;
  FILE* file = nullptr;
  if (path[0] && open_file(&file, path, "r", true)) return file;
  if (!path[0]) show_file_message(name);
  monitor_print(CH_SYSERR, missing_format, shown);
  return nullptr;
}

// Every value becomes 0; then each naming line of the system's file
// switches its convention on. The list holds the values of the file read
// last, whichever side it belongs to.
void read_convention_values(FILE* file) {
  for (int i = 0; i < g_list.count; ++i) g_list.entries[i].value = 0;
  char line[BIDSYS_LINE_MAX + 1];
  while (read_line(file, line, BIDSYS_LINE_MAX)) {
    const char first = line[0];
    if ((first != '1' && first != 'Y' && first != 'y') || std::strlen(line) < 3) continue;
    const char* name = line + 2;  // the second character separates
    const int i = find_entry(name);
    if (i < 0) monitor_print(CH_SYSERR, "unknown convention %s\n:", name);
    else g_list.entries[i].value = 1;
  }
}

// The first two lines of DEFAULT.BRS after its leading '#' lines, without
// their line ends; a line longer than BIDSYS_LINE_MAX characters is cut.
// A file that is there but cannot be read, even after the retries, is kept:
// the user is told once, and it is never rewritten in this run.
file_read read_default_lines(char lines[2][BIDSYS_LINE_MAX + 1]) {
  lines[0][0] = lines[1][0] = '\0';
  char path[PATH_BUFFER];
  if (!bidsys_file_path(path, "DEFAULT.BRS")) return file_read::missing;
  if (is_unreadable_file_kept(path)) return file_read::unreadable;
  std::string text, reason;
  const file_read got = read_whole_file(path, text, &reason);
  if (got == file_read::unreadable) keep_unreadable_file(path, reason.c_str());
  if (got != file_read::ok) return got;
  int taken = 0;
  bool leading = true;
  size_t start = 0;
  while (taken < 2 && start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (leading && !line.empty() && line[0] == '#') continue;
    leading = false;
    if (line.size() > static_cast<size_t>(BIDSYS_LINE_MAX)) line = line.substr(0, BIDSYS_LINE_MAX);
    line.copy(lines[taken], line.size());
    lines[taken++][line.size()] = '\0';
  }
  return file_read::ok;
}

// The system that a DEFAULT.BRS line names for the side whose letter its
// first word must begin with; "" when it names none or a name that is no
// plain name. A name longer than BIDSYS_NAME_MAX is cut.
void default_line_name(const char* line, char letter, char* name) {
  name[0] = '\0';
  int mode = TM_NEW_LINE_FIRST;
  const char* word = get_next_token(line, nullptr, &mode);
  if (mode == TM_END || word[0] != letter) return;
  mode = TM_NEXT;
  const char* token = get_next_token(nullptr, nullptr, &mode);
  char cut[BIDSYS_NAME_MAX + 1];
  copy_text_bounded(cut, sizeof cut, token);
  if (!cut[0]) return;
  if (!is_plain_system_name(cut)) {
    monitor_print(CH_SYSERR, "bidding system name <%s> refused\n", cut);
    return;
  }
  std::memcpy(name, cut, sizeof cut);
}

bool is_side(int side) { return side == 0 || side == 1; }

}  // namespace

// ---- paths and names -----------------------------------------------------------

bool make_bidsys_path(char* buffer, const char* name) {
  return format_path(buffer, "%s\\CONFIG\\BIDSYS\\%s.RCE", get_install_dir(), name ? name : "");
}

bool is_plain_system_name(const char* name) {
  return is_plain_file_name(name) && std::strlen(name) <= static_cast<size_t>(BIDSYS_NAME_MAX);
}

// ---- the conventions list ---------------------------------------------------------

void load_convlist() {
  if (g_list.convlist_read) return;
  g_list.convlist_read = true;
  char file_name[16];
  std::snprintf(file_name, sizeof file_name, "CONVLIST.%.3s", get_product_suffix());
  char path[PATH_BUFFER];
  FILE* file = nullptr;
  // Without the file the configuration's lines define the list.
  if (!bidsys_file_path(path, file_name) || !open_file(&file, path, "r", false)) return;
  g_list.has_convlist = true;
  char line[BIDSYS_LINE_MAX + 1];
  while (read_line(file, line, BIDSYS_LINE_MAX)) {
    if (!line[0] || line[0] == '#' || line[0] == '*') continue;
    add_conv(g_list.added, line);
  }
  std::fclose(file);
}

bool has_convlist() { return g_list.has_convlist; }

bool add_conv(int n, const char* name) {
  if (!name) name = "";
  if (n != g_list.added) {
    monitor_print(CH_SYSERR, "conventions mismatch i %d nr %d\n", n, g_list.added);
    return false;
  }
  if (is_name_too_long(name)) return false;
  append_entry(name, CONV_DEFAULT_OFF, false, "conv");
  ++g_list.added;
  return true;
}

int get_conv_count() {
  int offered = 0;
  for (int i = 0; i < g_list.count; ++i)
    if (!g_list.entries[i].lesson && g_list.entries[i].state != CONV_FIXED) ++offered;
  return offered;
}

const char* get_conv_name(int n) {
  const conv_entry* e = entry_at(n);
  return (e && e->state != CONV_FIXED) ? e->name : "";
}

int get_conv_value(int n) {
  const conv_entry* e = entry_at(n);
  return e ? e->value : 0;
}

bool set_conv_value(int n, bool from_installation, int value) {
  conv_entry* e = entry_at(n);
  if (!e) return false;
  e->value = value;
  if (from_installation) e->state = value ? CONV_DEFAULT_ON : CONV_DEFAULT_OFF;
  else if (e->state == CONV_HIDDEN) e->state = CONV_SWITCHED;
  return true;
}

bool fix_conv(int n) {
  conv_entry* e = entry_at(n);
  if (!e) return false;
  e->state = CONV_FIXED;
  return true;
}

int find_conv(const char* name) {
  const int i = find_entry(name ? name : "");
  return (i < 0 || g_list.entries[i].state == CONV_HIDDEN) ? -1 : i;
}

int add_switch_conv(const char* name) {
  if (!name) name = "";
  if (is_name_too_long(name)) return -1;
  const int i = find_entry(name);
  if (i >= 0) {
    conv_entry& e = g_list.entries[i];
    if (e.state != CONV_SWITCHED && e.state != CONV_HIDDEN) return -1;  // a list convention
    e.state = CONV_SWITCHED;
    return i;
  }
  append_entry(name, CONV_SWITCHED, true, "switch");
  return g_list.count - 1;
}

void hide_switch_convs() {
  for (int i = 0; i < g_list.count; ++i)
    if (g_list.entries[i].state == CONV_SWITCHED) g_list.entries[i].state = CONV_HIDDEN;
}

const char* get_trial_bid_text(std::string& out) {
  out.clear();
  if (g_list.has_convlist) return out.c_str();
  for (int i = 0; i < g_list.count; ++i) {
    if (std::strcmp(g_list.entries[i].name, TRIAL_BIDS_NAME) == 0) {
      out = g_list.entries[i].value ? "mit VG" : "ohne VG";
      break;
    }
  }
  return out.c_str();
}

// ---- bidding systems of the two sides ------------------------------------------------

void load_default_bidding_systems(bool force) {
  if (!g_list.has_convlist || (g_sides[0].name[0] && !force)) return;
  char lines[2][BIDSYS_LINE_MAX + 1];
  char names[2][BIDSYS_NAME_MAX + 1] = {};
  if (read_default_lines(lines) == file_read::ok) {
    default_line_name(lines[0], 'N', names[0]);
    default_line_name(lines[1], 'E', names[1]);
    if (!names[1][0]) std::memcpy(names[1], names[0], sizeof names[0]);
  }
  if (!names[0][0]) {
    copy_text_bounded(names[0], sizeof names[0], DEFAULT_BIDSYS_NAME);
    copy_text_bounded(names[1], sizeof names[1], DEFAULT_BIDSYS_NAME);
  }
  for (int side = 0; side < 2; ++side) {
    std::memcpy(g_sides[side].name, names[side], sizeof names[side]);
    g_sides[side].changed = false;
  }
  FILE* file = open_system_file(names[0], "default bidding conventions <%s> missing\n");
  if (file) read_convention_values(file);
  if (std::strcmp(names[1], names[0]) != 0) {
    if (file) std::fclose(file);
    file = open_system_file(names[1], "default bidding conventions <%s> missing\n");
    if (file) read_convention_values(file);
  } else if (file) {
    std::rewind(file);
    read_convention_values(file);
  }
  if (file) std::fclose(file);
}

bool load_bidding_conventions(int side, const char* name, bool force) {
  if (!is_side(side) || !name) return false;
  bidsys_side& s = g_sides[side];
  if (!force && std::strcmp(name, s.name) == 0) return true;
  if (!is_plain_system_name(name)) {
    monitor_print(CH_SYSERR, "bidding system name <%s> refused\n", name);
    return false;
  }
  FILE* file = open_system_file(name, "bidding conventions <%s> missing\n");
  if (!file) return false;
  read_convention_values(file);
  std::fclose(file);
  if (std::strcmp(name, s.name) != 0) {
    copy_text_bounded(s.name, sizeof s.name, name);
    s.changed = true;
  }
  update_status_bar();
  return true;
}

const char* get_conventions_name(int side) { return is_side(side) ? g_sides[side].name : ""; }

const char* conventions_label(int side, std::string& out, bool with_description) {
  out.clear();
  if (!is_side(side)) return out.c_str();
  out = side_name(side);
  out += ": ";
  if (!with_description) {
    out += g_sides[side].name;
  } else {
    char path[PATH_BUFFER];
    if (g_sides[side].name[0] && make_bidsys_path(path, g_sides[side].name)) out += read_file_description(path);
  }
  return out.c_str();
}

bool bidding_change_restarts_step(bool changed, int gstat) { return changed && gstat < GS_DEAL_OVER; }

void write_bidding_defaults(bool side0, bool side1) {
  if (!g_list.has_convlist) return;
  char path[PATH_BUFFER];
  if (!bidsys_file_path(path, "DEFAULT.BRS")) return;
  char old[2][BIDSYS_LINE_MAX + 1];
  // The side not asked for keeps its line, so a file that could not be read
  // is not written at all (the user was told when it was kept).
  if (read_default_lines(old) == file_read::unreadable) return;
  const bool asked[2] = {side0, side1};
  std::string text = "# ";
  text += VELMORA_PRODUCT_NAME;
  text += " default bidding systems:\n";
  for (int side = 0; side < 2; ++side) {
    // A side without a system keeps its old line.
    if (asked[side] && g_sides[side].name[0]) {
      // A name with a blank is quoted, as the reader takes it back whole.
      const char* name = g_sides[side].name;
      const bool quoted = std::strpbrk(name, " \t") != nullptr;
      text += SIDE_KEYS[side];
      text += quoted ? " \"" : " ";
      text += name;
      text += quoted ? "\"\n" : "\n";
    } else if (old[side][0] || side == 0) {
      text.append(old[side], strnlen(old[side], DEFAULT_LINE_KEEP));
      text += '\n';
    }
  }
  if (!replace_file(path, text)) {
    show_file_message(path);
    return;
  }
  for (int side = 0; side < 2; ++side)
    if (asked[side] && g_sides[side].name[0]) g_sides[side].changed = false;
}

// ---- configuration lines --------------------------------------------------------

void conventions_to_config(const char* prefix, std::string& out, bool force) {
  if (!g_list.has_convlist) return;
  for (int side = 0; side < 2; ++side) {
    if (!g_sides[side].changed && !force) continue;
    out += prefix;
    out += '.';
    out += SIDE_KEYS[side];
    out += " = ";
    out += g_sides[side].name;
    out += '\n';
  }
}

void conv_values_to_config(const char* prefix, std::string& out) {
  if (g_list.has_convlist) return;
  char line[CONV_NAME_MAX + 64];
  for (int i = 0; i < g_list.count; ++i) {
    const conv_entry& e = g_list.entries[i];
    if ((e.state != CONV_DEFAULT_OFF && e.state != CONV_DEFAULT_ON) || e.value == e.state) continue;
    std::snprintf(line, sizeof line, ".val.%d = %d\n", i, e.value);
    out += prefix;
    out += line;
  }
}

char* copy_string(char* out, size_t size, const char* text) { return copy_text_bounded(out, size, text); }

void reset_bidsys_for_test() {
  free_mem(g_list.entries);
  g_list = conv_list_state{};
  g_sides[0] = g_sides[1] = bidsys_side{};
}
