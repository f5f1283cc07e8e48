// File descriptions: the ".description" lines of configuration and system
// files and the Event and Date tags of deal files, in the language of the
// first byte. A description is at most DESCRIPTION_MAX characters.
#include "core/config.h"
#include "tests/fuzz/support.h"
#include "tests/fuzz/support_language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz_reset_engine();
  fuzz_select_language(data[0]);
  const std::string path = fuzz_write("deal.pbn", fuzz_bytes(data + 1, size - 1));
  const std::string description = read_file_description(path.c_str());
  FUZZ_CHECK(description.size() <= static_cast<size_t>(DESCRIPTION_MAX));
  return 0;
}
