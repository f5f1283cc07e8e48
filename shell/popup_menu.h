// Popup menus of the hand, box and text windows: an item table turned into
// a menu on first use, the chosen command carried out (the four seat
// commands) or posted to the main client; and the seat-mode memory that
// brings back the card views of an arrangement of players.
#pragma once

#include <cstdint>

struct popup_item {
  int32_t command;
  int32_t text_nr;  // 0 shows "???"
  int32_t value;    // the preferences page of command 1211; -1 none
};

struct popup_menu {
  void* handle = nullptr;  // null when the menu could not be made
  const popup_item* items = nullptr;
  int count = 0;
  uint8_t inserted = 0;
};

// What the menus need of the windows; the window side registers the Win32
// form, tests a recording fake. Unregistered, no menu is made or shown.
class popup_backend {
 public:
  virtual ~popup_backend() = default;
  virtual void* create_menu() = 0;
  virtual void destroy_menu(void* menu) = 0;
  virtual bool append_item(void* menu, int id, const char* text) = 0;
  // The main client window exists with its window handle.
  virtual bool has_command_window() = 0;
  // Shows the menu at the window's client point; the chosen item id, or 0.
  virtual int track(void* menu, void* window, int x, int y) = 0;
  virtual void post_command(int command) = 0;
  virtual void set_preferences_page(int page) = 0;
};
void set_popup_backend(popup_backend* backend);

void build_popup_menu(popup_menu* menu, const popup_item* items, int count);
void init_popup_menu(popup_menu* menu, const popup_item* items, int count);
void destroy_popup_menu(popup_menu* menu);
// The command chosen (carried out or posted), or 0.
int track_popup_menu(popup_menu* menu, void* window, int x, int y, int seat);

// The seat menu of the hand windows.
inline constexpr int SEAT_MENU_ITEMS = 4;
extern const popup_item seat_menu_items[SEAT_MENU_ITEMS];

// ---- seat-mode memory -------------------------------------------------------
inline constexpr int SEAT_MODE_SLOTS = 12;
struct seat_mode_slot {
  int16_t declarer;
  int16_t stamp;  // 0: empty
  int16_t kind[4];
  int16_t view[4];
};
struct seat_mode_memory {
  seat_mode_slot slots[SEAT_MODE_SLOTS];
  int32_t clock;
};
seat_mode_memory& get_seat_mode_memory();
void remember_seat_modes();
// The slot of the current declarer and seat kinds, or -1.
int find_seat_modes();
// The seat command (2101, 2103, 2105, 2107) for the seat.
void run_seat_command(int command, int seat);
