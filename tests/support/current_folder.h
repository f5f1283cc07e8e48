// Makes a folder the current folder for the life of the object. The engine
// reads its installation and user files below the current folder while the
// installation folder and the user folder are ".".
#pragma once

#include <filesystem>
#include <string>

class current_folder {
 public:
  explicit current_folder(const std::string& path) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~current_folder() { std::filesystem::current_path(saved_); }
  current_folder(const current_folder&) = delete;
  current_folder& operator=(const current_folder&) = delete;

 private:
  std::filesystem::path saved_;
};
