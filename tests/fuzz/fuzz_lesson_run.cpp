// Fuzz target of the lesson runner: the input is a lesson script, the
// user's progress file and a list of acts, split at lines "%%". The lesson
// is read, the progress loaded (a run then resumes where the file says) and
// the acts played through the headless lesson windows: continue, a call, a
// card, a choice, the timer, the end of a sound, hints, solutions, Back and
// Repeat. Besides not crashing the reader promises real cards to play and
// readable step identifiers, and the runner comes back from every act
// after a bounded number of items (a loop fails the target).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/bridge.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/playcond.h"
#include "core/tricks.h"
#include "core/types.h"
#include "core/window_sink.h"
#include "lessons/lesson_model.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_reader.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_walk.h"
#include "tests/fuzz/support.h"
#include "tests/support/lesson_driver.h"

namespace {

// More items than any act of a sane lesson runs; far fewer than a loop.
constexpr int ITEMS_PER_ACT = 20000;
constexpr size_t ACTS_MAX = 32;

// Counts the runner's item steps in the trace and stops a run that never
// comes back.
struct item_counter : window_sink {
  int items = 0;
  void monitor_append(const char* text, bool) override {
    if (text && std::string_view(text).find("get_next_lesson_item") != std::string_view::npos &&
        ++items > ITEMS_PER_ACT)
      fuzz_fail("an act ran more items than the bound: the runner loops", __FILE__, __LINE__);
  }
};

item_counter g_counter;

void check_lesson(const lesson_node* root) {
  char id[STEP_ID_MAX];
  for (const lesson_node* n = root; n; n = next_lesson_node(n)) {
    for (const lesson_step* s = n->first_step; s; s = s->next) {
      for (const char* c = format_step_id(s, id, sizeof id); *c; ++c)
        FUZZ_CHECK(static_cast<unsigned char>(*c) > ' ' && static_cast<unsigned char>(*c) < 127);
      for (const lesson_item* i = s->items; i; i = i->next) {
        if (i->kind == IK_PREP_PLAY) {
          const prepared_play* p = static_cast<const prepared_play*>(i->payload);
          for (const prepared_alt* a = p->alternatives; a; a = a->next) FUZZ_CHECK(a->card >= 0 && a->card < 52);
        } else if (i->kind == IK_TRICK) {
          const trick_item* t = static_cast<const trick_item*>(i->payload);
          for (int k = 0; k < t->count; ++k) FUZZ_CHECK(t->cards[k] < 52);
        }
      }
    }
  }
}

// A card of the seat on turn, the n-th that may follow suit.
bool play_a_card(lesson_driver& ui, uint8_t n) {
  const int seat = get_current_player();
  int lead_suit = -1;
  if (seat < 0 || seat > 3) return false;
  if (!holds_lead_suit(seat, &lead_suit)) lead_suit = -1;
  for (int k = 0; k < 52; ++k) {
    const int card = (n + k) % 52;
    if (card_owner(card) != seat || (lead_suit >= 0 && card % 4 != lead_suit)) continue;
    if (ui.card(card)) return true;
  }
  return false;
}

void act(lesson_driver& ui, char what, uint8_t value) {
  static const char* const LABELS[] = {"A", "B", "C", "D", "1", "2", "3", "Y", "N", ""};
  switch (what) {
    case 'c': ui.cont(); break;
    case 'C': ui.press_continue(); break;
    case 'b': ui.call(value); break;
    case 'k': play_a_card(ui, value); break;
    case 'q': ui.choose(LABELS[value % (sizeof LABELS / sizeof LABELS[0])]); break;
    case 't': ui.fire_timer(); break;
    case 'e': ui.end_sound(); break;
    case 'n': ui.new_deal(); break;
    case 'h': ui.hint(); break;
    case 's': ui.solution(); break;
    case 'l': ui.claim(); break;
    case 'p': ui.press_back(); break;
    case 'r': ui.press_repeat(); break;
    default: break;
  }
  ui.pump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_reset_engine();
  set_window_sink(&g_counter);
  g_counter.items = 0;
  const std::vector<std::string> parts = fuzz_split(fuzz_bytes(data, size), 3);
  fuzz_write("TRAIN/L-SUM.LKE", parts[0]);
  fuzz_write("DATA/.keep", "");
  set_player_name(SOUTH, "Fuzz", 'U');
  // Without a progress file the run starts at the lesson's first step.
  const bool no_progress = parts[1].find_first_not_of(" \t\r\n") == std::string::npos;
  char path[256];
  std::string progress;
  if (get_user_data_path(path)) {
    progress = path;
    for (char& c : progress)
      if (c == '\\') c = '/';
    if (progress.rfind("./", 0) == 0) progress.erase(0, 2);
    if (!no_progress) fuzz_write(progress, parts[1]);
  }
  try {
    lesson_driver ui;
    read_lection();
    check_lesson(get_first_section(true));
    if (has_second_division()) check_lesson(get_first_section(false));
    if (load_user_data() == 0 && no_progress) {
      lesson_node* first = get_first_section(false);
      for (lesson_node* n = first; n; n = next_lesson_node(n)) {
        if (!n->first_step) continue;
        set_current_step(n->first_step, false, false);
        break;
      }
    }
    g_counter.items = 0;
    ui.cont();
    const std::string& acts = parts[2];
    for (size_t i = 0, done = 0; i < acts.size() && done < ACTS_MAX; ++done) {
      const char what = acts[i++];
      const uint8_t value = i < acts.size() ? static_cast<uint8_t>(acts[i]) : 0;
      if (what == 'b' || what == 'k' || what == 'q') ++i;
      g_counter.items = 0;
      act(ui, what, value);
    }
  } catch (const fuzz_fatal_exit&) {
  }
  if (!progress.empty()) {
    fuzz_remove(progress);
    fuzz_remove(progress.substr(0, progress.size() - 4) + ".BAD");
  }
  set_window_sink(nullptr);
  return 0;
}
