// The whole start-up and shut-down on a copy of the shipped installation
// with fuzzed configuration files. Input: the words of the command line
// (first line), then V-INIT.CFB, then the user's V-AUTO.CFB and V-PREFER.CFB.
// Each input starts from a fresh copy, so one run takes a few milliseconds.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/startup.h"
#include "platform/platform.h"
#include "tests/fuzz/support.h"

namespace fs = std::filesystem;

namespace {

// The words of a command line, blanks between them, at most a few.
std::vector<std::string> command_words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line + " ") {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (!word.empty() && words.size() < 8) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// The shipped installation, read once: each input writes it anew.
const std::vector<std::pair<std::string, std::string>>& shipped_files() {
  static const auto files = [] {
    std::vector<std::pair<std::string, std::string>> out;
    const fs::path install = fuzz_source_path("install");
    for (const auto& entry : fs::recursive_directory_iterator(install)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      out.emplace_back(fs::relative(entry.path(), install).generic_string(), text.str());
    }
    return out;
  }();
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path root = fuzz_folder();
  const std::vector<std::string> parts = fuzz_split(fuzz_bytes(data, size), 4);
  std::error_code ec;
  fs::current_path(root);
  for (const char* folder : {"inst", "home", "log"}) fs::remove_all(root / folder, ec);
  for (const auto& [name, text] : shipped_files()) fuzz_write("inst/" + name, text);
  fs::create_directories(root / "home/Documents");
  fs::create_directories(root / "log");
  fuzz_write("inst/CONFIG/V-INIT.CFB", parts[1]);
  fuzz_write("home/Documents/BRIDGE-ZEX/CONFIG/V-AUTO.CFB", parts[2]);
  fuzz_write("home/Documents/BRIDGE-ZEX/CONFIG/V-PREFER.CFB", parts[3]);

  fuzz_reset_engine();
  plat_setenv("HOMEDRIVE", nullptr);
  plat_setenv("HOMEPATH", (root / "home").string().c_str());
  plat_setenv("HOME", nullptr);
  plat_setenv("KVLOGDIR", (root / "log").string().c_str());
  plat_setenv("KVLOGBUF", nullptr);
  fs::current_path(root / "inst");

  const std::vector<std::string> words = command_words(fuzz_text(parts[0], 200));
  std::vector<const char*> argv{"velmora"};
  for (const std::string& word : words) argv.push_back(word.c_str());
  try {
    const int result = start_up(static_cast<int>(argv.size()), argv.data());
    FUZZ_CHECK(result == 0 || result == 1);
    FUZZ_CHECK(shut_down() == 0);
  } catch (const fuzz_fatal_exit&) {
  }
  fs::current_path(root);
  fuzz_reset_engine();
  return 0;
}
