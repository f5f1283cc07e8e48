// The class layer under wine: response tables chained to their bases,
// command routing from the frame (client, frame, application), enablers
// that grey what no table takes, the MDI client's closing of its children,
// an MDI child that asks its client window, and deferred deletion.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "classlib/application.h"
#include "classlib/mdi.h"

namespace {

// Handlers append here as they run, so a test sees both who took a command and how many did. SetUp
// empties it before each test.
std::vector<std::string> g_log;

// Last stop of the command route. It takes command 10 as the client classes do, so a wrong routing
// order would show in the log, and it counts how often it is asked to close.
class test_app : public TApplication {
  DECLARE_RESPONSE_TABLE()

 public:
  bool CanClose() override {
    ++asked;
    return allow_close;
  }
  void CmApp() { g_log.push_back("app 30"); }
  int asked = 0;
  bool allow_close = true;
  void CmShared() { g_log.push_back("app 10"); }
};

const TResponseTable& test_app::Table() {
  static const TResponseTable table{"test_app",
                                    &TApplication::Table(),
                                    {ev_command<&test_app::CmApp>(30), ev_command<&test_app::CmShared>(10)}};
  return table;
}

// Handles 10 and 11, while the derived client redefines only 10. Command 11 therefore reaches its
// handler only if the lookup goes on from the derived table to this one.
class base_client : public TMDIClient {
  DECLARE_RESPONSE_TABLE()

 public:
  void CmBase() { g_log.push_back("base 11"); }
  void CmShared() { g_log.push_back("base 10"); }
};

const TResponseTable& base_client::Table() {
  static const TResponseTable table{"base_client",
                                    &TMDIClient::Table(),
                                    {ev_command<&base_client::CmBase>(11), ev_command<&base_client::CmShared>(10)}};
  return table;
}

class test_client : public base_client {
  DECLARE_RESPONSE_TABLE()

 public:
  void CmShared() { g_log.push_back("client 10"); }
  void CmRange(UINT id) { g_log.push_back("range " + std::to_string(id)); }
  void CeOff(TCommandEnabler& ce) { ce.Enable(false); }
  void CeChecked(TCommandEnabler& ce) { ce.SetCheck(1); }
  void EvTimer(UINT id) { g_log.push_back("timer " + std::to_string(id)); }
};

// The enabler for 11 sits here although its command is handled in the base table, and the one for
// 41 falls inside the command range 40 to 45, so enablers are matched apart from the commands they
// belong to.
const TResponseTable& test_client::Table() {
  using C = test_client;
  static const TResponseTable table{"test_client",
                                    &base_client::Table(),
                                    {ev_command<&C::CmShared>(10), ev_command_range<&C::CmRange>(40, 45),
                                     ev_enabler<&C::CeOff>(11), ev_enabler<&C::CeChecked>(41),
                                     ev_message<&C::EvTimer>(WM_TIMER)}};
  return table;
}

class test_frame : public TDecoratedMDIFrame {
  DECLARE_RESPONSE_TABLE()

 public:
  using TDecoratedMDIFrame::TDecoratedMDIFrame;
  void CmFrame() { g_log.push_back("frame 20"); }
  // Lets a test run the enablers over a popup of its own, without opening a menu.
  void EnableAll(HMENU popup) { EnablePopup(popup); }
};

const TResponseTable& test_frame::Table() {
  static const TResponseTable table{"test_frame", &TDecoratedMDIFrame::Table(), {ev_command<&test_frame::CmFrame>(20)}};
  return table;
}

// A window that may refuse to close and counts its deletion.
class content : public TWindow {
 public:
  // The fixed size is what the shrink-to-client check expects of the MDI child around this window.
  explicit content(bool closable, int* deleted) : closable_(closable), deleted_(deleted) {
    Attr.W = 200;
    Attr.H = 120;
  }
  ~content() override { ++*deleted_; }
  bool CanClose() override { return closable_; }
  bool closable_;

 private:
  int* deleted_;
};

class ClassLayer : public ::testing::Test {
 protected:
  // The client comes first because the frame's constructor takes it, and the sizes and status bar
  // are set before Create makes the windows. The fixture has no teardown of its own for client or
  // frame.
  void SetUp() override {
    g_log.clear();
    client = new test_client;
    frame = new test_frame("test frame", 1, *client);
    frame->Attr.X = frame->Attr.Y = 0;
    frame->Attr.W = 640;
    frame->Attr.H = 480;
    frame->InsertStatusBar(new TStatusBar);
    app.SetMainWindow(frame);
    ASSERT_TRUE(frame->Create());
  }
  void command(UINT id) { SendMessageA(frame->GetHandle(), WM_COMMAND, id, 0); }
  // Empties the queue first and deletes condemned objects afterwards, so no object is deleted
  // while one of its messages is still being handled.
  void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) app.ProcessMessage(msg);
    app.DeleteCondemned();
  }
  // Must stay declared before app: members are destroyed in reverse order, so content windows
  // deleted along with the application still find a live counter.
  int deleted = 0;  // content windows deleted, counted until the application goes
  test_app app;
  test_client* client;
  test_frame* frame;
};

TEST_F(ClassLayer, CommandsGoToTheClientThenTheFrameThenTheApplication) {
  struct row {
    UINT id;
    const char* taker;
  };
  for (const row& r : {row{10, "client 10"}, row{11, "base 11"}, row{20, "frame 20"}, row{30, "app 30"},
                       row{43, "range 43"}}) {
    g_log.clear();
    command(r.id);
    // Exactly one entry is required: 10 has handlers in the client, its base and the application,
    // and only the first may run.
    ASSERT_EQ(g_log.size(), 1u) << r.id;
    EXPECT_EQ(g_log[0], r.taker);
  }
  g_log.clear();
  command(99);
  EXPECT_TRUE(g_log.empty());
  // A command posted to the client travels the same way.
  PostMessageA(client->GetHandle(), WM_COMMAND, 30, 0);
  pump();
  EXPECT_EQ(g_log, std::vector<std::string>{"app 30"});
}

