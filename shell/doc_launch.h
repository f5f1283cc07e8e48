// Opening documents in outside programs: the program that the system has
// registered for the file type, or an editor of the configuration. What
// starts is decided here from the path and the setting alone; the document
// is always handed over as one argument, never pasted into a command that a
// command interpreter reads.
#pragma once

#include "core/helpers.h"

enum class launch_kind { none, associated, program };

struct doc_launch {
  launch_kind kind = launch_kind::none;
  // For a program: the command of the program, then the document as one
  // quoted argument. For an association: the document's path.
  char command[2 * PATH_BUFFER + 8] = "";
  char path[PATH_BUFFER] = "";
};

// The editor settings: one letter picks a built-in choice ("N" notepad,
// "W" write, "D" the registered program); anything else is the command of
// an editor program. current_folder makes relative paths full where the
// registered program or an editor gets the path.
doc_launch plan_text_file(const char* path, const char* setting, const char* current_folder);
doc_launch plan_doc_file(const char* path, const char* setting);
// A document opened by the program registered for its type.
doc_launch plan_registered_file(const char* path);

// Each traces "- run: %s" and starts what the plan says. 0 when it started,
// -1 otherwise.
int open_htm_file(const char* path);
int open_pdf_file(const char* path);
int open_doc_file(const char* path);
// Falls back to the program registered for the file when the planned one
// cannot start.
void open_text_file(const char* path);
