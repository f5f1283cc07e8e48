/*
 * Builds the output in one pass over the format, taking the arguments strictly in order: a
 * mismatched conversion is copied and leaves its argument waiting for the next one. Text beyond
 * the buffer is dropped, and the result is the length written, not the length wanted.
 */
#include "core/textformat.h"

#include <cstdio>
#include <cstring>

namespace {

struct out_buffer {
  char* out;
  size_t size;
  size_t used = 0;
  void put(char c) {
    // One byte stays free for the terminator that format_text_args sets at the end.
    if (used + 1 < size) out[used++] = c;
  }
  void put(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) put(s[i]);
  }
};

}  // namespace

size_t format_text_args(char* out, size_t size, const char* format, const msg_arg* args, size_t count) {
  if (size == 0) return 0;
  out_buffer b{out, size};
  size_t next = 0;
  const char* p = format ? format : "";
  while (*p) {
    if (*p != '%') {
      b.put(*p++);
      continue;
    }
    if (p[1] == '%') {
      b.put('%');
      p += 2;
      continue;
    }
    // %[-][width](s|d)
    const char* q = p + 1;
    bool left = false;
    if (*q == '-') {
      left = true;
      ++q;
    }
    // Adding digits stops once the width reaches 1000, so it cannot overflow: "%12345d" gives 1234
    // and the next loop skips the 5.
    int width = 0;
    while (*q >= '0' && *q <= '9' && width < 1000) width = width * 10 + (*q++ - '0');
    while (*q >= '0' && *q <= '9') ++q;
    const char conv = *q;
    const bool wants_text = conv == 's';
    const bool wants_number = conv == 'd' || conv == 'i';
    if ((wants_text || wants_number) && next < count && args[next].is_text == wants_text) {
      char number[32];
      const char* value;
      if (wants_text) {
        value = args[next].text;
      } else {
        std::snprintf(number, sizeof number, "%ld", args[next].number);
        value = number;
      }
      ++next;
      size_t n = std::strlen(value);
      // A longer value is not cut: the width only pads.
      size_t pad = static_cast<size_t>(width) > n ? static_cast<size_t>(width) - n : 0;
      if (!left)
        for (size_t i = 0; i < pad; ++i) b.put(' ');
      b.put(value, n);
      if (left)
        for (size_t i = 0; i < pad; ++i) b.put(' ');
      p = q + 1;
      continue;
    }
    // Not a conversion we were given an argument for: copy the '%' as it stands.
    b.put(*p++);
  }
  out[b.used] = '\0';
  return b.used;
}
