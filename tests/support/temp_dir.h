// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <string>

class temp_dir {
 public:
  temp_dir();
  ~temp_dir();
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string& name) const;
  void write(const std::string& name, const std::string& content) const;
  std::string read(const std::string& name) const;
  // The file's text with CR LF read as LF (text files on Windows).
  std::string read_text(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};
