// A hostile program-hints file: any stored number, the hint chosen never
// reaches 2,048 characters, and a file without a numbered header gives the
// no-texts answer.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/prog_hints.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int stored = data[0] < 128 ? data[0] % 12 - 1 : (data[0] == 255 ? INT_MAX : data[0]);
  FILE* f = std::tmpfile();
  if (!f) return 0;
  std::fwrite(data + 1, 1, size - 1, f);
  std::rewind(f);
  const prog_hint h = choose_prog_hint(f, stored);
  std::fclose(f);
  if (h.text.size() >= static_cast<size_t>(PROG_HINT_TEXT_SIZE)) std::abort();
  if (!h.any_header && (h.number != -1 || h.text != PROG_HINT_NO_TEXTS)) std::abort();
  if (h.any_header && h.number < 0) std::abort();
  return 0;
}
