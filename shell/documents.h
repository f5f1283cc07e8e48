// The documents of the help folder: which file a document name stands for
// (an HTML, PDF or word-processor file in the folder of the user-interface
// language, else in the English one, or a help key), and the text that
// tells why the system opened none.
#pragma once

#include <string>

enum document_kind { DOC_NONE = 0, DOC_HTM = 1, DOC_PDF = 2, DOC_DOC = 3 };

struct document_target {
  bool help_key = false;  // "NAME.KEY": the help entry NAME, nothing is opened
  std::string key;
  int kind = DOC_NONE;
  std::string path;  // relative to the installation folder
  bool refused = false;  // not a plain file name, or too long a path: nothing is opened
};

// Without a known extension the ".doc", ".pdf" and ".htm" files are tried in
// turn, in the language's folder and then in the English one; when none
// exists the path is the language's with ".htm".
document_target resolve_document(const char* name);

// The path handed to the system: the installation folder, '\' and the
// relative path.
std::string document_full_path(const std::string& folder, const std::string& relative);

// The numbered text that tells the user why the system opened no document,
// by the system's result (32 or less): 75 when the file is there but no
// program is registered for its kind, else 74 (cannot open the file). Both
// name the file.
inline constexpr int DOC_CANNOT_OPEN_TEXT = 74, DOC_NO_PROGRAM_TEXT = 75;
int document_failure_text(long result);
