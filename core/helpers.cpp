/*
 * Wraps the platform's file calls and offers small helpers for C strings. Saving goes through
 * replace_file, which writes a neighbouring file and renames it over the old one, and reading
 * through read_whole_file, which tries again for a while when an existing file cannot be read. A
 * file given to keep_unreadable_file goes on a list that replace_file consults, so its contents
 * are not overwritten for the rest of the run. The kept list, the last failed save and the
 * tokenizer are plain globals without locks. The text helpers work in the caller's buffer and cut
 * what does not fit.
 */
#include "core/helpers.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/bridge.h"
#include "core/monitor.h"
#include "platform/platform.h"

bool open_file(FILE** file, const char* path, const char* mode, bool show_message) {
  *file = plat_fopen(path, mode);
  if (*file) return true;
  if (show_message) show_file_message(path ? path : "");
  return false;
}

// False also when something of that name already exists, so a false result alone does not mean
// that the folder is absent.
bool make_dir(const char* path) {
  if (plat_exists(path)) return false;
  return plat_make_dir(path);
}

bool file_exists(const char* path) { return plat_exists(path); }
bool remove_file(const char* path) { return plat_remove(path); }
bool is_directory(const char* path) { return plat_is_dir(path); }

// An unknown size is reported as 0, the same as for an empty file.
long get_file_size(const char* path) {
  int64_t n = plat_file_size(path);
  return n < 0 ? 0 : static_cast<long>(n);
}

namespace {

// The files kept this run, by file_key.
std::vector<std::string> g_kept_files;

void set_reason(std::string* reason, int error) {
  // A call can fail without setting errno; EIO then stands in, so that the reason does not read
  // like success.
  if (reason) *reason = std::strerror(error ? error : EIO);
}

// The last replace that failed to write, for the end of the run, which asks
// again about every save that failed.
std::string g_failed_path, g_failed_reason;

bool write_and_replace(const char* path, std::string_view text, std::string* reason);

}  // namespace

bool replace_file(const char* path, std::string_view text, std::string* reason) {
  // This refusal is not recorded as a failed save, so last_failed_replace does not report it.
  if (is_unreadable_file_kept(path)) {
    if (reason) *reason = "it could not be read when the program started";
    return false;
  }
  // The reason is collected locally because it must be recorded even when the caller passes null.
  std::string why;
  if (write_and_replace(path, text, &why)) return true;
  // Only the latest failure is held; a save that succeeds later does not clear it.
  g_failed_path = path;
  g_failed_reason = why;
  if (reason) *reason = why;
  return false;
}

bool last_failed_replace(std::string* path, std::string* reason) {
  if (g_failed_path.empty()) return false;
  if (path) *path = g_failed_path;
  if (reason) *reason = g_failed_reason;
  return true;
}

void clear_last_failed_replace() {
  g_failed_path.clear();
  g_failed_reason.clear();
}

namespace {

// The target stays untouched until the whole text has been written, synced and closed under the
// name "<path>.new"; only then does the rename put it in place. On failure the old file therefore
// remains.
bool write_and_replace(const char* path, std::string_view text, std::string* reason) {
  char temporary[PATH_BUFFER];
  if (!format_path(temporary, "%s.new", path)) {
    set_reason(reason, ENAMETOOLONG);
    return false;
  }
  FILE* file = nullptr;
  // Cleared so that an older error is not reported as the reason.
  errno = 0;
  if (!open_file(&file, temporary, "w", false)) {
    set_reason(reason, errno);
    return false;
  }
  int error = 0;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // errno is saved at once because later calls may change it, and the "&& ok" tests below keep the
  // first error rather than the last.
  if (!ok) error = errno;
  if (!plat_sync_file(file) && ok) {
    ok = false;
    error = errno;
  }
  if (std::ferror(file) && ok) {
    ok = false;
    error = errno;
  }
  // Closing stands outside the ok test so that the handle is released after a failed write too; it
  // can itself report a late write error.
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && !plat_rename_replace(temporary, path)) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    plat_remove(temporary);
    set_reason(reason, error);
  }
  return ok;
}

}  // namespace

file_read read_whole_file(const char* path, std::string& text, std::string* reason) {
  const uint32_t start = plat_tick_count();
  bool tried_again = false;
  for (;;) {
    // Each attempt starts empty, or the bytes of a read that broke off would stand before those of
    // the next.
    text.clear();
    errno = 0;
    FILE* file = plat_fopen(path, "rb");
    int error = errno;
    if (file) {
      char buffer[4096];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
      // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
      const bool failed = std::ferror(file) != 0;
      if (failed) error = errno;
      std::fclose(file);
      if (!failed) return file_read::ok;
    } else if (!plat_exists(path)) {
      // A file that does not exist is reported at once; only one that is there but cannot be read
      // is worth waiting for.
      return file_read::missing;
    }
    // The time is tested after an attempt, so the file is tried at least once whatever the limit.
    if (plat_tick_count() - start >= READ_RETRY_MS) {
      text.clear();
      set_reason(reason, error);
      return file_read::unreadable;
    }
    // One line on the Debug channel says that a retry began (its end is
    // the file read, or kept and told in a box): never on the screen, where
    // it would open the monitor window for a fault the user need not see.
    if (!tried_again)
      monitor_print_unshown(CH_DEBUG, "- %s cannot be read yet (%s), tried again\n", path, std::strerror(error ? error : EIO));
    tried_again = true;
    plat_sleep_ms(250);
  }
}

