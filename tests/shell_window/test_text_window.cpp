// The text window: choice buttons made from the text once the window
// exists, at most twelve; the space of a missing button; the dialog-help
// kind for one window only; carriage returns; the record and monitor
// pointers cleared by their windows.
#include <string>

#include <gtest/gtest.h>

#include "shell/record_window.h"
#include "shell/screen_metrics.h"
#include "shell/text_window.h"
#include "tests/support/engine_fixture.h"

namespace {

class TextWindow : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_screen.char_width = 7;
    g_screen.char_height = 16;
    g_screen.screen_mode = 3;
    g_screen.screen_cy = 1024;
    g_screen.main_rect[2] = 1280;
    holder = new TWindow(nullptr, "holder");
    holder->Attr.Style = WS_OVERLAPPEDWINDOW;
    holder->Attr.X = holder->Attr.Y = 0;
    holder->Attr.W = 700, holder->Attr.H = 500;
    ASSERT_TRUE(holder->Create());
  }
  void TearDown() override {
    delete holder;
    set_text_window_owner(nullptr);
    reset_screen_metrics_for_test();
    EngineTest::TearDown();
  }
  TMultiTextWindow* panel(const std::string& text) {
    auto* w = new TMultiTextWindow(holder, TW_PANEL, false, false, text.c_str());
    w->Attr.X = w->Attr.Y = 0;
    w->Attr.W = 600, w->Attr.H = 400;
    EXPECT_TRUE(w->Create());
    return w;
  }
  TWindow* holder = nullptr;
};

TEST_F(TextWindow, TwelveButtonsAtMostAndSpaceForTheRest) {
  std::string text;
  for (int i = 0; i < 13; ++i) text += "\\q{Answer " + std::to_string(i + 1) + "}\n";
  TMultiTextWindow* w = panel(text);
  ASSERT_EQ(w->GetChoiceButtons().size(), 12u);
  EXPECT_EQ(GetDlgCtrlID(w->GetChoiceButtons()[8]->GetHandle()), 1209);
  EXPECT_EQ(w->GetChoiceButtons()[8]->GetCaption(), "Answer 9");
  EXPECT_EQ(w->PlaceChoiceButton(12, 5, 5), 40);
  EXPECT_EQ(w->PlaceChoiceButton(0, 5, 5), 8 * 8);  // "Answer 1": 8 characters, 8 pixels each
  // A new text without the hold flag destroys the old buttons.
  w->SetText("\\q:co{Yes}", false);
  ASSERT_EQ(w->GetChoiceButtons().size(), 1u);
  EXPECT_EQ(w->GetChoiceButtons()[0]->GetMode(), 2);
  EXPECT_EQ(w->GetParkedCount(), 0);
  w->SetText(nullptr, false);
  EXPECT_TRUE(w->GetChoiceButtons().empty());
  EXPECT_EQ(w->GetText(), nullptr);
}

TEST_F(TextWindow, NoButtonsBeforeTheWindowExists) {
  TMultiTextWindow w(nullptr, TW_PANEL, false, false, "\\q{A}\n\\q{B}");
  EXPECT_TRUE(w.GetChoiceButtons().empty());
}

TEST_F(TextWindow, CarriageReturnsShowAsBlanksExceptAtTheEnd) {
  TMultiTextWindow* w = panel("a\r\nb\r");
  EXPECT_STREQ(w->GetText(), "a \nb\r");
  const char kept[] = "x\r\ny";
  w->SetText(kept, true);
  EXPECT_EQ(w->GetText(), kept);  // shown in place
}

TEST_F(TextWindow, DialogHelpIsOneWindowsKind) {
  set_text_window_owner(holder);
  set_help_owner(holder);
  TMultiTextWindow* first = create_text_window(TW_HELP, false, false, "Title", "text");
  TMultiTextWindow* second = create_text_window(TW_HELP, false, false, "", "text");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->GetKind(), TW_DIALOG_HELP);
  EXPECT_EQ(second->GetKind(), TW_HELP);
  EXPECT_EQ(first->GetTitle(), "Title");
  RECT r;
  GetWindowRect(second->GetHandle(), &r);
  EXPECT_EQ(r.right - r.left, 399);
  EXPECT_EQ(r.left, 1280 - 2 - 399);
}

TEST_F(TextWindow, TheMonitorWindowGoesWithItsPointer) {
  set_text_window_owner(holder);
  monitor_append("first line\n", true);
  ASSERT_NE(monitor_window, nullptr);
  EXPECT_EQ(monitor_window->GetKind(), TW_MONITOR);
  EXPECT_EQ(get_monitor_length(), 11u);
  delete monitor_window;
  EXPECT_EQ(monitor_window, nullptr);
  // The next line opens a new window with an empty buffer.
  monitor_append("second\n", false);
  ASSERT_NE(monitor_window, nullptr);
  EXPECT_EQ(get_monitor_length(), 7u);
}

}  // namespace
