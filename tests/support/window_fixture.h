// Window tests of the lesson windows: an application object and the screen
// figures of a 1280 x 1024 screen with 7 x 16 characters, a 900 x 700 play
// window and the table in its usual place. Window tests of the play window
// itself: a real one with the build's card sets. Windows only.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "classlib/application.h"
#include "core/config.h"
#include "core/monitor.h"
#include "shell/play_window.h"
#include "shell/screen_metrics.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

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

#ifdef VELMORA_INSTALLATION_DIR
// The build's assembled installation (the Linux tree under wine).
inline std::string build_installation() {
  std::string path = VELMORA_INSTALLATION_DIR;
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  return path;
}

// The build's card sets below folder as an installation holds them: the
// libraries named (by default those of the 84 and 72 pixel sets) in LIB/32
// and, with bitmaps, LIB/BITMAPS.
inline void copy_card_sets(const std::string& folder,
                           std::initializer_list<const char*> names = {"C-84B-E", "C-72B-E"}, bool bitmaps = true) {
  namespace fs = std::filesystem;
  const fs::path from = fs::path(build_installation()) / "LIB", to = fs::path(folder) / "LIB";
  fs::create_directories(to / "32");
  for (const char* n : names)
    fs::copy_file(from / "32" / (std::string(n) + ".dll"), to / "32" / (std::string(n) + ".dll"));
  if (bitmaps) fs::copy(from / "BITMAPS", to / "BITMAPS", fs::copy_options::recursive);
}

// A play window created in a holder window, in a fresh current folder with
// the build's card sets: the screen figures of a 1280 x 1024 screen with
// 7 x 16 characters, a 1280 x 920 frame and the usual layout start and gaps,
// the large card set. A test sets figures of its own in SetFigures, before
// the window is made.
class PlayWindowTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    copy_card_sets(dir.path());
    set_monitor_entry(CH_SYSERR, 1, true, false, false);
    g_screen.screen_mode = 3, g_screen.expl_position = 3, g_screen.screen_cx = 1280, g_screen.screen_cy = 1024;
    g_screen.side_width = 300, g_screen.char_width = 7, g_screen.char_height = 16, g_screen.line_pitch = 19;
    g_screen.main_rect[0] = g_screen.main_rect[1] = 2, g_screen.main_rect[2] = 1280, g_screen.main_rect[3] = 920;
    set_cards_pref('B');
    g_layout_start = layout_start{6, 19, 70};
    g_layout.control_line_height = 30, g_layout.hand_margin_x = 2, g_layout.hand_margin_y = 5;
    g_layout.table_gap_x = 4, g_layout.row_gap_y = 7, g_layout.button_height = 22, g_layout.button_top = 4;
    SetFigures();
    holder = new TWindow(nullptr, "holder");
    holder->Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    holder->Attr.X = holder->Attr.Y = 0, holder->Attr.W = 1100, holder->Attr.H = 800;
    ASSERT_TRUE(holder->Create());
    create_play_window(0);
    pw = get_play_window();
    ASSERT_NE(pw, nullptr);
    pw->SetParent(holder);
    ASSERT_TRUE(pw->Create());
  }
  void TearDown() override {
    delete holder;  // with the play window, which frees the card sets
    reset_screen_metrics_for_test();
    EngineTest::TearDown();
  }
  virtual void SetFigures() {}

  temp_dir dir;
  current_folder here{dir.path()};
  TWindow* holder = nullptr;
  TPlayWindow* pw = nullptr;
};
#endif
