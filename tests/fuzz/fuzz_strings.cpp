// The numbered texts of a language (ZV-S-<letter>.INP) and, for Polish, the
// dialog texts (ZV-D-P.INP). Every text comes back cut to its buffer.
#include <cstring>
#include <string>

#include "core/language.h"
#include "core/stringstore.h"
#include "tests/fuzz/support.h"
#include "tests/fuzz/support_language.h"

// The first byte picks the language, which is set before its letter goes into a file name; the
// rest splits into the two files. Both are written before loading, and the lookups follow it. A
// fatal exit arrives as an exception and counts as an accepted outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz_reset_engine();
  fuzz_select_language(data[0]);
  const std::vector<std::string> files = fuzz_split(fuzz_bytes(data + 1, size - 1), 2);
  const char letter = language_letter(get_ui_language());
  fuzz_write(std::string("LIB/STRINGS/ZV-S-") + letter + ".INP", files[0]);
  fuzz_write("LIB/STRINGS/ZV-D-P.INP", files[1]);
  try {
    const int result = load_strings();
    FUZZ_CHECK(result == 0 || result == 1);
    char buffer[64];
    for (int id = -1; id <= STRING_IDS + 1; ++id) {
      FUZZ_CHECK(std::strlen(get_text(id)) < TEXT_BUFFER);
      // Lengths stay within 0 to 31: id -1 gives 31, id 32 gives 0.
      const int length = id & 31;
      copy_text(id, buffer, length);
      FUZZ_CHECK(std::strlen(buffer) <= static_cast<size_t>(length));
      // The argument itself holds conversions, so it must go in as plain data.
      get_text_with_arg(buffer, sizeof buffer, id, "%s%n");
      FUZZ_CHECK(std::strlen(buffer) < sizeof buffer);
      strip_amps(get_text(id));
      add_ellipsis(get_text(id));
    }
    for (int dialog = -1; dialog <= DIALOG_IDS; ++dialog) {
      int items = 0;
      for (const dialog_item* item = get_dialog_items(dialog); item; item = item->next) {
        FUZZ_CHECK(item->text != nullptr);
        // The cap also stops a list linked into a circle.
        FUZZ_CHECK(++items <= STRING_SPACE_PL / DIALOG_ITEM_CHARGE);
      }
    }
  } catch (const fuzz_fatal_exit&) {
  }
  return 0;
}
