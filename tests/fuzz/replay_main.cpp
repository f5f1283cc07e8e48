// The entry of the fuzz targets built without libFuzzer (the Windows test
// build): one program holding every target. "fuzz_replay SEEDS [NAME...]"
// runs each named target (default: all) once over every file of
// SEEDS/<name>/, as the regression run of libFuzzer does, and prints
// "passed <name>" after each. A broken promise aborts: the target that was
// running is then the one after the last "passed" line.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/support.h"

#define FUZZ_TARGET(name) extern "C" int fuzz_entry_##name(const uint8_t* data, size_t size);
#include "replay_targets.inc"
#undef FUZZ_TARGET

namespace {

namespace fs = std::filesystem;

struct replay_target {
  const char* name;
  int (*entry)(const uint8_t*, size_t);
};

const replay_target targets[] = {
#define FUZZ_TARGET(name) {#name, fuzz_entry_##name},
#include "replay_targets.inc"
#undef FUZZ_TARGET
};

// Runs one target over the files of its seed folder; false when one cannot be read.
bool replay(const replay_target& target, const fs::path& seeds) {
  std::vector<fs::path> inputs;
  const fs::path folder = seeds / target.name;
  if (fs::is_directory(folder))
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  for (const fs::path& input : inputs) {
    std::ifstream in(input, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", input.string().c_str());
      return false;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::fprintf(stderr, "%s %s\n", target.name, input.filename().string().c_str());
    target.entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  // The next target starts from an empty private folder, as in a process of its own.
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(fuzz_folder(), ignored)) fs::remove_all(entry.path(), ignored);
  std::printf("passed %s %zu\n", target.name, inputs.size());
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fuzz_replay SEEDS [NAME...]\n");
    return 2;
  }
  const fs::path seeds = fs::absolute(argv[1]);
  int status = 0;
  for (const replay_target& target : targets) {
    bool named = argc == 2;
    for (int i = 2; i < argc; ++i) named = named || std::strcmp(argv[i], target.name) == 0;
    if (named && !replay(target, seeds)) status = 1;
  }
  return status;
}
