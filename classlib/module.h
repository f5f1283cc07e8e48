// Resource-only libraries (the language libraries), loaded as data so that
// no code of theirs ever runs, and the code page of the interface texts.
#pragma once

#include <windows.h>

#include <string>

class TResourceLibrary {
 public:
  TResourceLibrary() = default;
  ~TResourceLibrary() { Free(); }
  TResourceLibrary(const TResourceLibrary&) = delete;
  TResourceLibrary& operator=(const TResourceLibrary&) = delete;

  bool Load(const char* path);
  void Free();
  HMODULE GetHandle() const { return module_; }
  bool IsLoaded() const { return module_ != nullptr; }
  // The path it was loaded from (a library loaded as data has no module
  // file name of its own).
  const std::string& GetPath() const { return path_; }

 private:
  HMODULE module_ = nullptr;
  std::string path_;
};

// The ANSI code page of the texts: 1250 for the Polish interface, 1252 for
// the others.
UINT text_code_page(bool polish);
