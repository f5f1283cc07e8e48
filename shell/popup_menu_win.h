// The popup menus' Win32 side: menus made with CreatePopupMenu, tracked
// at the click point and owned by the main client window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

void register_popup_menus();

// Opens the seat menu of a hand window of the seat at the window's client
// point, as its right click does.
int track_seat_menu(HWND window, int x, int y, int seat);

// Test harness: the answer of the next tracked menus (an item index from 0,
// -1 dismissed) and the menus tracked so far with their item texts.
struct tracked_menu {
  std::vector<std::string> items;
  int result;
};
void queue_popup_answer(int index);
const std::vector<tracked_menu>& tracked_menus();
