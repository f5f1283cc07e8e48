/*
 * Checks the relative names of update entries and turns them into the forms needed elsewhere: a
 * flat temporary file name, a path with backslashes and a percent-encoded URL. CheckEntryName
 * should come first, since the two file name converters cut an overlong name silently instead of
 * reporting it. Those two return static buffers, one per function, so a result is valid only until
 * the next call of the same function and must not be shared between threads.
 */
#include "src/update/names.h"

#include <cstdio>
#include <cstring>

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A part whose name before the first dot (trailing blanks ignored) is a
// device: Windows opens the device in place of a file.
bool is_reserved_part(const char* part, size_t len) {
  // For "nul .txt" the dot is found at 4, the blank before it is dropped, and the 3 characters
  // left match NUL.
  size_t base = 0;
  while (base < len && part[base] != '.') ++base;
  while (base > 0 && part[base - 1] == ' ') --base;
  char word[8];
  // The longest device name, CONOUT$, has 7 characters and just fits with its terminator; a longer
  // part cannot match.
  if (base == 0 || base >= sizeof word) return false;
  for (size_t i = 0; i < base; ++i) word[i] = upper(part[i]);
  word[base] = '\0';
  static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (const char* d : devices)
    if (std::strcmp(word, d) == 0) return true;
  if (base == 4 && (std::strncmp(word, "COM", 3) == 0 || std::strncmp(word, "LPT", 3) == 0)) {
    unsigned char digit = static_cast<unsigned char>(word[3]);
    // COM1..COM9 and the superscript digits 1, 2, 3 of code page 1252.
    return (digit >= '1' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
  }
  return false;
}

bool is_unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Appends the encoded text; false when it does not fit.
bool append_encoded(char* out, size_t size, size_t* used, const char* text) {
  static const char hex[] = "0123456789ABCDEF";
  // Reading the bytes as unsigned keeps those above 127 from giving a negative index into hex.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    char piece[4];
    size_t n;
    if (is_unreserved(*p)) {
      piece[0] = static_cast<char>(*p);
      n = 1;
    } else if (is_separator(static_cast<char>(*p))) {
      piece[0] = '/';
      n = 1;
    } else {
      // The high half of the byte comes first: E9 gives hex[14] and hex[9], written as %E9.
      piece[0] = '%';
      piece[1] = hex[*p >> 4];
      piece[2] = hex[*p & 15];
      n = 3;
    }
    // The >= keeps one byte for the terminator: with size 10 and 7 bytes used, a 3-byte piece is
    // refused. After a refusal the output may lack its terminator, so callers must not use it.
    if (*used + n >= size) return false;
    std::memcpy(out + *used, piece, n);
    *used += n;
  }
  out[*used] = '\0';
  return true;
}

}  // namespace

// Returns the code of the first rule the name breaks, so the order of the tests decides which
// reason is reported. Characters are checked over the whole name first, then each part between
// separators; both slash kinds separate.
int CheckEntryName(const char* name) {
  if (!name || !*name) return NAME_EMPTY;
  size_t len = std::strlen(name);
  if (len > UPDATE_NAME_MAX) return NAME_TOO_LONG;
  if (is_separator(name[0])) return NAME_LEADING_SEPARATOR;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
    if (*p == ':') return NAME_COLON;
    if (*p < 0x20 || *p == 0x7F) return NAME_CONTROL;
    if (std::strchr("<>\"|?*", *p)) return NAME_BAD_CHARACTER;
  }
  const char* part = name;
  for (;;) {
    size_t n = 0;
    while (part[n] && !is_separator(part[n])) ++n;
    // Catches doubled separators and also a trailing one: after "a/" the next part starts at the
    // terminator and has length 0. It also makes the part[n - 1] below valid.
    if (n == 0) return NAME_EMPTY_PART;
    if ((n == 1 && part[0] == '.') || (n == 2 && part[0] == '.' && part[1] == '.')) return NAME_DOT_PART;
    // Windows drops trailing dots and blanks, so "a." would open the same file as "a". The test
    // comes after the one for dot parts so that ".." gets its own code.
    if (part[n - 1] == '.' || part[n - 1] == ' ') return NAME_TRAILING_DOT;
    if (is_reserved_part(part, n)) return NAME_RESERVED;
    if (!part[n]) return NAME_OK;
    part += n + 1;
  }
}

const char* NameCheckText(int result) {
  switch (result) {
    case NAME_OK: return "ok";
    case NAME_EMPTY: return "empty name";
    case NAME_TOO_LONG: return "name too long";
    case NAME_LEADING_SEPARATOR: return "absolute name";
    case NAME_COLON: return "drive or ':' in name";
    case NAME_CONTROL: return "control character in name";
    case NAME_BAD_CHARACTER: return "character not allowed in a file name";
    case NAME_EMPTY_PART: return "empty folder name";
    case NAME_DOT_PART: return "'.' or '..' in name";
    case NAME_TRAILING_DOT: return "name part ends with a dot or blank";
    case NAME_RESERVED: return "reserved device name";
    default: return "invalid name";
  }
}

// Flattens a path into a single file name. Escaping # and % keeps different paths apart: "a/b"
// becomes "a#b", while "a#b" becomes "a%23b". The two kinds of slash give the same result.
const char* EncodeTempFileName(const char* name) {
  static char buffer[3 * UPDATE_NAME_MAX + 1];
  size_t used = 0;
  // Stops unless 3 more bytes and the terminator fit, the most one character can need.
  for (const char* p = name; *p && used + 3 < sizeof buffer; ++p) {
    if (is_separator(*p)) {
      buffer[used++] = '#';
    } else if (*p == '#' || *p == '%') {
      std::memcpy(buffer + used, *p == '#' ? "%23" : "%25", 3);
      used += 3;
    } else {
      buffer[used++] = *p;
    }
  }
  buffer[used] = '\0';
  return buffer;
}

// Changes slashes to backslashes and leaves all else as it is; a name beyond UPDATE_NAME_MAX
// characters is cut there.
const char* PathToDosMode(const char* name) {
  static char buffer[UPDATE_NAME_MAX + 1];
  size_t i = 0;
  for (; name[i] && i < UPDATE_NAME_MAX; ++i) buffer[i] = name[i] == '/' ? '\\' : name[i];
  buffer[i] = '\0';
  return buffer;
}

// Returns 0, or -1 when the URL does not fit. The root is copied unencoded and nothing is put
// after it, so it must bring its own final slash; application "app" and name "a b.txt" then add
// "app/a%20b.txt".
int BuildResourceUrl(char* out, size_t size, const char* root_url, const char* application, const char* name) {
  if (size == 0) return -1;
  size_t used = std::strlen(root_url);
  if (used >= size) return -1;
  std::memcpy(out, root_url, used + 1);
  if (!append_encoded(out, size, &used, application)) return -1;
  // Needs room for the slash and the terminator after it.
  if (used + 1 >= size) return -1;
  out[used++] = '/';
  out[used] = '\0';
  return append_encoded(out, size, &used, name) ? 0 : -1;
}

// Accepts exactly 64 hex digits in either case, 4 bits each for the 256 bits; an empty text gives
// 0, and null is not allowed.
int IsSha256Hex(const char* text) {
  size_t n = 0;
  for (; text[n]; ++n)
    if (!std::strchr("0123456789abcdefABCDEF", text[n])) return 0;
  return n == 64 ? 1 : 0;
}
