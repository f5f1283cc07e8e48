/*
 * Makes a new folder under the system's temporary folder, reads and writes files in it by relative
 * name, and deletes the whole tree when the object ends.
 */
#include "tests/support/temp_dir.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

temp_dir::temp_dir() {
  static std::atomic<int> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (;;) {
    fs::path p = fs::temp_directory_path() /
                 ("velmora-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::error_code ec;
    // The result is false when the folder already exists, so a taken name leads to another try
    // with the next counter value.
    if (fs::create_directory(p, ec)) {
      path_ = p.generic_string();
      break;
    }
  }
}

temp_dir::~temp_dir() {
  // With an error_code, a file that cannot be removed does not throw out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string temp_dir::file(const std::string& name) const { return path_ + "/" + name; }

void temp_dir::write(const std::string& name, const std::string& content) const {
  fs::path p = fs::path(path_) / name;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

std::string temp_dir::read(const std::string& name) const {
  // A file that cannot be opened reads as an empty string; use exists to tell the two apart.
  std::ifstream in(fs::path(path_) / name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool temp_dir::exists(const std::string& name) const { return fs::exists(fs::path(path_) / name); }

std::string temp_dir::read_text(const std::string& name) const {
  std::string text = read(name);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}
