// Window tests of the lesson windows: an application object and the screen
// figures of a 1280 x 1024 screen with 7 x 16 characters, a 900 x 700 play
// window and the table in its usual place. Windows only.
#pragma once

#include <cstdint>

#include "classlib/application.h"
#include "shell/screen_metrics.h"
#include "tests/support/engine_fixture.h"

class LessonWindowTest : public EngineTest {
 protected:
  // As in the program: a window closed by its own command is deleted once
  // the command is over.
  TApplication app;
  void SetUp() override {
    EngineTest::SetUp();
    g_screen.char_width = 7, g_screen.char_height = 16, g_screen.screen_mode = 3, g_screen.expl_position = 2;
    g_screen.screen_cx = 1280, g_screen.screen_cy = 1024;
    const int32_t window[4] = {2, 2, 900, 700}, table[4] = {331, 177, 635, 454};
    for (int i = 0; i < 4; ++i) g_layout.window_rect[i] = window[i], g_layout.table_rect[i] = table[i];
    g_layout.button_height = 22;
    g_layout.box_text_indent = 4, g_layout.box_line_unit = 4;
  }
  void TearDown() override {
    reset_screen_metrics_for_test();
    EngineTest::TearDown();
  }
};
