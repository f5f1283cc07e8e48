// Popup menus and the seat-mode memory: the menu's items go in once, the
// chosen item id (100 + index) is mapped back to the table's command.
#include "shell/popup_menu.h"

#include "core/auction.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "core/types.h"

namespace {

// Borrowed, not owned: the registered object has to outlive the menus made through it.
popup_backend* g_backend = nullptr;
// Zeroed at start, which makes all slots empty, since stamp 0 means unused.
seat_mode_memory g_memory{};

// Ids start well above 0 because track answers 0 for a dismissed menu; 0 - 100 is negative and so
// is rejected as no choice.
constexpr int FIRST_ITEM_ID = 100;

bool is_seat_command(int command) {
  return command == 2101 || command == 2103 || command == 2105 || command == 2107;
}

void insert_items(popup_menu* menu) {
  for (int i = 0; i < menu->count; ++i) {
    const popup_item& item = menu->items[i];
    const char* text = item.text_nr == 0 ? "???" : strip_amps(get_text(item.text_nr));
    // The id carries the table index, so a chosen 102 leads back to item 2. A failed insert ends
    // the loop and leaves a shorter menu.
    if (!g_backend->append_item(menu->handle, FIRST_ITEM_ID + i, text)) {
      monitor_print(CH_SYSERR, "Cannot insert popup menu item\n");
      break;
    }
  }
  // Set even after a failure, or the next opening would append the first items a second time.
  menu->inserted = 1;
}

}  // namespace

// The value column is unused here, because seat commands return before it is read.
const popup_item seat_menu_items[SEAT_MENU_ITEMS] = {
    {2101, 256, 0}, {2103, 257, 0}, {2105, 258, 0}, {2107, 259, 0}};

void set_popup_backend(popup_backend* backend) { g_backend = backend; }

// Keeps the pointer to the items without copying them, so the table must outlive the menu. The
// items go in at the first tracking.
void build_popup_menu(popup_menu* menu, const popup_item* items, int count) {
  menu->items = items;
  menu->count = count;
  menu->inserted = 0;
  menu->handle = g_backend ? g_backend->create_menu() : nullptr;
  if (!menu->handle) monitor_print(CH_SYSERR, "Cannot create popup menu\n");
}

// Swaps only the table, so it has to come before the first tracking; items already inserted would
// not change.
void init_popup_menu(popup_menu* menu, const popup_item* items, int count) {
  menu->items = items;
  menu->count = count;
}

void destroy_popup_menu(popup_menu* menu) {
  if (menu->handle && g_backend) g_backend->destroy_menu(menu->handle);
  // With the handle null, a second destroy does nothing and tracking returns 0.
  menu->handle = nullptr;
}

int track_popup_menu(popup_menu* menu, void* window, int x, int y, int seat) {
  if (!g_backend || !g_backend->has_command_window()) {
    monitor_print(CH_SYSERR, "Invalid command window handle!\n");
    return 0;
  }
  if (!menu->handle) return 0;
  if (!menu->inserted) insert_items(menu);
  const int chosen = g_backend->track(menu->handle, window, x, y) - FIRST_ITEM_ID;
  if (chosen < 0 || chosen >= menu->count) return 0;
  const popup_item& item = menu->items[chosen];
  if (is_seat_command(item.command)) {
    run_seat_command(item.command, seat);
    return item.command;
  }
  // The page is set before the command is posted, so it is in place when the command is handled.
  if (item.value != -1 && item.command == 1211) g_backend->set_preferences_page(item.value);
  g_backend->post_command(item.command);
  return item.command;
}

// ---- seat commands and the seat-mode memory ---------------------------------

seat_mode_memory& get_seat_mode_memory() { return g_memory; }

// The declarer's slot whose seat kinds are the current ones. Looking only
// at the declarer's first slot would never find a second arrangement and
// fill the memory with copies of the first.
int find_seat_modes() {
  const int declarer = get_declarer();
  for (int s = 0; s < SEAT_MODE_SLOTS; ++s) {
    const seat_mode_slot& slot = g_memory.slots[s];
    // A slot counts only for the same declarer, and then all four seat kinds must agree.
    if (slot.stamp == 0 || slot.declarer != declarer) continue;
    bool same = true;
    for (int seat = 0; seat < 4; ++seat) same = same && slot.kind[seat] == get_seat_kind(seat);
    if (same) return s;
  }
  return -1;
}

void remember_seat_modes() {
  int at = find_seat_modes();
  if (at < 0) {
    // No match: take the slot with the lowest stamp. Empty slots have 0 and so are used up before
    // an old arrangement is overwritten.
    at = 0;
    for (int s = 1; s < SEAT_MODE_SLOTS; ++s)
      if (g_memory.slots[s].stamp < g_memory.slots[at].stamp) at = s;
  }
  // Keeps the stamps within int16_t. At clock 10000 the stamps are at most 10000 and halve to at
  // most 5000, so the next one, 5001, is again the newest.
  if (g_memory.clock > 9999) {
    for (seat_mode_slot& slot : g_memory.slots) slot.stamp = static_cast<int16_t>(slot.stamp / 2);
    g_memory.clock = 5000;
  }
  seat_mode_slot& slot = g_memory.slots[at];
  slot.stamp = static_cast<int16_t>(++g_memory.clock);
  slot.declarer = static_cast<int16_t>(get_declarer());
  for (int seat = 0; seat < 4; ++seat) {
    slot.kind[seat] = static_cast<int16_t>(get_seat_kind(seat));
    slot.view[seat] = static_cast<int16_t>(get_seat_view(seat));
  }
}

void run_seat_command(int command, int seat) {
  if (seat < 0 || seat > 3) return;
  const int kind = (command == 2101 || command == 2103) ? SK_HUMAN : SK_COMPUTER;
  // With view 1 only the temporary view and the kind change; the memory is neither read nor
  // written.
  if (get_seat_view(seat) == 1) {
    set_temp_screen_view(seat, (command == 2101 || command == 2105) ? 0 : 1);
    set_seat_kind(seat, kind, 'U');
    return;
  }
  // Must come before the kind changes, as it stores the arrangement being left. The search after
  // the change then looks for the new one, and its remembered views replace the defaults below.
  remember_seat_modes();
  set_seat_kind(seat, kind, 'U');
  const int found = find_seat_modes();
  if (found >= 0) {
    for (int s = 0; s < 4; ++s) set_seat_view(s, g_memory.slots[found].view[s]);
    return;
  }
  auto show_human_seats = [] {
    for (int s = 0; s < 4; ++s)
      if (get_seat_kind(s) == SK_HUMAN) set_seat_view(s, 0);
  };
  switch (command) {
    case 2101: show_human_seats(); break;
    case 2103: set_seat_view(seat, 1); break;
    // The seat has just become a computer seat, so show_human_seats would pass over it; its view
    // is set separately.
    case 2105:
      set_seat_view(seat, 0);
      show_human_seats();
      break;
    case 2107:
      for (int s = 0; s < 4; ++s) set_seat_view(s, 99);
      break;
  }
}
