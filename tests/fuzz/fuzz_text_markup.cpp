// A marked-up text from hostile bytes (lesson texts reach the text windows):
// the height count and the choice-code reader never read past the text, a
// label stays within its 127 characters, and at most twelve codes count.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
  measure_text_height(text.c_str());
  if (count_choice_codes(text.c_str()) > MAX_CHOICE_BUTTONS) std::abort();
  for (size_t at = text.find("\\q"); at != std::string::npos; at = text.find("\\q", at + 1)) {
    const choice_code code = read_choice_code(text.c_str() + at + 1);
    if (code.label.empty() || code.label.size() > static_cast<size_t>(CHOICE_LABEL_MAX)) std::abort();
    if (code.mode < 0 || code.mode > 2) std::abort();
    if (code.label.find('\n') != std::string::npos) std::abort();
  }
  return 0;
}
