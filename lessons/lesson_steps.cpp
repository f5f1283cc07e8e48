// The step scanner: the step line and the item lines of a step, up to the
// next line that belongs to the section or to an enclosing quiz.
#include <cstring>

#include "core/helpers.h"
#include "core/language.h"
#include "core/monitor.h"
#include "lessons/lesson_model.h"
#include "lessons/lesson_scan.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_sound.h"

namespace {

// State of one call of the scanner: a nested item list has its own.
struct step_scan {
  lesson_step* step;
  lesson_item* last_item;
  bool play_part;  // the items read so far belong to the play
  int if_count;
  int end_if_count;
  int item_count;
};

bool is_safe_sound_name(const char* name) {
  if (name[0] == '$') ++name;
  return is_plain_file_name(name) && !std::strpbrk(name, "*?\"<>|");
}

bool read_step_line(lesson_step* step) {
  const char* w = next_word();
  const size_t n = std::strlen(w);
  int sub = 0;
  if (n > 1 && w[1] == '.')
    sub = number_value(w + 2);
  else if (n > 2 && w[2] == '.')
    sub = number_value(w + 3);
  step->number = static_cast<int16_t>(number_value(w));
  step->sub_number = static_cast<int16_t>(sub);
  if (step->number == 0) {
    report_lesson_error("wrong syntax", 0, "nr missing");
    return false;
  }
  w = next_word();
  if (w[0] == '/') {
    step->kind = static_cast<uint8_t>(step_kind_from_letter(w[1]));
    w = next_word();
  }
  if (w[0]) {
    step->title = arena_string(w);
    w = next_word();
    if (w[0] == '/' && (w[1] == 'b' || w[1] == 'B') && !w[2]) step->title_flag = 1;
  }
  return true;
}

void scan_level(step_scan& s) {
  int value = number_value(next_word());
  if (value > 255) value = 255;
  if (value == 0) {
    report_lesson_error("wrong syntax", 0, s.play_part ? "play difficulty == 0" : "bid difficulty == 0");
    return;
  }
  if (s.play_part)
    s.step->play_difficulty = static_cast<uint8_t>(value);
  else
    s.step->bid_difficulty = static_cast<uint8_t>(value);
}

lesson_sound* scan_wav() {
  monitor_print(CH_BID_SCAN, "--> scan_wav\n");
  const char* name = next_word();
  if (std::strcmp(name, "=") == 0 || std::strcmp(name, ":") == 0) name = next_word();
  if (!name[0]) {
    report_lesson_error("wrong syntax", 0, "name missing");
    return nullptr;
  }
  if (!is_safe_sound_name(name)) {
    report_lesson_error("wrong syntax", 0, "invalid name");
    return nullptr;
  }
  lesson_sound* sound = arena_new<lesson_sound>();
  sound->purpose = static_cast<uint16_t>(get_text_purpose());
  sound->name = arena_string(name);
  if (is_lesson_check_mode()) {
    const int lesson_language = get_ui_language();
    set_ui_language(get_reading_ui_language());
    char path[PATH_BUFFER];
    get_wav_file_path(path, sound, get_step_being_read(), true);
    set_ui_language(lesson_language);
  }
  monitor_print(CH_BID_SCAN, "<-- scan_wav %s (k %d)\n", sound->name, sound->purpose);
  return sound;
}

lesson_item* new_item(step_scan& s) {
  lesson_item* item = arena_new<lesson_item>();
  if (s.last_item)
    s.last_item->next = item;
  else
    s.step->items = item;
  s.last_item = item;
  ++s.item_count;
  return item;
}

// Reads the item of the key into a new item of the step.
void scan_item(step_scan& s, int key) {
  lesson_item* item = new_item(s);
  switch (key) {
    case KEY_WAV:
      if (lesson_sound* sound = scan_wav()) {
        item->kind = IK_WAV;
        item->payload = sound;
      }
      return;
    case KEY_TEXT:
    case KEY_PRINTTEXT:
    case KEY_PLAYTEXT: {
      lesson_text* text = arena_new<lesson_text>();
      item->kind = key == KEY_TEXT ? IK_TEXT : key == KEY_PRINTTEXT ? IK_PRINTTEXT : IK_PLAYTEXT;
      item->payload = text;
      scan_text(text);
      return;
    }
    default:
      report_lesson_error("unexpected key", 0, "item expected");
      return;
  }
}

}  // namespace

bool scan_step(lesson_step* step, bool header) {
  step_scan s{step, nullptr, false, 0, 0, 0};
  if (header) {
    monitor_print(CH_BID_SCAN, "--> scan_step\n");
    if (!read_step_line(step)) return false;
  }
  for (bool done = false; !done;) {
    const int key = get_next_key();
    switch (key) {
      case KEY_SECTION:
      case KEY_DIVISION:
      case KEY_STEP:
      case KEY_QUIZEND:
      case KEY_CASE:
      case KEY_HINT:
      case KEY_BEFORE:
      case KEY_AFTER:
      case KEY_END_PLAYHINT:
      case KEY_OVERVIEW_END:
        push_back_line();
        done = true;
        break;
      case KEY_END:
        done = true;
        break;
      case KEY_LEVEL:
        scan_level(s);
        break;
      case KEY_EXPLANATION:
        set_text_purpose(s.play_part ? TP_PLAY_EXPLAIN : TP_BID_EXPLAIN);
        break;
      case KEY_PRAISE:
        set_text_purpose(TP_PRAISE);
        break;
      default:
        scan_item(s, key);
        break;
    }
  }
  if (s.if_count != s.end_if_count)
    report_lesson_error("general error", s.if_count, "different number IF - ENDIF");
  monitor_print(CH_BID_SCAN, "<-- scan_step (items %d)\n", s.item_count);
  return true;
}
