// Two-column lines and the position slots' logic: see window_pos.h.
#include "shell/window_pos.h"

#include <cstring>

#include "core/language.h"


namespace {

// While unmoved is true, left and top only record where the window first opened; after a move they
// are the place to return to.
struct position_slot {
  int left = 0, top = 0;
  bool unmoved = true;
};

position_slot g_slots[WINDOW_POS_SLOTS];

// Cuts the text to fit and always terminates it: 6 characters into a buffer of 4 leave 3. A size
// of 0 writes nothing.
void copy_bounded(char* out, size_t out_size, const char* from, size_t length) {
  if (out_size == 0) return;
  if (length >= out_size) length = out_size - 1;
  std::memcpy(out, from, length);
  out[length] = '\0';
}

}  // namespace

void join_with_tab(char* out, size_t out_size, const char* first, const char* second) {
  if (out_size == 0) return;
  out[0] = '\0';
  const size_t a = std::strlen(first ? first : ""), b = std::strlen(second ? second : "");
  copy_bounded(out, out_size, first ? first : "", a);
  size_t used = std::strlen(out);
  // The TAB needs room for itself and the terminator. With size 4, "abc" fills the buffer and gets
  // no TAB; "ab" gets one, but nothing of the second part.
  if (used + 1 < out_size) {
    out[used++] = '\t';
    out[used] = '\0';
    copy_bounded(out + used, out_size - used, second ? second : "", b);
  }
}

void split_at_tab(const char* source, char* out, size_t out_size) {
  const char* tab = std::strchr(source, '\t');
  // The first TAB decides; without one the whole source is copied.
  copy_bounded(out, out_size, source, tab ? static_cast<size_t>(tab - source) : std::strlen(source));
}

void copy_before_tab(const char* source, char* out, size_t out_size) {
  if (!source) {
    copy_bounded(out, out_size, "", 0);
    return;
  }
  split_at_tab(source, out, out_size);
}

// The outputs are written only when the answer is true.
bool slot_restore(int slot, int left, int top, int* to_left, int* to_top) {
  if (slot < 0 || slot >= WINDOW_POS_SLOTS) return false;
  position_slot& s = g_slots[slot];
  if (s.unmoved) {
    // The window opens where its creator put it; that place is recorded.
    s.left = left;
    s.top = top;
    return false;
  }
  *to_left = s.left;
  *to_top = s.top;
  return true;
}

void slot_remember(int slot, int left, int top) {
  if (slot < 0 || slot >= WINDOW_POS_SLOTS) return;
  position_slot& s = g_slots[slot];
  // A window closed where it opened stays unmoved. Once the flag is cleared, moving back to the
  // first place does not set it again.
  if (left != s.left || top != s.top) s.unmoved = false;
  s.left = left;
  s.top = top;
}

bool ui_is_polish() { return get_ui_language() == LANG_POLISH; }

void reset_window_pos_for_test() {
  for (position_slot& s : g_slots) s = position_slot{};
}