// Makes spellings of one path compare equal: "data/a.txt" and "DATA\A.TXT" give the same key.
// Relative and absolute forms of a path remain different.
std::string file_key(const char* path) {
  std::string key(path ? path : "");
  for (char& c : key) c = c == '/' ? '\\' : ascii_upper(c);
  return key;
}

void keep_unreadable_file(const char* path, const char* reason) {
  // A file already on the list brings no second message box.
  if (is_unreadable_file_kept(path)) return;
  g_kept_files.push_back(file_key(path));
  // The box tells the user; a Syserr line would open the monitor window
  // over it (before the main window, at the start) and reach the game log.
  monitor_print(CH_DEBUG, "cannot read %s (%s); it is kept as it is\n", path, reason ? reason : "");
  // The user reads the path in the system's own form, whatever separators
  // the program joined it with.
  char shown[PATH_BUFFER];
  // A path too long for the buffer comes back empty, and the box then shows it as it was passed.
  copy_backslash_path(shown, path);
  message_box(4, MBX_OK, 76, nullptr, nullptr, {shown[0] ? shown : path, reason ? reason : ""});
}

bool is_unreadable_file_kept(const char* path) {
  const std::string key = file_key(path);
  for (const std::string& k : g_kept_files)
    if (k == key) return true;
  return false;
}

void reset_kept_files_for_test() {
  g_kept_files.clear();
  clear_last_failed_replace();
}

bool is_plain_file_name(const char* name) {
  if (!name || !*name) return false;
  // The cast matters where char is signed: a letter such as \xE9 would be negative there and be
  // refused as a control character.
  for (const char* p = name; *p; ++p)
    if (static_cast<unsigned char>(*p) < 32 || *p == 127) return false;
  // Separators, the colon and ".." are refused so that the name cannot lead out of its folder;
  // this also excludes a harmless "a..b".
  return !std::strpbrk(name, "/\\:<>\"|") && !std::strstr(name, "..");
}

// The buffer must have PATH_BUFFER bytes, since its size is not passed.
bool format_path(char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, PATH_BUFFER, format, args);
  va_end(args);
  // n does not count the terminator, so n equal to PATH_BUFFER is already cut. The path is emptied
  // because a shortened one could name another file.
  if (n < 0 || n >= PATH_BUFFER) {
    buffer[0] = '\0';
    return false;
  }
  return true;
}

char* copy_backslash_path(char* buffer, const char* path) {
  buffer[0] = '\0';
  if (!path) return buffer;
  size_t n = std::strlen(path);
  if (n >= static_cast<size_t>(PATH_BUFFER)) return buffer;
  // Runs up to and including n, which copies the terminator.
  for (size_t i = 0; i <= n; ++i) buffer[i] = (path[i] == '/') ? '\\' : path[i];
  return buffer;
}

namespace {
// There is one state for the whole program, so starting a new line drops the rest of the line
// before it.
struct tokenizer_state {
  char line[TOKEN_LINE_MAX];
  char token[TOKEN_LINE_MAX];
  int position;
  bool pushed_back;
  bool at_end;
};
tokenizer_state g_tok{};

bool is_line_end(const char* p) {
  return p[0] == '\0' || (p[0] == '\r' && p[1] == '\n' && p[2] == '\0') ||
         (p[0] == '\n' && p[1] == '\0');
}
}  // namespace

