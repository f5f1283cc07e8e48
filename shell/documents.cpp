// Document names of the help folder.
#include "shell/documents.h"

#include <cstring>

#include "core/help.h"
#include "core/helpers.h"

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
  // Without a known extension the word-processor, PDF and HTML files are
  // tried in turn, the language's folder before the English one.
  static const char* const TRIES[] = {".doc", ".pdf", ".htm", nullptr};
  char path[PATH_BUFFER];
  if (!help_language_file(path, get_help_dir(), name, '\\', t.kind == DOC_NONE ? TRIES : nullptr)) {
    t.refused = true;  // too long for a path: no cut name may open another file
    return t;
  }
  t.path = path;
  if (t.kind == DOC_NONE && file_exists(path)) {
    const char* ext = path + std::strlen(path) - 3;
    t.kind = same_suffix(ext, "DOC") ? DOC_DOC : (same_suffix(ext, "PDF") ? DOC_PDF : DOC_HTM);
  }
  return t;
}

std::string document_full_path(const std::string& folder, const std::string& relative) {
  return folder + "\\" + relative;
}

int document_failure_text(long result) {
  // The system's results for a kind without a program (SE_ERR_NOASSOC) and
  // for one whose registration is incomplete (SE_ERR_ASSOCINCOMPLETE).
  constexpr long NO_ASSOCIATION = 31, ASSOCIATION_INCOMPLETE = 27;
  return (result == NO_ASSOCIATION || result == ASSOCIATION_INCOMPLETE) ? DOC_NO_PROGRAM_TEXT : DOC_CANNOT_OPEN_TEXT;
}
