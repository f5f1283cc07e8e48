// The colour table: its defaults, the references drawing code asks for, and
// the scheme reader that overrides entries by name.
#include "graphics/color_table.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/helpers.h"
#include "core/monitor.h"

namespace {

// Keeps 74 named colours plus a closing entry without a name, and hands them out by index as
// Windows colour references. The defaults here are copied into g_table on the first access through
// table(), and read_color_scheme then overwrites single entries by name, line by line through
// apply_line. Schemes add up: an entry that a new file does not name keeps the value an earlier
// scheme gave it. The order of the rows matters, since text_color and the card back ask for
// entries by number.
constexpr color_entry kDefaults[COLOR_TABLE_SIZE] = {
    {"BG_CLIENTW", 160, 160, 160},        {"BG_PLAYW", 48, 64, 80},
    {"BG_TABLE", 64, 128, 64},            {"BG_BOX", 128, 128, 128},
    {"BG_CONTROL", 32, 32, 64},           {"BG_TABLE_BID", 192, 192, 192},
    {"FG_PLAYER_ADV", 192, 192, 192},     {"FG_PLAYER_EXT", 128, 128, 255},
    {"FG_PLAYER_HUMAN", 0, 255, 255},     {"FG_PLAYER_REMOTE", 255, 192, 128},
    {"FG_DECLARER", 128, 128, 128},       {"FG_CONTROL", 255, 255, 224},
    {"BG_HELP", 192, 224, 192},           {"BG_RECORD", 192, 192, 192},
    {"BG_REMARK", 224, 224, 224},         {"BG_SCORE", 64, 96, 128},
    {"BG_MATCH_A", 160, 160, 192},        {"BG_MATCH_B", 96, 128, 128},
    {"BG_MATCH_C", 96, 160, 128},         {"BG_MONITOR", 128, 192, 255},
    {"BG_EXPLANATION", 192, 192, 128},    {"HELP_GREEN", 0, 128, 0},
    {"HELP_RED", 192, 0, 0},              {"NOTRUMP", 0, 0, 128},
    {"BLUE", 0, 0, 128},                  {"VULN_WHITE", 224, 224, 224},
    {"VULN_RED", 224, 0, 0},              {"VULN_ARROW_RED", 224, 128, 128},
    {"CARD_WIN_BLACK", 224, 224, 0},      {"CARD_WIN_RED", 224, 224, 0},
    {"FRAME_WIN_BLACK", 0, 0, 192},       {"FRAME_WIN_RED", 192, 192, 0},
    {"CARD_TABLE_BLACK", 255, 255, 255},  {"CARD_TABLE_RED", 255, 255, 255},
    {"FRAME_TABLE_BLACK", 0, 0, 0},       {"FRAME_TABLE_RED", 255, 0, 0},
    {"CARD_SEL_BLACK", 255, 255, 255},    {"CARD_SEL_RED", 255, 255, 255},
    {"FRAME_SEL_BLACK", 0, 0, 192},       {"FRAME_SEL_RED", 192, 192, 0},
    {"CARD_NORM_BLACK", 192, 192, 192},   {"CARD_NORM_RED", 192, 192, 192},
    {"CARD_NORM2_BLACK", 160, 160, 160},  {"CARD_NORM2_RED", 160, 160, 160},
    {"BKCARD_FRAME", 192, 192, 192},      {"BKCARD_COLOR1", 128, 48, 48},
    {"BKCARD_COLOR2", 0, 0, 0},           {"NWLINE_COLOR", 192, 224, 192},
    {"SELINE_COLOR", 0, 64, 32},          {"BG_LOGIN_NORM", 208, 192, 208},
    {"BG_LOGIN_CHECK", 192, 160, 192},    {"BG_LOGIN_EDIT_NORM", 192, 192, 224},
    {"FG_LOGIN_EDIT_NORM", 0, 0, 64},     {"BG_LOGIN_EDIT_CHECK", 224, 255, 128},
    {"FG_LOGIN_EDIT_CHECK", 0, 0, 64},    {"FG_LOGIN_STATIC_NORM", 0, 0, 128},
    {"FG_LOGIN_STATIC_CHECK", 0, 64, 128}, {"BG_LOGIN_BUTTON", 192, 192, 192},
    {"FG_LOGIN_BUTTON", 64, 64, 64},      {"TAB_HEADING", 128, 192, 255},
    {"TAB_ELEM_1", 192, 255, 192},        {"TAB_ELEM_2", 192, 192, 192},
    {"LEVEL_1", 192, 192, 192},           {"LEVEL_2", 128, 255, 128},
    {"LEVEL_3", 128, 128, 255},           {"LEVEL_4", 255, 255, 128},
    {"LEVEL_5", 255, 128, 128},           {"PROZ_25", 255, 0, 0},
    {"PROZ_55", 192, 0, 64},              {"PROZ_65", 128, 0, 128},
    {"PROZ_75", 64, 0, 192},              {"PROZ_85", 0, 0, 255},
    {"PROZ_95", 0, 128, 128},             {"PROZ_100", 0, 255, 0},
    {nullptr, 0, 0, 0},
};

color_entry g_table[COLOR_TABLE_SIZE] = {};
bool g_table_ready = false;
char g_scheme[COLOR_NAME_MAX + 1] = "";

// Access has to come through here, as g_table holds null names until the defaults are in.
color_entry* table() {
  if (!g_table_ready) {
    std::memcpy(g_table, kDefaults, sizeof(g_table));
    g_table_ready = true;
  }
  return g_table;
}

constexpr size_t kLineRoom = 160;  // 159 characters and the terminator

// The cast keeps characters above 127 from reaching isspace as negative values, which it does not
// accept.
bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// One component: blanks, then a decimal number as "%d" reads it. Out-of-range
// values saturate here; only their low 16 bits are stored.
bool read_number(const char** at, long* value) {
  char* end = nullptr;
  long v = std::strtol(*at, &end, 10);
  // No digits were found: position and value stay as they were, so the component keeps its 0.
  if (end == *at) return false;
  *value = v;
  *at = end;
  return true;
}

// A line that is neither empty nor a comment: a colour word and up to three
// comma-separated components, the missing ones 0.
void apply_line(const char* line, int line_number) {
  const char* at = line;
  while (*at && is_blank(*at)) ++at;
  const char* word = at;
  while (*at && !is_blank(*at)) ++at;
  size_t length = static_cast<size_t>(at - word);
  // A line of blanks ends here without a message.
  if (length == 0) return;
  char name[COLOR_NAME_MAX + 1];
  size_t kept = length < sizeof(name) - 1 ? length : sizeof(name) - 1;
  std::memcpy(name, word, kept);
  name[kept] = '\0';

  long rgb[3] = {0, 0, 0};
  // The comma must follow the number directly: "10,20" gives 10, 20, 0, while "10 20" stops after
  // the first number and gives 10, 0, 0. Blanks after a comma are skipped.
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (*at != ',') break;
      ++at;
    }
    if (!read_number(&at, &rgb[i])) break;
  }

  color_entry* entries = table();
  // Tests the full length, not the cut copy, so a longer word whose first 31 characters equal a
  // name does not match it.
  if (length <= COLOR_NAME_MAX) {
    // Stops before the last entry, whose null name strcmp could not take.
    for (int i = 0; i < COLOR_TABLE_SIZE - 1; ++i) {
      if (std::strcmp(entries[i].name, name) != 0) continue;
      // 300 is stored as 300, and color_ref later uses 300 & 0xFF = 44; -1 is stored as 65535 and
      // counts as 255.
      entries[i].red = static_cast<uint16_t>(rgb[0]);
      entries[i].green = static_cast<uint16_t>(rgb[1]);
      entries[i].blue = static_cast<uint16_t>(rgb[2]);
      return;
    }
  }
  monitor_print(CH_SYSERR, "Unknown color <%s> (l %d), ignored\n", name, line_number);
}

}  // namespace

