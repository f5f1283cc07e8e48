// Document names of the help folder.
#include "shell/documents.h"

#include <cstring>

#include "core/help.h"
#include "core/helpers.h"
#include "core/language.h"

namespace {

bool same_suffix(const char* ext, const char* want) {
  for (int i = 0; i < 3; ++i)
    if (ascii_upper(ext[i]) != want[i]) return false;
  return true;
}

}  // namespace

document_target resolve_document(const char* name) {
  document_target t;
  if (!name || !is_plain_file_name(name)) {
    t.refused = true;
    return t;
  }
  const size_t n = std::strlen(name);
  if (n >= 4 && name[n - 4] == '.') {
    const char* ext = name + n - 3;
    if (same_suffix(ext, "KEY")) {
      t.help_key = true;
      t.key.assign(name, n - 4);
      return t;
    }
    if (same_suffix(ext, "HTM")) t.kind = DOC_HTM;
    else if (same_suffix(ext, "PDF")) t.kind = DOC_PDF;
    else if (same_suffix(ext, "DOC")) t.kind = DOC_DOC;
  }
  t.path = std::string(get_help_dir()) + "\\" + language_dir_name() + "\\" + name;
  if (t.kind != DOC_NONE) return t;
  static constexpr struct {
    const char* suffix;
    int kind;
  } TRIES[] = {{".doc", DOC_DOC}, {".pdf", DOC_PDF}, {".htm", DOC_HTM}};
  const std::string base = t.path;
  for (const auto& tr : TRIES) {
    t.path = base + tr.suffix;
    if (file_exists(t.path.c_str())) {
      t.kind = tr.kind;
      return t;
    }
  }
  return t;
}

std::string document_full_path(const std::string& folder, const std::string& relative) {
  return folder + "\\" + relative;
}

bool bidding_change_restarts_step(bool changed, int gstat) { return changed && gstat <= 7; }
