#include "core/stringstore.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/helpers.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/startup.h"
#include "core/textformat.h"

namespace {

constexpr int LINE_MAX_CHARS = 1023;  // a longer line is cut; the rest is dropped
constexpr int ID_FIELD_MAX = 20;
constexpr int POLISH = 5;
constexpr const char* TEXT_74 = "cannot open the file %s";
// A configuration file that cannot be read is told while the program starts,
// before the texts are read: the shipped text is built in as well.
constexpr const char* TEXT_76 =
    "The file %s cannot be read (%s).\nIt is kept as it is: the program writes nothing over it until it starts "
    "again.";

struct string_store_t {
  const char* texts[STRING_IDS + 1];       // by text id; [0] unused
  dialog_item* dialogs[DIALOG_IDS];        // first item of each dialog
  char* space;                             // the string space, allocated at the first store
  int space_size;
  int fill;                                // bytes of the space in use (texts and item charges)
  dialog_item* items;                      // storage of the dialog items
  int item_capacity;
  int item_count;
};

string_store_t g_store{};

char g_text_buffer[TEXT_BUFFER];     // get_text, get_text_with_arg
char g_amp_buffer[TEXT_BUFFER];      // strip_first_amp, strip_amps
char g_ellipsis_buffer[TEXT_BUFFER]; // add_ellipsis

// Makes room for the string space at the first store; its size follows the
// language current at that moment.
void ensure_space() {
  if (g_store.space) return;
  g_store.space_size = get_ui_language() == POLISH ? STRING_SPACE_PL : STRING_SPACE;
  g_store.space = static_cast<char*>(alloc_mem(static_cast<size_t>(g_store.space_size), "string"));
  g_store.fill = 0;
}

// Copies the text into the string space; null when it does not fit. The
// fill count may never reach the size of the space.
const char* store_text(const char* text, size_t length) {
  ensure_space();
  if (static_cast<long>(g_store.fill) + static_cast<long>(length) + 1 >= g_store.space_size) {
    monitor_print(CH_SYSERR, "no more string space\n");
    return nullptr;
  }
  char* p = g_store.space + g_store.fill;
  std::memcpy(p, text, length);
  p[length] = '\0';
  g_store.fill += static_cast<int>(length) + 1;
  return p;
}

// Charges one dialog item to the string space and hands out its storage;
// null when the space cannot take it. Every item needs a text of at least
// one character besides its charge, so the storage never runs out first.
dialog_item* take_dialog_item() {
  ensure_space();
  if (g_store.fill + DIALOG_ITEM_CHARGE >= g_store.space_size) {
    monitor_print(CH_SYSERR, "no more string space\n");
    return nullptr;
  }
  if (!g_store.items) {
    g_store.item_capacity = g_store.space_size / (DIALOG_ITEM_CHARGE + 2) + 1;
    g_store.items = static_cast<dialog_item*>(
        alloc_mem(sizeof(dialog_item) * static_cast<size_t>(g_store.item_capacity), "string"));
  }
  if (g_store.item_count >= g_store.item_capacity) {
    monitor_print(CH_SYSERR, "no more string space\n");
    return nullptr;
  }
  g_store.fill += DIALOG_ITEM_CHARGE;
  return &g_store.items[g_store.item_count++];
}

// Reads one line of at most LINE_MAX_CHARS characters into line (which
// holds LINE_MAX_CHARS + 1 bytes) and drops the rest of a longer line.
// False at the end of the file.
bool read_line(FILE* file, char* line) {
  if (!std::fgets(line, LINE_MAX_CHARS + 1, file)) return false;
  const size_t n = std::strlen(line);
  if (n > 0 && line[n - 1] != '\n' && n == static_cast<size_t>(LINE_MAX_CHARS)) {
    int c;
    while ((c = std::fgetc(file)) != EOF && c != '\n') {
    }
  }
  return true;
}

bool is_comment_or_empty(const char* line) {
  return line[0] == '\0' || line[0] == '\n' || line[0] == '\r' || line[0] == '#';
}

// Resolves the escapes in place: "\n" a line feed, a backslash before any
// other character that character.
void resolve_escapes(char* line) {
  char* out = line;
  for (const char* p = line; *p; ++p) {
    if (*p == '\\') {
      if (p[1] == '\0') break;
      ++p;
      *out++ = (*p == 'n') ? '\n' : *p;
    } else {
      *out++ = *p;
    }
  }
  *out = '\0';
}

// A decimal number from at most ID_FIELD_MAX characters; leading blanks
// allowed. Anything that is not a number reads as 0.
int read_number(const char* field, size_t length) {
  char digits[ID_FIELD_MAX + 1];
  if (length > static_cast<size_t>(ID_FIELD_MAX)) length = ID_FIELD_MAX;
  std::memcpy(digits, field, length);
  digits[length] = '\0';
  long v = std::strtol(digits, nullptr, 10);
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  return static_cast<int>(v);
}

bool is_trailing_blank(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// Builds "<install_dir>\LIB\STRINGS\ZV-<kind>-<letter>.INP"; false when
// the path does not fit its buffer.
bool make_strings_path(char* path, char kind, char letter) {
  return format_path(path, "%s\\LIB\\STRINGS\\ZV-%c-%c.INP", get_install_dir(), kind, letter);
}

void read_text_file(FILE* file, const char* path) {
  char line[LINE_MAX_CHARS + 1];
  for (int line_nr = 1; read_line(file, line); ++line_nr) {
    if (is_comment_or_empty(line)) continue;
    resolve_escapes(line);
    if (std::strlen(line) < 4) continue;

    const size_t id_length = std::strcspn(line, "\",");
    const int id = read_number(line, id_length);
    const char* text = line + id_length;
    while (*text == ' ' || *text == ',') ++text;
    if (*text == '"') ++text;
    size_t length = std::strlen(text);
    while (length > 0 && is_trailing_blank(text[length - 1])) --length;
    if (length > 0 && text[length - 1] == '"') --length;

    if (id < 1 || id > STRING_IDS) {
      monitor_print(CH_SYSERR, "wrong string id (%d): file %s line %d\n%s", id, path, line_nr, line);
    } else if (g_store.texts[id]) {
      monitor_print(CH_SYSERR, "duplicate string id (%d): file %s line %d\n%s", id, path, line_nr,
                    line);
    } else if (length == 0) {
      monitor_print(CH_SYSERR, "empty string: file %s line %d\n%s", path, line_nr, line);
    } else {
      g_store.texts[id] = store_text(text, length);
    }
  }
}

// The characters of a field up to the next blank (or the line end).
size_t field_length(const char* p) { return std::strcspn(p, " \r\n"); }

void read_dialog_file(FILE* file, const char* path) {
  char line[LINE_MAX_CHARS + 1];
  for (int line_nr = 1; read_line(file, line); ++line_nr) {
    if (is_comment_or_empty(line) || std::strlen(line) < 3) continue;

    const size_t dialog_length = field_length(line);
    const int dialog_id = read_number(line, dialog_length);
    if (dialog_length == 0 || dialog_id < 0 || dialog_id >= DIALOG_IDS) {
      monitor_print(CH_SYSERR, "wrong dialog id (%d): file %s line %d\n%s", dialog_id, path, line_nr,
                    line);
      continue;
    }
    const char* p = line + dialog_length;
    while (*p == ' ') ++p;
    const size_t item_length = field_length(p);
    const int item_id = read_number(p, item_length);
    p += item_length;
    // The text begins after the character that ends the item id and runs
    // to the line end.
    const char* text = (*p == ' ') ? p + 1 : p + std::strlen(p);
    size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '\n') --length;
    if (length > 0 && text[length - 1] == '\r') --length;
    if (length == 0) {
      monitor_print(CH_SYSERR, "empty string: file %s line %d\n%s", path, line_nr, line);
      continue;
    }

    const char* stored = store_text(text, length);
    if (!stored) continue;
    dialog_item* item = take_dialog_item();
    if (!item) continue;
    item->item_id = item_id;
    item->text = stored;
    item->next = nullptr;
    const dialog_item* last = nullptr;
    for (const dialog_item* it = g_store.dialogs[dialog_id]; it; it = it->next) {
      if (it->item_id == item_id)
        monitor_print(CH_SYSERR, "-- duplicate item: dialog %d item %d\n", dialog_id, item_id);
      last = it;
    }
    if (last) g_store.items[last - g_store.items].next = item;
    else g_store.dialogs[dialog_id] = item;
  }
}

// Writes the form of a missing text into out (size bytes).
void missing_text(char* out, size_t size, int id) {
  if (id == 74) copy_text_bounded(out, size, TEXT_74);
  else if (id == 76) copy_text_bounded(out, size, TEXT_76);
  else std::snprintf(out, size, "text %d %s", id, get_word(222));
}

const char* stored_text(int id) { return (id >= 1 && id <= STRING_IDS) ? g_store.texts[id] : nullptr; }

}  // namespace

