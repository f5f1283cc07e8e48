// The application object: its construction is the program's start-up, its
// main-window step builds the frame around the main client, its close test
// saves the user's files, and its destruction is the program's shut-down.
#pragma once

#include "classlib/application.h"

class TApp : public TApplication {
  DECLARE_RESPONSE_TABLE()

 public:
  TApp(int argc, const char* const* argv);
  ~TApp() override;
  void InitMainWindow() override;
  bool CanClose() override;

  void MyExit();
  void FastExit();
};

// The program's own entry: builds the application, runs it and returns its
// exit code.
int program_main(int argc, const char* const* argv);
