// An update.cfg entry from hostile bytes: the date reader never reads past
// its text, and a "file" line that the updater writes is read back equal.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "src/update/cfglines.h"
#include "src/update/updlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input is "<name>\n<date>"; a missing line break leaves the date empty.
  std::string text(reinterpret_cast<const char*>(data), size);
  text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
  size_t cut = text.find('\n');
  std::string name = text.substr(0, cut);
  std::string date = cut == std::string::npos ? std::string() : text.substr(cut + 1);

  int y, m, d;
  if (ParseDate(date.c_str(), &y, &m, &d) && (m < 1 || m > 12 || d < 1 || d > 31 || y > 9999)) std::abort();
  if (CompareDates(date.c_str(), name.c_str()) != -CompareDates(name.c_str(), date.c_str())) std::abort();

  // Words without blanks or line ends, as long as an entry holds them.
  bool plain = !name.empty() && !date.empty() && name.size() <= 259 && date.size() <= 259 &&
               name.find_first_of(" \n\r") == std::string::npos && date.find_first_of(" \n\r") == std::string::npos;
  if (!plain) return 0;
  const char* line = FormatFileLine(name.c_str(), date.c_str());
  if (!line) std::abort();
  const char *read_name, *read_date;
  if (!ParseFileLine(line, &read_name, &read_date) || name != read_name || date != read_date) std::abort();
  return 0;
}
