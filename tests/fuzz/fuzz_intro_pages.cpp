// A hostile intro text: at most five pages, each within 1,999 characters
// and free of the line marks' line ends, and no pages without a first page.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "dialogs/lesson_dialogs.h"
#include "tests/fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_reset_engine();
  FILE* f = std::tmpfile();
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::rewind(f);
  const intro_pages p = read_intro_pages(f);
  std::fclose(f);
  if (p.count < 0 || p.count > INTRO_PAGES_MAX) std::abort();
  if (p.count == 0 && !p.page[0].empty()) std::abort();
  if (p.count > 0 && p.page[0].empty()) std::abort();
  for (const std::string& page : p.page) {
    if (page.size() > INTRO_PAGE_CHARS) std::abort();
    // Lines are joined by CR LF only; a lone line feed never comes through.
    for (size_t i = 0; i < page.size(); ++i)
      if (page[i] == '\n' && (i == 0 || page[i - 1] != '\r')) std::abort();
  }
  return 0;
}
