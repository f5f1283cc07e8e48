// Win32 popup menus for the item tables of the hand, box and text windows.
#include "shell/popup_menu_win.h"

#include <deque>

#include "dialogs/dialog_services.h"
#include "shell/mdi_client.h"
#include "shell/popup_menu.h"

namespace {

std::deque<int> g_answers;
// Turned on by the first queued answer and not turned off again here, so from then on no real menu
// opens.
bool g_harness = false;
std::vector<tracked_menu> g_tracked;

std::vector<std::string> menu_texts(HMENU menu) {
  std::vector<std::string> texts;
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    // Starts empty, so an item whose text cannot be read is still listed, as an empty string.
    // Longer texts are cut to 255 characters.
    char text[256] = "";
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    texts.push_back(text);
  }
  return texts;
}

class win_menus : public popup_backend {
 public:
  void* create_menu() override { return CreatePopupMenu(); }
  void destroy_menu(void* menu) override { DestroyMenu(static_cast<HMENU>(menu)); }
  bool append_item(void* menu, int id, const char* text) override {
    return AppendMenuA(static_cast<HMENU>(menu), MF_STRING, static_cast<UINT_PTR>(id), text) != FALSE;
  }
  bool has_command_window() override { return mdi_client && mdi_client->GetHandle(); }
  // Uses mdi_client unchecked: track_popup_menu has to ask has_command_window first.
  int track(void* menu, void* window, int x, int y) override {
    POINT p{x, y};
    // TrackPopupMenu wants screen coordinates. Without a window the point is taken as already
    // being one.
    if (window) ClientToScreen(static_cast<HWND>(window), &p);
    const HMENU m = static_cast<HMENU>(menu);
    int result = 0;
    if (g_harness) {
      // The script answers in place of the user: a modal menu would stop it.
      const int index = g_answers.empty() ? -1 : g_answers.front();
      if (!g_answers.empty()) g_answers.pop_front();
      const UINT id = index >= 0 ? GetMenuItemID(m, index) : 0;
      // GetMenuItemID gives -1 for an index beyond the menu, which counts as dismissed like an
      // index of -1.
      result = id == static_cast<UINT>(-1) ? 0 : static_cast<int>(id);
    } else {
      // TPM_RETURNCMD makes the call return the chosen id, which track_popup_menu needs to find
      // the item in its table.
      result = static_cast<int>(TrackPopupMenu(m, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                               p.x, p.y, 0, mdi_client->GetHandle(), nullptr));
    }
    if (g_harness) g_tracked.push_back({menu_texts(m), result});
    return result;
  }
  void post_command(int command) override { PostMessageA(mdi_client->GetHandle(), WM_COMMAND, command, 0); }
  void set_preferences_page(int page) override { set_preferences_start_page(page); }
};

win_menus g_menus;

}  // namespace

void register_popup_menus() { set_popup_backend(&g_menus); }

int track_seat_menu(HWND window, int x, int y, int seat) {
  // One menu serves all hand windows, since the seat goes along with each call. If making it
  // failed, the next click tries again.
  static popup_menu menu;
  if (!menu.handle) build_popup_menu(&menu, seat_menu_items, SEAT_MENU_ITEMS);
  return track_popup_menu(&menu, window, x, y, seat);
}

// Answers are used up in the order queued; with none left, a menu counts as dismissed.
void queue_popup_answer(int index) {
  g_harness = true;
  g_answers.push_back(index);
}

const std::vector<tracked_menu>& tracked_menus() { return g_tracked; }
