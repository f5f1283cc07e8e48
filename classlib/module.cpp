// Loading resource-only libraries as data, and the texts' code page.
#include "classlib/module.h"

bool TResourceLibrary::Load(const char* path) {
  Free();
  module_ = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module_) path_ = path;
  return module_ != nullptr;
}

void TResourceLibrary::Free() {
  if (module_) FreeLibrary(module_);
  module_ = nullptr;
  path_.clear();
}

UINT text_code_page(bool polish) { return polish ? 1250 : 1252; }
