#include "core/help.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "core/helpers.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/startup.h"
#include "core/window_sink.h"

namespace {

constexpr int HELP_LINE_MAX = 159;     // characters of an entry or section line that count
constexpr int HELP_KEY_MAX = 79;       // characters of a key
constexpr int HELP_TEXT_BUFFER = 10000;
constexpr const char* DEFAULT_HELP_DIR = "MANUAL";
constexpr const char* DEFAULT_HELP_FILE = "BRIDGE";

constexpr const char* ENGLISH_FOLDER = "VENG";

// The help folder set by the configuration; null while the default holds.
char* g_help_dir = nullptr;
// The files already read from the English folder in place of the language's.
std::set<std::string> g_english_reported;

// "<folder><sep><language folder><sep><name><suffix>" into path.
bool format_language_file(char* path, const char* folder, const char* language_folder, const char* name,
                          const char* suffix, char separator) {
  return format_path(path, "%s%c%s%c%s%s", folder, separator, language_folder, separator, name, suffix);
}

// The first suffix with which the file exists in language_folder, its path
// into path; null when none does.
const char* find_language_file(char* path, const char* folder, const char* language_folder, const char* name,
                               const char* const* suffixes, char separator) {
  static const char* const AS_IT_STANDS[] = {"", nullptr};
  for (const char* const* s = suffixes ? suffixes : AS_IT_STANDS; *s; ++s)
    if (format_language_file(path, folder, language_folder, name, *s, separator) && file_exists(path)) return *s;
  return nullptr;
}

// One line of the file with its line end ("\r\n" read as "\n"). A line that
// could never fit into an entry's text is cut after HELP_TEXT_MAX + 1
// characters. False at the end of the file.
bool read_help_line(FILE* file, std::string& line) {
  line.clear();
  int c;
  while ((c = std::getc(file)) != EOF) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      line += '\n';
      return true;
    }
    if (line.size() <= static_cast<size_t>(HELP_TEXT_MAX)) line += static_cast<char>(c);
  }
  return !line.empty();
}

// The head of a line that entry and section lines are read from.
std::string line_head(const std::string& line) { return line.substr(0, HELP_LINE_MAX); }

// The title from p on: leading blanks, quotation marks and '=' are skipped,
// and the title runs to the next quotation mark or the line end. A backslash
// and the character after it are dropped; "\c" drops one more character (a
// colour code). A title that would begin with '.' is empty.
std::string parse_title(const char* p) {
  std::string title;
  while (*p == ' ' || *p == '"' || *p == '=') ++p;
  if (*p == '.') return title;
  while (*p && *p != '"' && *p != '\r' && *p != '\n') {
    if (*p == '\\') {
      ++p;
      if (*p == 'c') {
        ++p;
        if (*p) ++p;
      } else if (*p) {
        ++p;
      }
      continue;
    }
    title += *p++;
  }
  return title;
}

// When line is the entry line of key: true, with its title.
bool is_entry_of(const std::string& line, const char* key, std::string& title) {
  if (line.empty() || line[0] != '.') return false;
  const std::string head = line_head(line);
  const size_t length = std::strcspn(head.c_str() + 1, " =\r\n");
  const size_t key_length = length > static_cast<size_t>(HELP_KEY_MAX) ? HELP_KEY_MAX : length;
  if (head.compare(1, key_length, key) != 0) return false;
  title = parse_title(head.c_str() + 1 + length);
  return true;
}

