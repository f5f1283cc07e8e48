// The updater's names and texts from the server: entry names and their
// checks, the flat download names, the resource URL, dates and the request
// URL. The input is one text; each check gets it whole.
#include <cstring>
#include <string>

#include "src/update/httpparse.h"
#include "src/update/names.h"
#include "src/update/updlist.h"
#include "tests/fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz_text(fuzz_bytes(data, size));
  const char* t = text.c_str();

  const int check = CheckEntryName(t);
  FUZZ_CHECK(check >= NAME_OK && check <= NAME_RESERVED);
  FUZZ_CHECK(NameCheckText(check) != nullptr);
  if (check == NAME_OK) {
    FUZZ_CHECK(text.size() <= UPDATE_NAME_MAX);
    FUZZ_CHECK(t[0] != '/' && t[0] != '\\' && !std::strchr(t, ':'));
    // Every part of an accepted name is a real name: none empty, "." or "..".
    std::string part;
    for (const char* p = t;; ++p) {
      if (*p == '/' || *p == '\\' || *p == '\0') {
        FUZZ_CHECK(!part.empty() && part != "." && part != "..");
        part.clear();
        if (*p == '\0') break;
      } else {
        part += *p;
      }
    }
  }
  // Two names never share a flat name: the flat name reads back.
  const std::string flat = EncodeTempFileName(t);
  FUZZ_CHECK(!std::strchr(flat.c_str(), '/') && !std::strchr(flat.c_str(), '\\'));
  std::string decoded;
  for (size_t i = 0; i < flat.size(); ++i) {
    if (flat.compare(i, 3, "%23") == 0) decoded += '#', i += 2;
    else if (flat.compare(i, 3, "%25") == 0) decoded += '%', i += 2;
    else decoded += flat[i] == '#' ? '/' : flat[i];
  }
  std::string slashed = text;
  for (char& c : slashed)
    if (c == '\\') c = '/';
  if (text.size() <= UPDATE_NAME_MAX) FUZZ_CHECK(decoded == slashed);
  FUZZ_CHECK(!std::strchr(PathToDosMode(t), '/'));

  char url[512];
  if (BuildResourceUrl(url, sizeof url, "http://127.0.0.2/update/", "velmora", t) == 0)
    FUZZ_CHECK(std::strlen(url) < sizeof url && !std::strpbrk(url, " \"<>\\^`{|}"));
  IsSha256Hex(t);

  int year = 0, month = 0, day = 0;
  ParseDate(t, &year, &month, &day);
  FUZZ_CHECK(CompareDates(t, t) == 0);
  const int order = CompareDates(t, "2024-06-30");
  FUZZ_CHECK((order > 0) == (CompareDates("2024-06-30", t) < 0));

  char host[64], path[128];
  if (parse_request_url(t, host, sizeof host, path, sizeof path) == 0)
    FUZZ_CHECK(std::strlen(host) < sizeof host && std::strlen(path) < sizeof path);
  return 0;
}