char* get_next_token(const char* line, const char* separators, int* mode) {
  int m = *mode;
  // Modes below 4 act on the stored state; while a token is pushed back, the other modes pass
  // through here too, so that TM_NEXT can hand it out again.
  if (m < 4 || g_tok.pushed_back) {
    switch (m) {
      case TM_PUSH_BACK:
        g_tok.pushed_back = true;
        return g_tok.token;
      case TM_QUERY:
        *mode = g_tok.at_end ? TM_END : TM_NEXT;
        return g_tok.token;
      case TM_NEXT:
        // The position has not moved, so the read after this one continues behind the repeated
        // token.
        g_tok.pushed_back = false;
        if (g_tok.at_end) *mode = TM_END;
        return g_tok.token;
      case TM_NEW_LINE:
      case TM_NEW_LINE_FIRST:
        g_tok.pushed_back = false;
        g_tok.at_end = false;
        // The line is copied, so the caller may reuse its own buffer between tokens.
        copy_text_bounded(g_tok.line, sizeof g_tok.line, line ? line : "");
        g_tok.position = 0;
        if (m == TM_NEW_LINE) {
          *mode = TM_NEXT;
          g_tok.token[0] = '\0';
          return g_tok.token;
        }
        // TM_NEW_LINE_FIRST goes on below and returns the first token in the same call.
        break;
      default:
        break;
    }
  }
  const char* p = g_tok.line + g_tok.position;
  if (is_line_end(p)) {
    *mode = TM_END;
    g_tok.at_end = true;
    g_tok.token[0] = '\0';
    return g_tok.token;
  }
  *mode = TM_NEXT;
  if (m == TM_REST) {
    copy_text_bounded(g_tok.token, sizeof g_tok.token, p);
    return g_tok.token;
  }
  const char* seps = separators ? separators : " \t";
  // strchr also finds the terminator of seps, so '\0' must be excluded or skipping separators
  // would run past the end of the line.
  auto is_sep = [seps](char c) { return c != '\0' && std::strchr(seps, c) != nullptr; };
  // Needs no bound: token is as large as line, and a word is never longer than the line it comes
  // from.
  size_t n = 0;
  if (*p == '"') {
    // A quoted word ends at its closing mark or at the line end, whichever
    // comes first: the line end is never part of a word.
    ++p;
    while (*p && *p != '"' && *p != '\r' && *p != '\n') g_tok.token[n++] = *p++;
    if (*p == '"') ++p;
  } else {
    while (*p && !is_sep(*p)) g_tok.token[n++] = *p++;
  }
  g_tok.token[n] = '\0';
  while (is_sep(*p)) ++p;
  // Separators after a word are skipped as one run, so "a  b" gives "a" and "b". A separator at
  // the very start is not skipped first: " a" gives an empty token and then "a".
  g_tok.position = static_cast<int>(p - g_tok.line);
  return g_tok.token;
}

void reset_tokenizer_for_test() { g_tok = tokenizer_state{}; }

const char* make_char_run(char c, int count) {
  // The text lives in a static buffer until the next call, which limits a run to 80 characters.
  static char run[81];
  if (count < 0) count = 0;
  if (count > 80) count = 80;
  std::memset(run, c, static_cast<size_t>(count));
  run[count] = '\0';
  return run;
}

char* trim_blanks(char* text) {
  if (!text) return text;
  size_t start = 0;
  while (text[start] == ' ') ++start;
  size_t n = std::strlen(text + start);
  // The regions overlap, hence memmove; n + 1 takes the terminator along. From "  ab " this leaves
  // "ab ", and the loop below cuts the last blank.
  std::memmove(text, text + start, n + 1);
  while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
  return text;
}

char* replace_char(char* text, char from, char to) {
  if (!text) return text;
  for (char* p = text; *p; ++p)
    if (*p == from) *p = to;
  return text;
}

int compare_nocase(const char* a, const char* b) {
  // Null sorts before any text, and two nulls are equal.
  if (!a || !b) return (a == b) ? 0 : (a ? 1 : -1);
  for (;; ++a, ++b) {
    const unsigned char ca = static_cast<unsigned char>(ascii_upper(*a));
    const unsigned char cb = static_cast<unsigned char>(ascii_upper(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

char* copy_text_bounded(char* dst, size_t size, const char* src) {
  if (size == 0) return dst;
  size_t n = src ? std::strlen(src) : 0;
  // One byte is kept for the terminator: size 4 and "abcdef" give "abc".
  if (n >= size) n = size - 1;
  if (n) std::memcpy(dst, src, n);
  dst[n] = '\0';
  return dst;
}

static char* append_all(char* buffer, size_t size, std::initializer_list<const char*> texts) {
  if (size == 0) return buffer;
  // The buffer must already hold a text, as the new ones go behind it. If no terminator is found
  // within size, the last byte becomes one and nothing is appended.
  size_t used = strnlen(buffer, size);
  if (used >= size) {
    buffer[size - 1] = '\0';
    return buffer;
  }
  for (const char* t : texts) {
    if (!t) continue;
    copy_text_bounded(buffer + used, size - used, t);
    // Measured again because the copy may have been cut: size 8 holding "abc" takes "defg" of
    // "defgh", and used becomes 7. Later texts then have room for the terminator only.
    used += std::strlen(buffer + used);
  }
  return buffer;
}

char* append2(char* buffer, size_t size, const char* a, const char* b) {
  return append_all(buffer, size, {a, b});
}
char* append3(char* buffer, size_t size, const char* a, const char* b, const char* c) {
  return append_all(buffer, size, {a, b, c});
}
char* append4(char* buffer, size_t size, const char* a, const char* b, const char* c,
              const char* d) {
  return append_all(buffer, size, {a, b, c, d});
}
char* append5(char* buffer, size_t size, const char* a, const char* b, const char* c,
              const char* d, const char* e) {
  return append_all(buffer, size, {a, b, c, d, e});
}
char* append6(char* buffer, size_t size, const char* a, const char* b, const char* c,
              const char* d, const char* e, const char* f) {
  return append_all(buffer, size, {a, b, c, d, e, f});
}