// The text of the entry whose line was read last, up to the next line that
// begins with '.' or '@'. In convention mode a line "&<letter>" starts a
// language section: the section of the current language gives the title,
// and its lines replace what was collected before it; other sections are
// skipped.
void collect_entry_text(FILE* file, bool convention_mode, std::string& title, char* text) {
  const char letter = language_letter(get_ui_language());
  size_t length = 0;
  bool full = false;            // a line did not fit: it and all later lines are dropped
  bool skipping = false;        // inside the section of another language
  bool discard_pending = false; // the next text line starts the section's text
  text[0] = '\0';
  std::string line;
  while (read_help_line(file, line)) {
    if (line[0] == '.' || line[0] == '@') break;
    if (convention_mode && line[0] == '&') {
      skipping = line.size() < 2 || line[1] != letter;
      if (!skipping) {
        const std::string head = line_head(line);
        title = head.size() > 3 ? parse_title(head.c_str() + 3) : std::string();
        discard_pending = true;
      }
      continue;
    }
    if (skipping) continue;
    if (discard_pending) {
      length = 0;
      text[0] = '\0';
      full = false;
      discard_pending = false;
    }
    if (full) continue;
    if (length + line.size() > static_cast<size_t>(HELP_TEXT_MAX)) {
      full = true;
      continue;
    }
    std::memcpy(text + length, line.data(), line.size());
    length += line.size();
    text[length] = '\0';
  }
}

int show_help_entry(const char* key, const char* file, bool convention_mode) {
  if (!key) key = "";
  if (!file || !file[0]) file = DEFAULT_HELP_FILE;
  const std::string folder = std::string(get_install_dir()) + "/" + get_help_dir();
  const std::string name = std::string(file) + ".HLZ";
  char found[PATH_BUFFER];
  // A path longer than its buffer is a missing file, named whole.
  const std::string path = help_language_file(found, folder.c_str(), name.c_str())
                               ? std::string(found)
                               : folder + "/" + language_dir_name() + "/" + name;
  FILE* f = nullptr;
  if (!open_file(&f, path.c_str(), "r", true)) {
    monitor_print(CH_SYSERR, "helpfile <%s> missing\n", path.c_str());
    return 0;
  }
  char* text = static_cast<char*>(alloc_mem(HELP_TEXT_BUFFER, "help"));
  std::string title = key;
  std::string line, entry_title;
  while (read_help_line(f, line)) {
    if (is_entry_of(line, key, entry_title)) {
      title = entry_title;
      collect_entry_text(f, convention_mode, title, text);
      break;
    }
  }
  std::fclose(f);
  if (window_sink* sink = get_window_sink()) sink->create_text_window(0, 0, 0, title.c_str(), text);
  free_mem(text);
  return 1;
}

}  // namespace

bool help_language_file(char* path, const char* folder, const char* name, char separator,
                        const char* const* suffixes) {
  if (!folder || !name) {
    path[0] = '\0';
    return false;
  }
  const char* own = language_dir_name();
  if (find_language_file(path, folder, own, name, suffixes, separator)) return true;
  char english[PATH_BUFFER];
  const char* suffix = std::strcmp(own, ENGLISH_FOLDER) != 0
                           ? find_language_file(english, folder, ENGLISH_FOLDER, name, suffixes, separator)
                           : nullptr;
  if (suffix) {
    if (g_english_reported.insert(english).second) {
      // The language's own path, where a translation would lie.
      char wanted[PATH_BUFFER];
      if (!format_language_file(wanted, folder, own, name, suffix, separator)) wanted[0] = '\0';
      monitor_print(CH_SYSERR, "no file %s, the English %s is read\n", wanted, english);
    }
    std::memcpy(path, english, std::strlen(english) + 1);
    return true;
  }
  // Neither exists: the language's own path, with the last suffix tried.
  suffix = "";
  if (suffixes)
    for (const char* const* s = suffixes; *s; ++s) suffix = *s;
  return format_language_file(path, folder, own, name, suffix, separator);
}

int show_help(const char* key, const char* file) { return show_help_entry(key, file, false); }

int show_convention_help(const char* name) { return show_help_entry(name, "BID-CNV", true); }

void set_help_dir(const char* path) {
  free_mem(g_help_dir);
  g_help_dir = nullptr;
  if (!path || !path[0]) return;
  const size_t n = std::strlen(path);
  g_help_dir = static_cast<char*>(alloc_mem(n + 1, "lhdir"));
  std::memcpy(g_help_dir, path, n + 1);
  replace_char(g_help_dir, '/', '\\');
}

const char* get_help_dir() { return g_help_dir ? g_help_dir : DEFAULT_HELP_DIR; }

void reset_help_for_test() {
  free_mem(g_help_dir);
  g_help_dir = nullptr;
  g_english_reported.clear();
}