int load_strings() {
  const char letter = language_letter(get_ui_language());
  const bool polish = get_ui_language() == POLISH;
  int result = 0;
  char path[PATH_BUFFER];
  FILE* file = nullptr;
  char english[PATH_BUFFER];
  if (!make_strings_path(path, 'S', letter) || !open_file(&file, path, "rb", false)) {
    // A language that ships no texts of its own shows the English ones
    // rather than a "missing" mark in every menu and message.
    if (letter != 'E' && make_strings_path(english, 'S', 'E') && open_file(&file, english, "rb", false)) {
      monitor_print(CH_SYSERR, "cannot open file %s, the English texts are used\n", path);
      read_text_file(file, english);
      std::fclose(file);
    } else {
      monitor_print(CH_SYSERR, "cannot open file %s\n", path);
      if (!polish) return 1;
      result = 1;
    }
  } else {
    read_text_file(file, path);
    std::fclose(file);
  }
  if (polish && make_strings_path(path, 'D', 'P') && open_file(&file, path, "rb", false)) {
    read_dialog_file(file, path);
    std::fclose(file);
  }
  return result;
}

const char* get_text(int id) {
  if (const char* text = stored_text(id)) copy_text_bounded(g_text_buffer, sizeof g_text_buffer, text);
  else missing_text(g_text_buffer, sizeof g_text_buffer, id);
  return g_text_buffer;
}