const color_entry& color_table_entry(int index) {
  // An index outside the table gets the closing entry: no name, black.
  if (index < 0 || index >= COLOR_TABLE_SIZE) index = COLOR_TABLE_SIZE - 1;
  return table()[index];
}

uint32_t color_ref(int index) {
  if (index < 0 || index >= COLOR_TABLE_SIZE) return 0;
  const color_entry& e = table()[index];
  // BG_TABLE with its default 64, 128, 64 becomes 0x02408040.
  return 0x02000000u | (static_cast<uint32_t>(e.blue & 0xFF) << 16) |
         (static_cast<uint32_t>(e.green & 0xFF) << 8) | static_cast<uint32_t>(e.red & 0xFF);
}

uint32_t text_color(int code) {
  switch (code) {
    case 1: return color_ref(22);  // HELP_RED
    case 2: return color_ref(21);  // HELP_GREEN
    case 3: return color_ref(23);  // NOTRUMP
    // The plain references have a high byte of 0, so they are not matched to the palette.
    case 4: return 0x808080u;
    case 5: return 0x606060u;
    case 7: return 0xFFFFFFu;
    case 8: return 0x00FFFFu;  // yellow: red and green
    default: return 0;
  }
}

bool read_color_scheme(const char* name) {
  if (!name || std::strlen(name) > COLOR_NAME_MAX || !is_plain_file_name(name)) return false;
  // The scheme's path has 80 bytes of room; a longer one is a missing file.
  char path[PATH_BUFFER];
  if (!format_path(path, "%s/CONFIG/COLOR/%s.COL", ".", name) || std::strlen(path) > 79) return false;
  FILE* file = nullptr;
  if (!open_file(&file, path, "r", false)) return false;
  // The scheme becomes current as soon as its file opens; lines that are rejected later do not
  // undo that.
  copy_text_bounded(g_scheme, sizeof(g_scheme), name);

  char line[kLineRoom];
  int line_number = 0;
  // Lines are taken character by character up to their line feed, so that a
  // NUL inside a line ends only the text read from it; a longer line counts
  // once and its rest is skipped.
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    // Counts comment and empty lines too, so that the number in a message is the line's place in
    // the file.
    ++line_number;
    size_t length = 0;
    for (; c != EOF && c != '\n'; c = std::fgetc(file))
      if (length + 1 < sizeof(line)) line[length++] = static_cast<char>(c);
    line[length] = '\0';
    // Measured again, because a NUL inside the line ends the text earlier than the characters
    // read.
    length = std::strlen(line);
    while (length > 0 && line[length - 1] == '\r') line[--length] = '\0';
    // A mark counts in the first column: a line with a blank before its # goes on to apply_line
    // and is reported as an unknown colour.
    if (line[0] == '\0' || line[0] == '#' || line[0] == '*' || line[0] == '.') continue;
    apply_line(line, line_number);
  }
  std::fclose(file);
  return true;
}

// Points to the buffer itself, so the text changes with the next scheme.
const char* current_color_scheme() { return g_scheme; }

void reset_color_table_for_test() {
  // The next access through table() copies the defaults in again.
  g_table_ready = false;
  g_scheme[0] = '\0';
}
