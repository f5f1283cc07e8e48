#include "core/helpers.h"

#include <cstdarg>
#include <cstring>
#include <initializer_list>

#include "core/bridge.h"
#include "platform/platform.h"

bool open_file(FILE** file, const char* path, const char* mode, bool show_message) {
  *file = plat_fopen(path, mode);
  if (*file) return true;
  if (show_message) show_file_message(path ? path : "");
  return false;
}

bool make_dir(const char* path) {
  if (plat_exists(path)) return false;
  return plat_make_dir(path);
}

bool file_exists(const char* path) { return plat_exists(path); }
bool remove_file(const char* path) { return plat_remove(path); }
bool is_directory(const char* path) { return plat_is_dir(path); }

long get_file_size(const char* path) {
  int64_t n = plat_file_size(path);
  return n < 0 ? 0 : static_cast<long>(n);
}

bool replace_file(const char* path, std::string_view text) {
  char temporary[PATH_BUFFER];
  if (!format_path(temporary, "%s.new", path)) return false;
  FILE* file = nullptr;
  if (!open_file(&file, temporary, "w", false)) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = plat_sync_file(file) && ok;
  ok = !std::ferror(file) && ok;
  ok = std::fclose(file) == 0 && ok;
  if (ok) ok = plat_rename_replace(temporary, path);
  if (!ok) plat_remove(temporary);
  return ok;
}

bool is_plain_file_name(const char* name) {
  if (!name || !*name) return false;
  for (const char* p = name; *p; ++p)
    if (static_cast<unsigned char>(*p) < 32 || *p == 127) return false;
  return !std::strpbrk(name, "/\\:<>\"|") && !std::strstr(name, "..");
}

bool format_path(char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, PATH_BUFFER, format, args);
  va_end(args);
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
  for (size_t i = 0; i <= n; ++i) buffer[i] = (path[i] == '/') ? '\\' : path[i];
  return buffer;
}

namespace {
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
  if (m < 4 || g_tok.pushed_back) {
    switch (m) {
      case TM_PUSH_BACK:
        g_tok.pushed_back = true;
        return g_tok.token;
      case TM_QUERY:
        *mode = g_tok.at_end ? TM_END : TM_NEXT;
        return g_tok.token;
      case TM_NEXT:
        g_tok.pushed_back = false;
        if (g_tok.at_end) *mode = TM_END;
        return g_tok.token;
      case TM_NEW_LINE:
      case TM_NEW_LINE_FIRST:
        g_tok.pushed_back = false;
        g_tok.at_end = false;
        copy_text_bounded(g_tok.line, sizeof g_tok.line, line ? line : "");
        g_tok.position = 0;
        if (m == TM_NEW_LINE) {
          *mode = TM_NEXT;
          g_tok.token[0] = '\0';
          return g_tok.token;
        }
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
  auto is_sep = [seps](char c) { return c != '\0' && std::strchr(seps, c) != nullptr; };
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
  g_tok.position = static_cast<int>(p - g_tok.line);
  return g_tok.token;
}

void reset_tokenizer_for_test() { g_tok = tokenizer_state{}; }

const char* make_char_run(char c, int count) {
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
  if (n >= size) n = size - 1;
  if (n) std::memcpy(dst, src, n);
  dst[n] = '\0';
  return dst;
}

static char* append_all(char* buffer, size_t size, std::initializer_list<const char*> texts) {
  if (size == 0) return buffer;
  size_t used = strnlen(buffer, size);
  if (used >= size) {
    buffer[size - 1] = '\0';
    return buffer;
  }
  for (const char* t : texts) {
    if (!t) continue;
    copy_text_bounded(buffer + used, size - used, t);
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
