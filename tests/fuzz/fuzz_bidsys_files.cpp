// Fuzz target of the bidding-system files as the bidding-system dialog
// manages them. The input, in parts split at lines "%%": the names of the
// files in CONFIG/BIDSYS (one a line), their text, then the copy (source
// name, the copy dialog's name field, description: one a line) and the
// name to delete. The list is sorted and finds each of its rows; a copy
// adds exactly its one file with the copied text, a refused or failed copy
// and a refused delete change nothing, and a delete removes only its file.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/helpers.h"
#include "core/language.h"
#include "graphics/bidsys_files.h"
#include "tests/fuzz/support.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* FOLDER = "CONFIG/BIDSYS/";

// The lines of a part, each as a dialog field holds it: up to a NUL.
std::vector<std::string> lines_of(const std::string& text, size_t max) {
  std::vector<std::string> out;
  std::string line;
  for (char c : text + "\n") {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      line.resize(std::min(line.find('\0'), line.size()));
      if (out.size() < max) out.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return out;
}

// A file name the fuzzer may create: characters no file system refuses.
std::string creatable(const std::string& name) {
  std::string out;
  for (char c : name.substr(0, 40))
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ' ') out += c;
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  return out;
}

// Every file below the private folder with its text (carriage returns
// dropped: copies are written in text mode).
std::map<std::string, std::string> files() {
  std::map<std::string, std::string> out;
  const fs::path root(fuzz_folder());
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string t = text.str();
    t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
    out[fs::relative(it->path(), root).generic_string()] = t;
  }
  return out;
}

void check_rows() {
  const std::vector<std::string> rows = list_system_rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string name = row_name(rows[i]);
    FUZZ_CHECK(!name.empty());
    FUZZ_CHECK(name.find_first_of("\\/:") == std::string::npos);
    if (i > 0) FUZZ_CHECK(compare_nocase(row_name(rows[i - 1]).c_str(), name.c_str()) <= 0);
    const int found = find_system_row(rows, name.c_str());
    FUZZ_CHECK(found >= 0 && found <= static_cast<int>(i));
    FUZZ_CHECK(compare_nocase(row_name(rows[found]).c_str(), name.c_str()) == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_reset_engine();
  std::error_code ec;
  fs::remove_all(fs::path(fuzz_folder()) / "CONFIG", ec);
  const std::vector<std::string> parts = fuzz_split(fuzz_bytes(data, size), 4);
  for (const std::string& name : lines_of(parts[0], 8)) {
    const std::string file = creatable(name);
    if (!file.empty()) fuzz_write(FOLDER + file + (file.find('.') == std::string::npos ? ".RCE" : ""), parts[1]);
  }
  fs::create_directories(fs::path(fuzz_folder()) / FOLDER, ec);
  check_rows();

  const std::vector<std::string> copy = lines_of(parts[2], 3);
  const std::string source = copy.size() > 0 ? copy[0] : "";
  const std::string name = copy_name_from_field(copy.size() > 1 ? copy[1] : "");
  const std::string description = copy.size() > 2 ? copy[2] : "";
  FUZZ_CHECK(name.size() <= static_cast<size_t>(COPY_NAME_MAX) && name.find(' ') == std::string::npos);
  const auto before = files();
  const copy_result result = copy_bidding_system(source.c_str(), name.c_str(), description);
  auto after = files();
  if (result == copy_result::copied) {
    FUZZ_CHECK(is_allowed_copy_name(name.c_str()));
    const std::string path = FOLDER + name + ".RCE";
    FUZZ_CHECK(before.count(path) == 0 && after.count(path) == 1);
    const auto original = before.find(FOLDER + source + ".RCE");
    FUZZ_CHECK(original != before.end());
    std::string expected = copied_system_text(original->second, language_code_lower(), description);
    expected.erase(std::remove(expected.begin(), expected.end(), '\r'), expected.end());
    FUZZ_CHECK_EQUAL(after[path], expected);
    after.erase(path);
    FUZZ_CHECK(find_system_row(list_system_rows(), name.c_str()) >= 0);
  } else if (result == copy_result::refused_name) {
    FUZZ_CHECK(!is_allowed_copy_name(name.c_str()) || name.size() > 200);
  }
  FUZZ_CHECK(after == before);
  check_rows();

  const std::string gone = lines_of(parts[3], 1)[0];
  const auto kept = files();
  auto left = kept;
  if (delete_bidding_system(gone.c_str())) {
    left = files();
    FUZZ_CHECK(left.size() + 1 == kept.size());
    for (const auto& [path, text] : left) FUZZ_CHECK(kept.count(path) == 1 && kept.at(path) == text);
    for (const auto& [path, text] : kept)
      if (left.count(path) == 0) FUZZ_CHECK(compare_nocase(path.c_str(), (FOLDER + gone + ".RCE").c_str()) == 0);
  } else {
    FUZZ_CHECK(files() == kept);
  }
  check_rows();
  return 0;
}
