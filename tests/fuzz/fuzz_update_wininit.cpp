// wininit.ini as the updater finds it: a rename line appended to its
// "[rename]" section. The file keeps every line it had and gains the one.
#include <string>

#include "src/update/wininit.h"
#include "tests/fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string before(fuzz_bytes(data, size));
  const std::string path = fuzz_write("wininit.ini", before);
  FUZZ_CHECK(AppendWinInitRename(path.c_str(), "C:\\VELMORA\\BRIDGE.EXE", "C:\\TEMP\\BRIDGE.EXE") == 0);
  const std::string after = fuzz_read("wininit.ini");
  FUZZ_CHECK(after.size() > before.size());
  FUZZ_CHECK(after.find("C:\\VELMORA\\BRIDGE.EXE=C:\\TEMP\\BRIDGE.EXE") != std::string::npos);
  return 0;
}
