// Section numbers and step identifiers.
#include "lessons/lesson_progress.h"

#include <cstdio>
#include <cstring>

namespace {

struct progress_state {
  int section_style;
};

progress_state g_progress;

// Appends printf output to out, cut to fit.
void append_format(char* out, size_t size, const char* format, int value) {
  // snprintf cuts the text at size and terminates it; with no room left for a single character
  // nothing is tried.
  size_t used = std::strlen(out);
  if (used + 1 >= size) return;
  std::snprintf(out + used, size - used, format, value);
}

void append_char(char* out, size_t size, char c) {
  size_t used = std::strlen(out);
  // Room is needed for the character and a new terminator; otherwise out stays as it is.
  if (used + 2 > size) return;
  out[used] = c;
  out[used + 1] = '\0';
}

}  // namespace

void set_section_number_style(int style) { g_progress.section_style = style; }
int get_section_number_style() { return g_progress.section_style; }

int format_section_number(const lesson_node* node, bool two_digit, char* out, size_t size) {
  if (!out || size == 0) return 0;
  out[0] = '\0';
  const lesson_node* path[SECTION_PATH_LEVELS];
  int levels = 0;
  // Collected from the node upwards, so path[0] is the section itself and path[levels - 1] the
  // topmost. The walk ends at a node numbered below 1, and levels beyond SECTION_PATH_LEVELS are
  // left out at the top.
  for (; node && node->number >= 1 && levels < SECTION_PATH_LEVELS; node = node->parent)
    path[levels++] = node;
  const int style = g_progress.section_style;
  for (int i = levels - 1; i >= 0; --i) {
    const lesson_node* n = path[i];
    const int number = n->number;
    // A key counts as a letter when it is a single character; SECTION_STYLE_ALPHA_KEY1 takes the
    // first character of a longer key too.
    const bool has_letter = n->key && n->key[0] && (style == SECTION_STYLE_ALPHA_KEY1 || !n->key[1]);
    const char letter = has_letter ? n->key[0] : '\0';
    if (two_digit) {
      append_format(out, size, "%02d.", number);
      continue;
    }
    // The style applies to the topmost level alone; deeper levels are plain numbers.
    if (i < levels - 1) {
      append_format(out, size, "%d.", number);
      continue;
    }
    switch (style) {
      case SECTION_STYLE_ZERO:
        append_format(out, size, "%d.", number - 1);
        break;
      // Past 'Z' a letter style falls back to the number, as the key style
      // does without a key: a control character in a step identifier would
      // make the progress file unreadable.
      case SECTION_STYLE_ALPHA:
        if (number <= 26) {
          append_char(out, size, static_cast<char>('A' + number - 1));
          append_char(out, size, '.');
        } else {
          append_format(out, size, "%d.", number);
        }
        break;
      case SECTION_STYLE_KEY:
        if (has_letter) {
          append_char(out, size, letter);
          append_char(out, size, '.');
        } else {
          append_format(out, size, "%d.", number);
        }
        break;
      case SECTION_STYLE_ALPHA_KEY1:
        // The letters lag one behind: section 2 gives 63 + 2 = 65, 'A', and section 27 gives 90,
        // 'Z'. From 28 on the number is written.
        if ((number == 1 && has_letter) || 63 + number <= 'Z') {
          append_char(out, size, (number == 1 && has_letter) ? letter : static_cast<char>(63 + number));
          append_char(out, size, '.');
        } else {
          append_format(out, size, "%d.", number);
        }
        break;
      default:
        append_format(out, size, "%d.", number);
        break;
    }
  }
  return levels;
}

const char* format_step_id(const lesson_step* step, char* out, size_t size) {
  if (!out || size == 0) return out;
  out[0] = '\0';
  if (!step) {
    std::snprintf(out, size, "S.");
    return out;
  }
  char path[STEP_ID_MAX];
  // owner is a section only when owner_kind says so. For other owners the path stays empty, and
  // step 5 becomes "C.S.5".
  const lesson_node* section =
      step->owner_kind == IK_SECTION ? static_cast<const lesson_node*>(step->owner) : nullptr;
  format_section_number(section, false, path, sizeof path);
  if (step->sub_number != 0)
    std::snprintf(out, size, "C.%sS.%d.%d", path, step->number, step->sub_number);
  else
    std::snprintf(out, size, "C.%sS.%d", path, step->number);
  return out;
}

void reset_user_file_for_test();

// Puts the numbering back to style 0, SECTION_STYLE_NUMBER, together with the user file's own
// state.
void reset_lesson_progress_for_test() {
  g_progress = progress_state{};
  reset_user_file_for_test();
}
