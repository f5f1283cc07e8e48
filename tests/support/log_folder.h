// Engine tests whose game log goes to a fresh folder: KVLOGDIR names it
// (KVLOGBUF unset), and the log and its trace file are closed after each
// test.
#pragma once

#include "core/gamelog.h"
#include "core/monitor.h"
#include "platform/platform.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

class LogFolderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    plat_setenv("KVLOGDIR", dir.path().c_str());
    plat_setenv("KVLOGBUF", nullptr);
  }
  void TearDown() override {
    shut_log();
    plat_setenv("KVLOGDIR", nullptr);
    plat_setenv("KVLOGBUF", nullptr);
    EngineTest::TearDown();
  }
  // Ends the run as shut-down does: the game log, then the trace file.
  void shut_log() {
    close_game_log();
    close_trace_file();
  }
  temp_dir dir;
};
