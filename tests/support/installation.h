// A fixture installation for tests that start the engine as the program
// does: a fresh folder holding the installation (a copy of the shipped
// install/ folder, or an empty one), made the current folder; a home folder
// with Documents that HOMEPATH names (HOMEDRIVE and HOME unset); KVLOGDIR
// naming a log folder; and the start-up log inside. The environment and the
// current folder are put back afterwards.
//
// Only for test binaries compiled with VELMORA_SOURCE_DIR (the source tree).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/monitor.h"
#include "platform/platform.h"
#include "tests/support/current_folder.h"
#include "tests/support/temp_dir.h"

// The shipped installation in the source tree.
inline std::string shipped_installation() {
  std::string path = std::string(VELMORA_SOURCE_DIR) + "/install";
#ifdef _WIN32
  if (!path.empty() && path[0] == '/') path = "Z:" + path;  // the Linux tree under wine
#endif
  return path;
}

class fixture_installation {
 public:
  explicit fixture_installation(bool copy_shipped = true) {
    for (const char* name : VARIABLES) {
      const char* value = plat_getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    namespace fs = std::filesystem;
    fs::create_directories(install());
    if (copy_shipped) fs::copy(shipped_installation(), install(), fs::copy_options::recursive);
    fs::create_directories(documents());
    fs::create_directories(log_dir());
    plat_setenv("HOMEDRIVE", nullptr);
    plat_setenv("HOMEPATH", home().c_str());
    plat_setenv("HOME", nullptr);
    plat_setenv("KVLOGDIR", log_dir().c_str());
    plat_setenv("KVLOGBUF", nullptr);
    use_startup_log();
    cwd_ = std::make_unique<current_folder>(install());
  }
  ~fixture_installation() {
    cwd_.reset();
    for (size_t i = 0; i < saved_.size(); ++i)
      plat_setenv(VARIABLES[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  fixture_installation(const fixture_installation&) = delete;
  fixture_installation& operator=(const fixture_installation&) = delete;

  const temp_dir& root() const { return root_; }
  std::string install() const { return root_.file("inst"); }
  std::string home() const { return root_.file("home"); }
  std::string documents() const { return home() + "/Documents"; }
  // The user folder under the default abbreviation.
  std::string user_folder() const { return documents() + "/BRIDGE-ZEX"; }
  std::string log_dir() const { return root_.file("log"); }
  // The start-up log goes to start.txt in the fixture folder (a reset of the
  // engine puts the default path back: call it again after one).
  void use_startup_log() const { set_startup_log_path(root_.file("start.txt").c_str()); }
  // Writes a file below the installation folder.
  void write(const std::string& name, const std::string& text) const { root_.write("inst/" + name, text); }

 private:
  static constexpr const char* VARIABLES[] = {"HOMEDRIVE", "HOMEPATH", "HOME", "KVLOGDIR", "KVLOGBUF"};
  std::vector<std::optional<std::string>> saved_;
  temp_dir root_;
  std::unique_ptr<current_folder> cwd_;
};