TEST_F(ClassLayer, DecodedMessagesReachTheirHandler) {
  // No timer is started; the message is sent directly, and its WPARAM of 7 is the id the handler
  // must receive.
  SendMessageA(client->GetHandle(), WM_TIMER, 7, 0);
  EXPECT_EQ(g_log, std::vector<std::string>{"timer 7"});
}

TEST_F(ClassLayer, EnablersRunAndUnknownCommandsAreGreyed) {
  HMENU popup = CreatePopupMenu();
  for (UINT id : {10u, 11u, 20u, 30u, 41u, 99u}) AppendMenuA(popup, MF_STRING, id, "x");
  // Expected result: 10, 20, 30 and 41 stay enabled because some table takes them, 11 is greyed by
  // its enabler, and 99 is greyed for want of a handler.
  frame->EnableAll(popup);
  auto state = [&](UINT id) { return GetMenuState(popup, id, MF_BYCOMMAND); };
  for (UINT id : {10u, 20u, 30u, 41u}) EXPECT_FALSE(state(id) & MF_GRAYED) << id;
  EXPECT_TRUE(state(11) & MF_GRAYED);  // its enabler says no
  EXPECT_TRUE(state(99) & MF_GRAYED);  // no table takes it
  EXPECT_TRUE(state(41) & MF_CHECKED);
  DestroyMenu(popup);
}

TEST_F(ClassLayer, CloseChildrenClosesEveryChildThatAgrees) {
  auto* a = new content(true, &deleted);
  auto* b = new content(false, &deleted);
  auto* first = new TMDIChild(*client, "a", a, true);
  auto* second = new TMDIChild(*client, "b", b, true);
  ASSERT_TRUE(first->Create());
  ASSERT_TRUE(second->Create());
  // Shrunk to its client window.
  RECT r;
  // A client rectangle starts at 0, 0, so right and bottom are the width and height.
  GetClientRect(first->GetHandle(), &r);
  EXPECT_EQ(r.right, 200);
  EXPECT_EQ(r.bottom, 120);

  // The child that refuses stays and keeps no other from closing.
  const HWND first_window = first->GetHandle();
  // The first child's handle was saved beforehand because its object may be gone after pump. The
  // refusing child is the one left in the client's list.
  command(CM_CLOSECHILDREN_ID);
  pump();
  EXPECT_FALSE(IsWindow(first_window));
  EXPECT_TRUE(IsWindow(second->GetHandle()));
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(client->GetChildren().size(), 1u);

  // The child's own close asks its client window.
  SendMessageA(second->GetHandle(), WM_CLOSE, 0, 0);
  pump();
  EXPECT_TRUE(IsWindow(second->GetHandle()));

  // With the refusal lifted, the same command now closes the remaining child, which brings the
  // count from 1 to 2.
  b->closable_ = true;
  command(CM_CLOSECHILDREN_ID);
  pump();
  EXPECT_EQ(deleted, 2);  // each deleted after its message was over
  EXPECT_EQ(client->GetChildren().size(), 0u);
}

TEST_F(ClassLayer, DeletingAChildObjectEndsItsWindowOnce) {
  auto* child = new TMDIChild(*client, "d", new content(true, &deleted), true);
  ASSERT_TRUE(child->Create());
  HWND hwnd = child->GetHandle();
  // Direct deletion must take the window and the content with it at once. The pump below then
  // proves that the object was not also queued for deletion, which would destroy it twice.
  delete child;
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(deleted, 1);
  pump();  // nothing is left for the deferred deletion
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(client->GetChildren().size(), 0u);
}

TEST_F(ClassLayer, TheMainWindowAsksOnlyTheApplicationAndEndsTheLoop) {
  auto* refusing = new TMDIChild(*client, "c", new content(false, &deleted), true);
  ASSERT_TRUE(refusing->Create());
  // The child refuses throughout, so the two closes differ only in the application's answer: the
  // first leaves the frame standing after one question, the second destroys it.
  app.allow_close = false;
  SendMessageA(frame->GetHandle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(app.asked, 1);
  EXPECT_TRUE(IsWindow(frame->GetHandle()));
  // A child that refuses does not keep the main window once the
  // application agrees.
  app.allow_close = true;
  SendMessageA(frame->GetHandle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(frame->GetHandle()));
  MSG msg;
  // Confirms that the quit message was posted and also removes it, so it does not linger in the
  // thread's queue for a later test.
  EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(ClassLayer, StatusBarKeepsItsPartsBelowTheClient) {
  TStatusBar* bar = frame->GetStatusBar();
  // Each number is the right edge of a part, and -1 runs to the end of the bar, so part 1 spans 50
  // to 120.
  bar->SetParts({50, 120, -1});
  EXPECT_EQ(bar->GetParts(), (std::vector<int>{50, 120, -1}));
  bar->SetText(1, "pane");
  EXPECT_EQ(bar->GetText(1), "pane");
  RECT c, s;
  // Window rectangles are in screen coordinates, which makes the two comparable; the bar's top may
  // touch the client's bottom but not overlap it.
  GetWindowRect(client->GetHandle(), &c);
  GetWindowRect(bar->GetHandle(), &s);
  EXPECT_GE(s.top, c.bottom);
}

}  // namespace
