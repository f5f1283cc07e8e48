// The configuration line format, the two reading passes and the file
// descriptions.
#include <cstring>
#include <string>
#include <string_view>

#include "core/config.h"
#include "core/config_state.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/startup.h"

namespace {

// Separators of every word of a line: the point joins key words and the two
// values, and the line end is no part of the last word.
constexpr const char* WORD_SEPARATORS = ". \t\r\n";

// Copies a word into a buffer of max + 1 bytes; false when it is longer.
bool copy_word(char* out, const char* word, size_t max) {
  size_t n = std::strlen(word);
  if (n > max) return false;
  std::memcpy(out, word, n + 1);
  return true;
}

// A value in quotation marks, in which a doubled mark stands for one (the
// writers double the marks of a value), and the second value after it.
bool split_quoted_value(const char* text, config_line* out) {
  std::string value;
  const char* p = text + 1;
  for (; *p && *p != '\r' && *p != '\n'; ++p) {
    if (*p == '"') {
      if (p[1] != '"') {
        ++p;
        break;
      }
      ++p;
    }
    value += *p;
  }
  if (!copy_word(out->value, value.c_str(), CONFIG_VALUE_MAX)) return false;
  while (*p == '.' || *p == ' ' || *p == '\t') ++p;
  int mode = TM_NEW_LINE_FIRST;
  const char* word = get_next_token(p, WORD_SEPARATORS, &mode);
  return copy_word(out->value2, word, CONFIG_VALUE_MAX);
}

bool is_skipped_line(const char* line) {
  return line[0] == '\n' || line[0] == '\r' || line[0] == '#' || line[0] == '.';
}

}  // namespace

