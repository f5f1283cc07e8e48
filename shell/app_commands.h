// The application's own commands: documents of the help folder, the updater
// and the demonstration program, and the bidding-system change. Every
// program or document is started by its full path, never through a command
// interpreter.
#pragma once

#include <string>
#include <vector>

// Opens a document of the help folder, or shows the help key of a
// "NAME.KEY" name.
void open_document(const char* name);
void change_bidding_system();

// What was started: the call, the path and its result (for the test
// harness and the trace).
struct started_program {
  std::string call, path;
  int result;
};
void note_started_program(const char* call, const char* path, int result);
const std::vector<started_program>& get_started_programs();