void copy_text(int id, char* buffer, int length) {
  if (!buffer || length < 0) return;
  const size_t size = static_cast<size_t>(length) + 1;
  if (const char* text = stored_text(id)) {
    copy_text_bounded(buffer, size, text);
  } else if (length < 20) {
    std::snprintf(buffer, size, "%d??", id);
  } else {
    missing_text(buffer, size, id);
  }
}

char* get_text_with_arg(char* buffer, size_t size, int id, const char* arg) {
  if (!buffer || size == 0) return buffer;
  const char* format = get_text(id);
  // Every "%s" takes the argument: one copy of it for each '%' that the
  // text may hold. Without an argument nothing is substituted.
  std::vector<msg_arg> args;
  if (arg)
    for (const char* p = format; (p = std::strchr(p, '%')); ++p) args.emplace_back(arg);
  format_text_args(buffer, size, format, args.data(), args.size());
  return buffer;
}

const dialog_item* get_dialog_items(int dialog_id) {
  if (dialog_id < 0 || dialog_id >= DIALOG_IDS) {
    monitor_print(CH_DEBUG, "- invalid dialog_id %d\n", dialog_id);
    return nullptr;
  }
  return g_store.dialogs[dialog_id];
}

const char* strip_first_amp(const char* text) {
  size_t n = 0;
  bool removed = false;
  for (const char* p = text ? text : ""; *p && n + 1 < sizeof g_amp_buffer; ++p) {
    if (*p == '&' && !removed) {
      removed = true;
      continue;
    }
    g_amp_buffer[n++] = *p;
  }
  g_amp_buffer[n] = '\0';
  return g_amp_buffer;
}

const char* strip_amps(const char* text) {
  size_t n = 0;
  for (const char* p = text ? text : ""; *p && n + 1 < sizeof g_amp_buffer; ++p) {
    if (*p == '&') {
      if (p[1] != '&') continue;
      ++p;  // "&&" gives one '&'
    }
    g_amp_buffer[n++] = *p;
  }
  g_amp_buffer[n] = '\0';
  return g_amp_buffer;
}

const char* add_ellipsis(const char* text) {
  // The text is cut, when it must be, so that the "..." always shows.
  copy_text_bounded(g_ellipsis_buffer, sizeof g_ellipsis_buffer - 3, text ? text : "");
  std::strcat(g_ellipsis_buffer, "...");
  return g_ellipsis_buffer;
}

void reset_strings_for_test() {
  if (g_store.space) free_mem(g_store.space);
  if (g_store.items) free_mem(g_store.items);
  g_store = string_store_t{};
}