std::string config_file_path(const char* folder, const char* name) {
  std::string path = folder ? folder : "";
  if (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path + "/CONFIG/" + name;
}

bool split_config_line(const char* line, config_line* out) {
  *out = config_line{};
  int mode = TM_NEW_LINE_FIRST;
  const char* word = get_next_token(line, WORD_SEPARATORS, &mode);
  int keys = 0;
  bool sign_alone = false;
  for (;;) {
    if (mode == TM_END) return false;  // the line ends before the sign
    if (word[0] == '=' && keys > 0) {
      sign_alone = word[1] == '\0';
      if (keys < 4) copy_word(out->keys[keys], word, CONFIG_KEY_MAX);
      break;
    }
    if (keys == 4) return false;  // no sign after the fourth key word
    if (!copy_word(out->keys[keys], word, CONFIG_KEY_MAX)) return false;
    ++keys;
    mode = TM_NEXT;
    word = get_next_token(nullptr, WORD_SEPARATORS, &mode);
  }
  mode = TM_REST;
  const std::string rest = get_next_token(nullptr, WORD_SEPARATORS, &mode);
  if (mode != TM_END && rest[0] == '"') return split_quoted_value(rest.c_str(), out);
  mode = TM_NEXT;
  word = get_next_token(nullptr, WORD_SEPARATORS, &mode);
  // "x =" ends directly after the sign; in "x =5" the sign word carries the
  // rest and the value is empty.
  if (mode == TM_END && sign_alone) return false;
  if (!copy_word(out->value, word, CONFIG_VALUE_MAX)) return false;
  if (mode == TM_END) return true;
  mode = TM_NEXT;
  word = get_next_token(nullptr, WORD_SEPARATORS, &mode);
  return copy_word(out->value2, word, CONFIG_VALUE_MAX);
}

void read_config_text(std::string_view text, const char* path) {
  // The user's files are read in English: letters in values are English.
  // While the installation's file is read the configured language is only
  // recorded, and English is in force anyway.
  english_phase english(!config_state().first_pass);
  char line[CONFIG_LINE_MAX + 1];
  int line_number = 0;
  size_t at = 0;
  while (at < text.size()) {
    // A line of more than CONFIG_LINE_MAX characters is read in pieces, each
    // a line of its own; a line ends in a line feed alone, as in text mode.
    size_t n = 0;
    while (n < static_cast<size_t>(CONFIG_LINE_MAX) && at < text.size()) {
      if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
      line[n++] = text[at];
      if (text[at++] == '\n') break;
    }
    line[n] = '\0';
    ++line_number;
    if (is_skipped_line(line)) continue;
    config_line split;
    if (split_config_line(line, &split) &&
        interpret_config_key(split.keys[0], split.keys[1], split.keys[2], split.keys[3],
                             split.value, split.value2))
      continue;
    monitor_print(CH_SYSERR, "error in configuration file %s\nline %d: ", path ? path : "",
                  line_number);
    monitor_print(CH_SYSERR, "%s", line);
  }
}

namespace {

// Reads one configuration file whole. A file that is there but cannot be
// read, even after the retries, is kept: the user is told, and the writers
// leave it as it is for the run rather than write back settings made
// without it.
file_read read_config_path(const std::string& path) {
  std::string text, reason;
  const file_read got = read_whole_file(path.c_str(), text, &reason);
  if (got == file_read::ok) read_config_text(text, path.c_str());
  else if (got == file_read::unreadable) keep_unreadable_file(path.c_str(), reason.c_str());
  return got;
}

}  // namespace

bool load_config_files(bool first_pass) {
  config_settings& cs = config_state();
  if (first_pass) {
    std::string path = config_file_path(get_install_dir(), "V-INIT.CFB");
    cs.first_pass = true;
    const file_read got = read_config_path(path);
    cs.first_pass = false;
    if (got == file_read::missing) monitor_print(CH_SYSERR, "- file missing: %s\n", path.c_str());
    if (got != file_read::ok) return false;
    cs.install_flags = cs.flags;
    cs.install_flags2 = cs.flags2;
    return true;
  }
  for (const char* name : {"V-AUTO.CFB", "V-PREFER.CFB"}) read_config_path(config_file_path(get_user_dir(), name));
  write_config_file(nullptr, "", CONFIG_TAKE_REFERENCE);
  return true;
}

bool is_config_first_pass() { return config_state().first_pass; }

namespace {

constexpr int DESCRIPTION_LINES = 20;
constexpr int DESCRIPTION_LINE_MAX = 159;

bool begins_with(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The text after the first of the marks, up to the next of the ends.
std::string text_after(const char* line, const char* marks, const char* ends) {
  const char* p = std::strpbrk(line, marks);
  if (!p) return "";
  ++p;
  return std::string(p, std::strcspn(p, ends));
}

void cut_to_description(std::string& text) {
  if (text.size() > static_cast<size_t>(DESCRIPTION_MAX)) text.resize(DESCRIPTION_MAX);
}

}  // namespace

std::string scan_file_description(FILE* file) {
  std::string out;
  if (!file) return out;
  std::rewind(file);
  bool taken = false;  // a description line was taken
  char line[DESCRIPTION_LINE_MAX + 1];
  for (int n = 0; n < DESCRIPTION_LINES && std::fgets(line, sizeof line, file); ++n) {
    if (line[0] == '\n' || line[0] == '\r' || line[0] == '#') continue;
    char head[7] = {};
    for (int i = 0; i < 6 && line[i]; ++i)
      head[i] = ascii_upper(line[i]);
    if (begins_with(head, "EVENT") || begins_with(head + 1, "EVENT")) {
      out = text_after(line, "\":", "\"\r\n");
      cut_to_description(out);
    } else if (begins_with(head, "[DATE")) {
      if (out.size() < 32) {
        out += " - " + text_after(line, "\":", "\"\r\n");
        cut_to_description(out);
      }
    } else if (begins_with(line, ".description")) {
      const char* rest = line + std::strlen(".description");
      bool current = false;
      if (*rest == '.') {
        std::string code(rest + 1, std::strcspn(rest + 1, " \t=\"\r\n"));
        for (char& c : code) c = ascii_upper(c);
        current = code == language_code();
      }
      // A line of another language, or a plain one, counts only while no
      // description was taken.
      if (!current && taken) continue;
      out = text_after(line, "\"", "\"\r\n");
      cut_to_description(out);
      taken = !out.empty();
      if (current && taken) break;
    }
  }
  if (out.empty()) out = get_word(134);
  std::rewind(file);
  return out;
}

std::string read_file_description(const char* path) {
  FILE* file = nullptr;
  if (!open_file(&file, path, "r", false)) return "";
  std::string out = scan_file_description(file);
  std::fclose(file);
  return out;
}
