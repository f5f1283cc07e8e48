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

  // Settings, files, documents and help (app_commands.cpp).
  void CmMyNotes();
  void CmTextFile();
  void CmUpdate();
  void CmPrint();
  void CmDemo();
  void CmEditInitConfig();
  void CmMonitor();
  void CmManageSound();
  void CmPlayers();
  void CePlayers(TCommandEnabler& ce);
  void CmScoring();
  void CmBiddingSystem();
  void CeBiddingSystem(TCommandEnabler& ce);
  void CmSound();
  void CmLeadConv();
  void CmSignalConv();
  void CmPlayingStrength();
  void CmPreferences();
  void CmAccepted() {}
  void CmCheckActions();
  void CmOpenAllHands();
  void CmOpenExplanation();
  void CmRecordWindow();
  void CmExplanationWindow();
  void CmCurrentLog();
  void CmOldLogs();
  void CmHelpTable(UINT id);
  void CmHelpDocument(UINT id);
  void CmDocument(UINT id);
  void CmProductInfo();
  void CmAbout();
};

// The program's own entry: builds the application, runs it and returns its
// exit code.
int program_main(int argc, const char* const* argv);
