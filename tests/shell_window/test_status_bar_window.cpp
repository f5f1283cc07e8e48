// The status bar in a real frame: its panes are laid out again whenever the
// frame's size changes, so that a narrowed frame keeps every pane inside it
// and a widened one gets the wider panes back.
#include <windows.h>

#include <gtest/gtest.h>

#include "classlib/mdi.h"
#include "shell/shell_services.h"
#include "shell/status_bar.h"
#include "shell/status_bar_win.h"
#include "tests/support/window_fixture.h"

namespace {

class StatusBarWindow : public LessonWindowTest {
 protected:
  void SetUp() override {
    LessonWindowTest::SetUp();
    g_screen.main_rect[0] = g_screen.main_rect[1] = 0, g_screen.main_rect[2] = 1400, g_screen.main_rect[3] = 700;
    client = new TMDIClient;
    frame = new TDecoratedMDIFrame("status bar", 0, *client, false, nullptr);
    frame->Attr.X = frame->Attr.Y = 0;
    frame->Attr.W = 1400;
    frame->Attr.H = 700;
    app.SetMainWindow(frame);
    setup_statusbar(frame);
    ASSERT_TRUE(frame->Create());
  }
  void TearDown() override {
    set_status_bar_view(nullptr);
    reset_status_bar_for_test();
    LessonWindowTest::TearDown();
  }
  // Sizes the frame as the user's drag does.
  void size_frame(int width) { MoveWindow(frame->GetHandle(), 0, 0, width, 700, TRUE); }
  int frame_right() const {
    RECT r{};
    GetWindowRect(frame->GetHandle(), &r);
    return r.right;
  }
  TMDIClient* client = nullptr;
  TDecoratedMDIFrame* frame = nullptr;
};

TEST_F(StatusBarWindow, PanesFollowTheFrameOnEverySizeChange) {
  status_bar_state s = get_status_bar_state();
  ASSERT_TRUE(s.built);
  EXPECT_EQ(s.widths[1], status_pane_widths(1400).form);

  // Narrowed below 1271 pixels the panes take their narrow widths, and the
  // sound pane still ends inside the frame.
  size_frame(1000);
  s = get_status_bar_state();
  EXPECT_EQ(s.widths[1], status_pane_widths(1000).form);
  EXPECT_EQ(s.widths[2], status_pane_widths(1000).sound);
  EXPECT_LE(s.pane_rects[2].right, frame_right());

  size_frame(1400);
  s = get_status_bar_state();
  EXPECT_EQ(s.widths[1], status_pane_widths(1400).form);
  EXPECT_EQ(s.widths[2], status_pane_widths(1400).sound);
}

}  // namespace
