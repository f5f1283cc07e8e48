// The step runner's item loop, the sound, text and bids items, the lesson
// timer's action and the step queries.
#include "lessons/lesson_step_run.h"

#include <cstdio>
#include <string>

#include "core/auction.h"
#include "core/bridge.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/dealing.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/helpers.h"
#include "core/keywords.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/playcond.h"
#include "core/timing.h"
#include "core/tricks.h"
#include "core/types.h"
#include "lessons/lesson_blocks.h"
#include "lessons/lesson_conditions.h"
#include "lessons/lesson_items.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_set_run.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_sink.h"
#include "lessons/lesson_sound.h"
#include "lessons/lesson_walk.h"
#include "core/dealflow.h"
#include "playengine/prog_play.h"

namespace {

// What the step's items leave behind for the step queries further down. The pointers lead into the
// items' payloads and nothing here frees them. reset_step_values puts these defaults back.
struct step_values {
  const def_entry* def = nullptr;
  // 255 is what get_train_lead_card answers until a lead item has stored its card.
  int lead = 255;
  const char* category = nullptr;
  const lesson_text* playtext = nullptr;
  const result_item* result = nullptr;
  const playhint_item* playhint = nullptr;
  const lesson_item* first_result = nullptr;
  // Seats that got cards from the last cards item. The trick item tests it for 1 to choose between
  // playing on and stopping.
  int hand_count = 0;
};

// State that must outlive a single call: a run stops at an item and a later call takes it up
// again, so nothing needed then may sit in locals of run_lesson_items.
struct run_state {
  run_modes modes;
  int timer_action = 0;
  step_values values;
  print_text_lists prints{};
  // reset_step_values leaves this alone, so that take_shown_deal_step can still hand over the step
  // before after a step change.
  const lesson_step* shown_deal_step = nullptr;
  std::string text;  // the last text shown, expanded
};

run_state g_run;

// Stands in a default lesson_sink when none is registered, so callers in this file can use the
// result without a null test. Code that has to know whether a real window exists asks
// get_lesson_sink itself.
lesson_sink* sink() {
  static lesson_sink none;
  lesson_sink* s = get_lesson_sink();
  return s ? s : &none;
}

// The kinds that make up the play part of a step. Null answers false, so a caller that treats the
// end of the items like play must test for null as well.
bool is_play_kind(const lesson_item* i) {
  if (!i) return false;
  switch (i->kind) {
    case IK_PLAYTEXT: case IK_LEAD: case IK_CATEGORY: case IK_GOAL: case IK_PLAYHINT:
    case IK_RESULT: case IK_PREP_PLAY: case IK_PROG_PLAY:
      return true;
    default:
      return false;
  }
}

// The payload is read as a set_record only after the kind has matched, so a null item or another
// kind is a plain false.
bool is_set_command(const lesson_item* i, int command) {
  return i && i->kind == IK_SET && static_cast<const set_record*>(i->payload)->command == command;
}

// The end-if that closes the if item; null when the chain has none.
lesson_item* matching_end_if(lesson_item* if_item) {
  // Counts the ifs opened inside this one. For "if A, if B, end-if, end-if" started at A, B raises
  // depth to 1, the first end-if finds 1 and lowers it to 0, and the second finds 0 and is
  // returned.
  int depth = 0;
  for (lesson_item* i = if_item->next; i; i = i->next) {
    if (i->kind == IK_IF) ++depth;
    else if (i->kind == IK_END_IF && depth-- == 0) return i;
  }
  return nullptr;
}

// The item that runs after this one: false ifs skipped whole, end-ifs passed.
lesson_item* look_ahead(lesson_item* item) {
  // A preview that leaves the walk's position alone. The conditions are judged before the current
  // item has run, and the walk judges them again when it gets there. The search stays in this item
  // chain, so null means the chain is finished, even if the run could go on to another step.
  lesson_item* i = item->next;
  while (i) {
    if (i->kind == IK_IF && !eval_if(static_cast<const lesson_cond*>(i->payload))) {
      lesson_item* end = matching_end_if(i);
      // An if without its end-if swallows the rest of the chain, matching what run_lesson_items
      // does with it.
      i = end ? end->next : nullptr;
    } else if (i->kind == IK_END_IF) {
      i = i->next;
    } else {
      break;
    }
  }
  return i;
}

}  // namespace

// Keeps the order in which items were first reached, which set_backbutton uses to find what came
// before a show. Nested item lists are left out, as are ifs and end-ifs, so neighbours in the list
// are items that really ran.
void record_visited_item(const lesson_item* item) {
  if (get_act_recurs_level() != 0 || item->kind == IK_IF || item->kind == IK_END_IF) return;
  act_play& at = get_act_play();
  for (int n = 0; n < at.visited_count; ++n)
    if (at.visited[n] == item) return;
  // Once the array is full, further items are dropped and the early entries stay.
  if (at.visited_count < VISITED_ITEMS_MAX) at.visited[at.visited_count++] = item;
}

namespace {

// Where a run began and how far its walk has gone: a run ends when the walk
// comes round to its first step, to the first step it entered (the walk
// passes over a step without items, so a run begun there never meets it
// again), or after as many steps as the lesson has.
struct run_round {
  const lesson_step* start;
  const lesson_step* first_entered = nullptr;
  // -1 means not counted yet; the lesson is walked for its step count only if the run leaves its
  // first step.
  int steps_left = -1;  // counted at the first step change
};

// Adds up the steps of every section. The total is the ceiling on step changes in a single run, so
// a walk that never meets its starting point still ends.
int lesson_step_count() {
  int count = 0;
  for (const lesson_node* n = get_first_section(false); n; n = next_lesson_node(n))
    for (const lesson_step* s = n->first_step; s; s = s->next) ++count;
  return count;
}

// The next item of the run; null when the step's items (or a nested list)
// are exhausted.
lesson_item* next_item(bool& first_turn, run_round& round) {
  act_play& at = get_act_play();
  // at.start asks for the current item itself instead of its successor. It is honoured on the
  // first turn of a run only and is used up here; otherwise the same item would be run again.
  if (first_turn && at.start) {
    first_turn = false;
    at.start = 0;
    return at.item;
  }
  first_turn = false;
  monitor_print(CH_BID_PLAY, "--> get_next_lesson_item\n");
  if (at.item && at.item->next) {
    at.item = at.item->next;
  } else {
    // A nested item list ends here: it has no next step.
    if (!at.step || at.step->owner_kind != IK_SECTION) {
      monitor_print(CH_BID_PLAY, " i:NULL\n");
      return nullptr;
    }
    at.item = nullptr;
    // Repeats because a step may have no items. When the round ends here at.item remains null.
    while (!at.item) {
      if (round.steps_left < 0) round.steps_left = lesson_step_count();
      // The count is tested before the walk moves. With 3 steps, steps_left goes 3, 2, 1 for three
      // moves and the fourth try finds 0 and ends the run.
      if (round.steps_left-- == 0 || !advance_to_next_step(false) || at.step == round.start ||
          at.step == round.first_entered) {
        monitor_print(CH_BID_PLAY, " i:NULL\n");
        return nullptr;
      }
      // Set after the test above; set before it, the first step entered would match itself and end
      // the run at once.
      if (!round.first_entered) round.first_entered = at.step;
      at.item = at.step->items;
    }
    // The run went on to another step by itself: the Lesson menu's labels
    // follow it, as they do when the user picks a step.
    lesson_sink* sink = get_lesson_sink();
    if (sink && sink->has_main_window()) update_lesson_menu();
  }
  monitor_print(CH_BID_PLAY, "<-- get_next_lesson_item (1)\n");
  return at.item;
}

// The text with its building blocks replaced, whole however long it grows.
std::string expand_text(const char* source) {
  // Starts at 4096 bytes and doubles while the expansion reports that it did not fit. The last
  // size tried is 1 MiB (1 << 20), after which the loop ends whatever the answer. A null source is
  // expanded as an empty text.
  std::string out(4096, '\0');
  while (!expand_building_blocks(out.data(), out.size(), source ? source : "") && out.size() < (1u << 20))
    out.assign(out.size() * 2, '\0');
  // The buffer is padded with zero bytes, so the string is cut at the first one; size() is used
  // later as the length of the text.
  out.resize(std::char_traits<char>::length(out.c_str()));
  return out;
}

// Looks at the raw chain, not at look_ahead: an item followed by nothing but an end-if is not the
// last one, and the run goes on past it.
bool is_last_item(const lesson_item* item) { return item->next == nullptr; }

// Hands out the cards the item names and then lets the remaining ones be dealt. The fixed cards
// must go first, as the deal of the unknown cards fills up around them.
void run_cards_item(const dsp_deal* d) {
  step_values& v = g_run.values;
  v.hand_count = 0;
  for (int seat = NORTH; seat <= WEST; ++seat) {
    bool any = false;
    for (int suit = 0; suit < 4; ++suit)
      for (int rank = 0; rank < 13; ++rank)
        if (d->cards[seat][suit][rank]) {
          give_card(seat, make_card(rank, suit), true);
          any = true;
        }
    // A seat counts once however many cards it got: cards for North and South alone give 2.
    if (any) ++v.hand_count;
  }
  deal_unknown_cards();
  clear_deal_display();
  show_new_deal();
  const deal_item* deal = get_act_play().deal;
  // The cards item stops the run in every case. For an immediate deal the lesson timer starts it
  // again through train_timer_action, without the user pressing anything.
  if (deal && (deal->mode & MODE_IMMEDIATE)) {
    copy_wavs_for_step(get_act_play().step);
    g_run.timer_action = TIMER_NEXT_ITEMS;
    sink()->set_lesson_timer(100);
  }
}

// With MODE_NEW the table is cleared and the title shown again; without it the item merely becomes
// the current deal. Either way the previous deal's step is handed over first.
void run_deal_item(const deal_item* d) {
  act_play& at = get_act_play();
  if (d->mode & MODE_NEW) {
    const lesson_step* outer = get_current_step();
    if ((d->mode & MODE_IMMEDIATE) && outer && outer->kind >= STEP_QUIZ) sink()->set_keep_next(true);
    reset_deal(true, false, false);
    // Only the definition goes with the old deal; the other step values stay until
    // reset_step_values.
    g_run.values.def = nullptr;
    show_step_title();
    sink()->show_remark("", "deal-item");
  }
  take_shown_deal_step();
  // run_cards_item reads the mode from here, so the deal item has to run before the cards it
  // belongs to.
  at.deal = d;
}

// Replays a stored card sequence from an empty table: tricks are taken back and reset before the
// first card, and the opening lead is given to the seat after the declarer, so the declarer must
// be known by now.
void run_loadplay(const loadplay_item* l) {
  while (undo_trick()) {
  }
  reset_tricks();
  set_gstat(5);
  set_trick_leader(next_seat(get_declarer()));
  // Bounded by the item's count and by the array size, whichever is smaller. Play is advanced
  // before each card so that it goes to the seat whose turn it is.
  for (int n = 0; n < l->count && n < LOADPLAY_CARDS; ++n) {
    advance_play(false);
    play_card(l->cards[n], false);
  }
  if (l->change > 0) claim_remaining_tricks(l->change);
  set_gstat(8);
}

// Runs the text; true when it was shown.
bool run_text_item(const lesson_text* t, bool sound_started) {
  run_modes& m = g_run.modes;
  monitor_print(CH_BID_PLAY, "--> run_text_item (w%d k%d ok%d) ", sound_started ? 0 : 1, t->purpose, m.frok);
  // The seen flags and the print list are updated before the early return: a text passed over
  // while the bidding is skipped still counts for the Back button and for printing.
  if (t->purpose == TP_BID_EXPLAIN) get_runner_flags().bid_seen = true;
  if (t->purpose == TP_PLAY_EXPLAIN) get_runner_flags().play_seen = true;
  record_print_text(t);
  bool shown = false;
  if (get_runner_flags().skip_bidding || m.brp) {
    monitor_print(CH_BID_PLAY, "<-- run_text_item 0\n");
    return false;
  }
  // The length is taken even if the text is not shown below. answer_length_raw keeps the full
  // size, while answer_length is narrowed once the text is shown.
  if (m.frok) {
    g_run.text = expand_text(t->text);
    m.answer_length = m.answer_length_raw = static_cast<int>(g_run.text.size());
    sink()->flag_bid_notification();
  }
  // Explain mode 1 drops the text when a sound already started in this run, and praise is dropped
  // after a failure in the quiz.
  const bool skipped = (get_effective_explain_mode() == 1 && sound_started) ||
                       (t->purpose == TP_PRAISE && get_quiz_state().failures > 0);
  if (!skipped) {
    g_run.text = expand_text(t->text);
    monitor_print(CH_BID_PLAY, "(%.12s) ", g_run.text.c_str());
    if (m.frok) {
      int breaks = 0;
      // Line breaks in the last two characters do not count, so a closing newline adds no reading
      // time: "a\nb\n" has one break.
      for (size_t n = 0; n < g_run.text.size(); ++n)
        if (g_run.text[n] == '\n' && g_run.text.size() - n > 2) ++breaks;
      sink()->show_remark(g_run.text.c_str(), "text-item1");
      // The pause grows with the number of lines and starts at two breaks. Three breaks wait 12 in
      // explain mode 2 and 15 otherwise.
      if (breaks > 1) wait_delay(get_effective_explain_mode() == 2 ? 3 * breaks + 3 : 4 * breaks + 3);
      // Kept within 5 to 50, so 3 becomes 5 and 400 becomes 50.
      m.answer_length = m.answer_length < 5 ? 5 : m.answer_length > 50 ? 50 : m.answer_length;
    } else {
      sink()->show_remark(g_run.text.c_str(), "text-item2");
    }
    shown = true;
  }
  monitor_print(CH_BID_PLAY, "<-- run_text_item %d\n", shown ? 1 : 0);
  return shown;
}

// What the run does after a text: true when it stops.
bool text_decision(const lesson_text* t, lesson_item* next, bool shown_or_sound) {
  run_modes& m = g_run.modes;
  runner_flags& f = get_runner_flags();
  // A show follows by itself: the timer is armed here, so the run resumes even though the text
  // stops it below.
  if (next && next->kind == IK_SHOWPLAY && !m.brp &&
      static_cast<const showplay_item*>(next->payload)->form != SHOWPLAY_CLEAR) {
    g_run.timer_action = TIMER_NEXT_ITEMS;
    sink()->set_lesson_timer(100);
  }
  bool stop;
  // These items follow the text without a pause, since they put a question or make their own stop.
  // A choice quiz that has just been answered is not among them, so its text gets a Continue.
  if (next && (next->kind == IK_BQUIZ || (next->kind == IK_GQUIZ && !m.choice_answered) ||
               is_set_command(next, 14) || next->kind == IK_CARDS)) {
    m.ncb = false;
    stop = false;
  } else if ((next && is_play_kind(next) && t->purpose != TP_PRAISE) || !next) {
    // Ahead of the play part, or at the end of the items, the run stops without offering Continue.
    // It stops only if there was something to see or hear.
    m.ncb = false;
    stop = shown_or_sound;
  } else {
    if (!f.skip_bidding && !m.brp) m.ncb = true;
    stop = shown_or_sound;
  }
  // Fast-forward overrules the choice above and halts at the end of the items only.
  if (m.brp) stop = next == nullptr;
  // Skipping goes on through the bidding part and ends at the first play item or at the end. A
  // text before a bids item runs on; a text before a lead item clears the flag and stops.
  if (f.skip_bidding) {
    if (next && !is_play_kind(next)) {
      stop = false;
    } else {
      f.skip_bidding = false;
      stop = true;
    }
  }
  return stop;
}

// The user's seat in a prepared auction: the first human seat of South,
// West and East, else South.
int user_seat() {
  for (int seat : {SOUTH, WEST, EAST})
    if (get_seat_kind(seat) == SK_HUMAN) return seat;
  return SOUTH;
}

// The pause before a prepared call; `entries` counts the calls of the item
// from the first one entered in this run.
int call_delay(const bids_item* b, int entries) {
  // -1 means that the item sets no pause of its own; other values, 0 included, are used as they
  // are.
  if (b->count != -1) return b->count;
  const bool solved_p = get_solved_mode() == 1;
  // After an answered quiz the pause per call shrinks as the number of calls grows: 10 for one, 8
  // for two, 6 for three and 4 from four on.
  if (!solved_p && g_run.modes.answer_delay > 0) return entries <= 1 ? 10 : entries == 2 ? 8 : entries == 3 ? 6 : 4;
  const int delay = get_bid_delay();
  if (delay < 1) return solved_p ? 5 : 10;
  return delay;
}

// Enters one prepared call for the seat to call; a refused call is reported
// and answers false.
bool enter_prepared_call(const bid_entry* e) {
  const int seat = get_bidder();
  // The call packs its level above the low four bits and its kind into them: 0x23 is level 2, kind
  // 3.
  const int level = e->call >> 4, kind = e->call & 15;
  if (!check_call_legal(seat, level, kind, false)) {
    char id[STEP_ID_MAX];
    monitor_print(CH_SYSERR, "lesson: prepared call %s refused in step %s\n", call_text(e->call, 'p'),
                  format_step_id(get_act_play().step, id, sizeof id));
    return false;
  }
  char text[16];
  {
    // Lives in a block of its own, so it is gone before the message is sent; the call's text is
    // copied out while it still exists.
    english_phase english;
    std::snprintf(text, sizeof text, "%s", call_text(e->call, 'p'));
  }
  send_player_msg(seat, PM_PREPARED_CALL, text);
  return true;
}

// Marks the call just entered by the seat with the entry's annotation. The
// partner's alert waits for the user's call while alerts are delayed; an
// unmarked call of an opponent after two unmarked calls clears the pending
// explanation.
void mark_prepared_call(const bid_entry* e, int seat, int user, int partner) {
  run_modes& m = g_run.modes;
  const bool delay_alert = get_delay_alert();
  const int mark = e->annotation;
  bool marked = false;
  if (seat == partner) {
    // Overwritten at each of the partner's calls, also by a mark without an alert, so the user's
    // next call can reveal only the latest one. A stop is not delayed and is marked at once.
    if (delay_alert) m.pending_alert = mark;
    marked = (mark & ANN_STOP) || ((mark & ANN_ALERT) && !delay_alert);
  } else {
    marked = mark & (ANN_ALERT | ANN_STOP);
  }
  if (marked) set_last_call_mark(mark);
  if (delay_alert && seat == user && (m.pending_alert & ANN_ALERT)) set_call_mark_of_seat(partner, m.pending_alert);
  if (!marked && seat != user && seat != partner) {
    // The index of the call just entered; the two before it are examined. Demanding at least 2
    // keeps both indices from going negative: with last at 2 they are 1 and 0.
    const int last = get_last_call_index();
    const auto plain = [](int i) { return !call_has_alert(i) && !call_has_stop(i); };
    if (last >= 2 && plain(last - 1) && plain(last - 2) && get_solved_mode() != 1) sink()->clear_expl_text();
  }
}

// The slot of the overview: the one that holds it, else the first free one;
// -1 when all are taken by others.
int take_overview_slot(const overview_item* o) {
  // Searches the whole array before taking a free slot, so an overview already listed is found
  // again and does not get a second slot.
  print_text_lists& p = g_run.prints;
  int free_slot = -1;
  for (int n = 0; n < PRINT_OVERVIEWS; ++n) {
    if (p.overviews[n].item == o) {
      monitor_print(CH_BID_PLAY, "<-- run_overview (pos %d fl F, ek %d ei %d)\n", n, p.last_purpose, p.last_index);
      return n;
    }
    if (!p.overviews[n].item && free_slot < 0) free_slot = n;
  }
  if (free_slot < 0) {
    monitor_print(CH_BID_PLAY, "<-- run_overview (pos %d fl O, ek %d ei %d)\n", free_slot, p.last_purpose,
                  p.last_index);
    return -1;
  }
  // Stores the purpose and index of the last recorded text along with the overview, which fixes
  // its place among the printed texts.
  p.overviews[free_slot] = {o, static_cast<int16_t>(p.last_purpose), static_cast<int16_t>(p.last_index)};
  monitor_print(CH_BID_PLAY, "<-- run_overview (pos %d fl N, ek %d ei %d)\n", free_slot, p.last_purpose,
                p.last_index);
  return free_slot;
}

const lesson_text* text_of(const lesson_item* i) {
  return i && i->kind == IK_TEXT ? static_cast<const lesson_text*>(i->payload) : nullptr;
}

}  // namespace

run_modes& get_run_modes() { return g_run.modes; }
void set_train_timer_action(int action) { g_run.timer_action = action; }
int get_train_timer_action() { return g_run.timer_action; }
// Points into the run's own string, so the pointer goes stale as soon as another text is expanded.
// In frok mode that text may have been expanded without being shown.
const char* get_last_text_shown() { return g_run.text.c_str(); }

// Answers true only if this call started a sound. A null sound, explain mode 2, skipped bidding
// and fast-forward all answer false before anything is touched.
bool run_wav_item(const lesson_sound* s) {
  run_modes& m = g_run.modes;
  act_play& at = get_act_play();
  monitor_print(CH_BID_PLAY, "--> run_wav_item (n%d - sb%d bp%d)\n", get_effective_explain_mode(),
                get_runner_flags().skip_bidding, m.brp);
  if (!s || get_effective_explain_mode() == 2 || get_runner_flags().skip_bidding || m.brp) return false;
  const lesson_step* outer = get_current_step();
  copy_wavs_for_step(outer);
  if (s->purpose == TP_PRAISE && get_quiz_state().failures > 0) return false;
  bool started = false;
  // The same sound does not start twice in a row. If it fails to start, last_sound is cleared
  // below, so a later pass may try it again.
  if (s != at.last_sound) {
    char path[PATH_BUFFER];
    get_wav_file_path(path, s, outer, false);
    // Read before set_wav_kind replaces the kind; 0 records that no sound was playing.
    m.replaced_wav_kind = m.sound_playing ? get_wav_kind() : 0;
    set_wav_kind(m.frok ? 4 : 2);
    started = path[0] && play_sound(path, false, true);
    m.sound_playing = started;
    at.last_sound = started ? s : nullptr;
  }
  monitor_print(CH_BID_PLAY, "<-- run_wav_item k %d r %d\n", get_wav_kind(), started ? 1 : 0);
  return started;
}

// Enters the prepared calls one by one and answers true when it breaks off at a call with a sound.
// at.pending_bid then marks that entry, and the next call of this method goes on behind it. The
// pending entry must belong to the item passed in, because the rest is found through its chain.
bool run_bids_item(const bids_item* b) {
  monitor_print(CH_BID_PLAY, "--> run_bids_item\n");
  act_play& at = get_act_play();
  run_modes& m = g_run.modes;
  if (b->mode & MODE_HIDE) copy_wavs_for_step(at.step);
  const int user = user_seat(), partner = partner_of(user);
  const bool resumed = at.pending_bid != nullptr;
  const bid_entry* e = b->first;
  if (resumed) {
    e = at.pending_bid->next;
  } else if ((b->mode & (MODE_NEW | MODE_HIDE)) && get_gstat() > 3) {
    start_new_deal();
    sink()->send_command(CM_STARTBIDDING, false);
  }
  if (b->mode & MODE_NEW) {
    if (get_gstat() < 3) set_gstat(3);
    // Not repeated on resuming, as the auction is already on display.
    if (!resumed) sink()->show_auction(-1);
  }
  if (b->mode & MODE_HIDE) sink()->set_auction_hidden(true);
  int entries = 0;
  // Counts what is still to come, so after a break the pauses are based on the remaining entries.
  // Entries without a call are included.
  for (const bid_entry* n = e; n; n = n->next) ++entries;
  int entered = 0;
  for (; e; e = e->next) {
    // Taken before the call is entered, since the turn then passes on. An entry without a call
    // attaches its text or sound to the last caller instead.
    int seat = get_bidder();
    if (e->call != NO_CALL) {
      if (!(b->mode & MODE_HIDE) && b->count != 0) {
        const int delay = call_delay(b, entries);
        if (delay > 0) wait_delay(delay);
      }
      // A call with its own text or sound does not stop at its mark.
      const uint32_t preferences = get_preference_flags();
      if (e->attached_kind) set_preference_flags(preferences & ~PREF_SHOW_STOP);
      if (enter_prepared_call(e)) {
        ++entered;
        mark_prepared_call(e, seat, user, partner);
      }
      if (e->attached_kind) set_preference_flags(preferences);
    } else {
      seat = get_last_caller();
    }
    if (e->attached_kind == IK_WAV) run_wav_item(static_cast<const lesson_sound*>(e->attached));
    // An attached text wins. Otherwise a call marked as stop gets its standard notification, also
    // when a sound is attached to it.
    const char* text = e->attached_kind == IK_TEXT ? static_cast<const lesson_text*>(e->attached)->text
                       : (e->annotation & ANN_STOP) ? get_bid_notification(e->call)
                                                    : nullptr;
    if (text) {
      char line[64];
      // The small buffer holds just the seat and the call. The text is appended as a string, so
      // its length is not limited by it.
      std::snprintf(line, sizeof line, "%c: %s: ", seat_letter(seat), call_text(e->call, 'f'));
      sink()->add_expl_text((std::string(line) + text + "\n").c_str());
    }
    if (e->attached_kind == IK_WAV) {
      at.pending_bid = e;
      monitor_print(CH_BID_PLAY, "<-- run_bids_item 1\n");
      return true;
    }
  }
  if (is_auction_over()) {
    if (m.answer_delay > 0) {
      // Half the answer delay less 10 per call entered, but at least 10. A delay of 100 with two
      // calls waits 30 and shows the wait cursor; 40 with three calls gives -10, so 10, without
      // the cursor.
      int wait = m.answer_delay / 2 - 10 * entered;
      if (wait < 10) wait = 10;
      if (wait >= 21) sink()->set_wait_cursor(true);
      wait_delay(wait);
      if (wait >= 21) sink()->set_wait_cursor(false);
    }
    m.answer_delay = 0;
    if (b->mode & MODE_HIDE) sink()->show_remark("", "bids-item");
    sink()->send_command(CM_NEXTBID, false);
  }
  // Cleared so that the next bids item begins at its own first entry.
  at.pending_bid = nullptr;
  m.answer_delay = 0;
  monitor_print(CH_BID_PLAY, "<-- run_bids_item 0\n");
  return false;
}

void record_print_text(const lesson_text* t) {
  if (!t || t->purpose < TP_START || t->purpose > TP_PLAY_EXPLAIN) return;
  print_list& list = g_run.prints.lists[t->purpose - TP_START];
  // If the list is full the text is not stored, and the last slot counts as the current position.
  int index = PRINT_TEXTS - 1;
  for (int n = 0; n < PRINT_TEXTS; ++n) {
    // Compares pointers, not wording: the same lesson text reached again keeps its slot, while an
    // equal text elsewhere gets another.
    if (list.texts[n] == t->text) {
      index = n;
      break;
    }
    if (!list.texts[n]) {
      list.texts[n] = t->text;
      list.flags[n] = t->print_flags;
      index = n;
      break;
    }
  }
  // The position just recorded is where attach_showplay_text and take_overview_slot put what comes
  // next.
  g_run.prints.last_purpose = t->purpose;
  g_run.prints.last_index = index;
}

const print_text_lists& get_print_texts() { return g_run.prints; }

// The lists fill from the front, so a list with an empty first slot is empty altogether.
bool have_print_texts() {
  for (const print_list& l : g_run.prints.lists)
    if (l.texts[0]) return true;
  return false;
}

// Ties a show's text to the last recorded text, for a trick or for a position. Only the start and
// play explanation lists take part; after a bid explanation it answers false and stores nothing.
bool attach_showplay_text(bool trick, const char* text) {
  print_text_lists& p = g_run.prints;
  if (p.last_purpose != TP_START && p.last_purpose != TP_PLAY_EXPLAIN) return false;
  print_list& list = p.lists[p.last_purpose - TP_START];
  (trick ? list.tricks : list.positions)[p.last_index] = text;
  return true;
}

void show_step_title() {
  // Taken from the outer position, so the title stays that of the lesson step while a nested item
  // list runs.
  const act_play& at = get_outer_act_play();
  if (!at.section) {
    monitor_print(CH_DEBUG, "-- act_section == NULL!\n");
    return;
  }
  if (!at.step) {
    monitor_print(CH_DEBUG, "-- act_step == NULL!\n");
    return;
  }
  const lesson_step* step = at.step;
  const bool french = get_ui_language() == 2;
  const std::string box = at.section->box_text ? at.section->box_text : "";
  char number[64] = "";
  char step_number[24];
  if (step->sub_number)
    std::snprintf(step_number, sizeof step_number, "%2d.%d", step->number, step->sub_number);
  else
    std::snprintf(step_number, sizeof step_number, "%2d", step->number);
  std::string title;
  if (!get_dealid_wo_chapter()) {
    format_section_number(at.section, false, number, sizeof number);
    title = std::string(number) + "#";
  }
  // For step 4, sub-number 2, and box text "A" this adds " 4.2/A", or "A- 4.2" in French, behind
  // the section number and "#" if those are wanted.
  title += french ? box + "-" + step_number : step_number + ("/" + box);
  set_deal_title(title.c_str(), 0);
  std::string subtitle;
  if (!french && step->kind != 0) {
    // The number is formatted again without padding, after the title has been built from the
    // padded one. Without a sub-number the extra argument is ignored by the format.
    std::snprintf(step_number, sizeof step_number, step->sub_number ? "%d.%d" : "%d", step->number,
                  step->sub_number);
    subtitle = std::string(step_kind_name(step->kind)) + " " + step_number;
  }
  // The step's own title replaces the kind and number under one of these conditions. Otherwise a
  // plain numbered step of kind 2 or above keeps them, and in French its subtitle is empty.
  if (step->title && step->title[0] &&
      (step->sub_number || step->title_flag || get_use_second_division() || step->kind < 2))
    subtitle = step->title;
  set_deal_subtitle(subtitle.c_str());
  sink()->set_dealer_box_levels(0, 0);
  sink()->set_dealer_box_text("");
  redraw_play_info();
}

void take_shown_deal_step() {
  // The step of the lesson, also when a quiz case's items deal.
  const lesson_step* step = get_current_step();
  // Acts once per change of step: several deals in one step leave the previous step as it was. The
  // first deal of all hands over null.
  if (step != g_run.shown_deal_step) {
    set_previous_deal_step(const_cast<lesson_step*>(g_run.shown_deal_step));
    g_run.shown_deal_step = step;
  }
}

bool choice_quiz_active() { return get_quiz_state().active_gquiz != nullptr; }

// Decides whether there is something to go back to. Inside a play quiz it looks for an earlier
// choice quiz; otherwise it uses the texts recorded so far, from the play list once a play
// explanation was seen and from the bid or start list before that.
void set_backbutton() {
  const runner_flags& f = get_runner_flags();
  const quiz_state& q = get_quiz_state();
  const act_play& at = get_act_play();
  const lesson_item* current = at.item;
  monitor_print(CH_BID_PLAY, "--> set_backbutton, have play %d bid %d\n", f.play_seen, f.bid_seen);
  bool on = false;
  if (q.active_pquiz && q.active_gquiz) {
    // Back leads to the choice quiz before the active one.
    monitor_print(CH_BID_PLAY, "- gquiz in pquiz\n");
    bool earlier = false;
    for (const lesson_item* i = at.step ? at.step->items : nullptr; i; i = i->next) {
      if (i->kind != IK_GQUIZ) continue;
      // An active quiz that is not among the step's items leaves the button off.
      if (i->payload == q.active_gquiz) {
        on = earlier;
        break;
      }
      earlier = true;
    }
    monitor_print(CH_BID_PLAY, "- step\n");
  } else if (!f.play_seen) {
    const print_list& list = g_run.prints.lists[(f.bid_seen ? TP_BID_EXPLAIN : TP_START) - TP_START];
    const lesson_text* t = text_of(current);
    // Needs a second recorded text and must not be standing on the first. With A and B recorded, B
    // turns Back on and A turns it off; with A alone it is off.
    on = list.texts[1] && !(t && t->text == list.texts[0]);
  } else {
    const print_list& list = g_run.prints.lists[TP_PLAY_EXPLAIN - TP_START];
    if (list.texts[1]) {
      if (!current) {
        on = true;
      } else if (const lesson_text* t = text_of(current)) {
        on = t->text != list.texts[0];
      } else if (current->kind == IK_SHOWPLAY) {
        // Not the show that directly follows the first play explanation.
        on = true;
        // Starts at 1 because each candidate needs a predecessor. The first match decides, as an
        // item is recorded only once.
        for (int n = 1; n < at.visited_count; ++n) {
          if (at.visited[n] != current) continue;
          const lesson_text* before = text_of(at.visited[n - 1]);
          if (before && before->text == list.texts[0]) on = false;
          break;
        }
      } else {
        on = true;
      }
    }
    if (current && current->kind == IK_SHOWPLAY) {
      const showplay_item* sp = static_cast<const showplay_item*>(current->payload);
      // Can only switch the button on, and so overrules the result above. Form 0 with move 0 gives
      // 0 and changes nothing, form 0 with move 1 turns it on, and forms above 13 do not count.
      if (sp->form <= 13 && 4 * sp->form + sp->move != 0) on = true;
    }
  }
  sink()->control_remark(BTN_BACK, on);
  monitor_print(CH_BID_PLAY, "<-- set_backbutton (m%d)\n", on ? 1 : 0);
}

// Runs items until one of them stops the run, which answers true, or until next_item has no more,
// which answers false. After the loop the remark window's buttons are set from ncb, from the last
// item and from the one expected next.
bool run_lesson_items() {
  act_play& at = get_act_play();
  run_modes& m = g_run.modes;
  runner_flags& f = get_runner_flags();
  monitor_print(CH_BID_PLAY, "--> run_next_lesson_step (curr %d - gstat %d)\n", at.start, get_gstat());
  // A call that arrives while the loop is working must not start a second walk over the same
  // position. It leaves everything alone and answers true.
  if (m.running) {
    monitor_print(CH_BID_PLAY, "<-- is_called\n");
    return true;
  }
  if (at.start && get_deal_title()[0] == 0) {
    show_step_title();
    redraw_play_info();
  }
  m.running = true;
  if (!f.play_seen) set_user_data_dirty(true);
  m.ncb = false;
  // Noted now because items in the loop may clear the flag. A run that began by skipping leaves
  // the buttons alone at the end.
  const bool skip_on_entry = f.skip_bidding;
  bool first_turn = true, sound_started = false, result = false;
  run_round round{at.step};
  lesson_item* next = nullptr;
  const lesson_item* last_run = nullptr;
  for (;;) {
    lesson_item* item = next_item(first_turn, round);
    if (!item) {
      sink()->control_remark(BTN_BACK, false);
      next = nullptr;
      break;
    }
    record_visited_item(item);
    if (item->kind != IK_SHOWPLAY) sink()->control_remark(BTN_BACK, false);
    if (item->kind == IK_IF) {
      if (!eval_if(static_cast<const lesson_cond*>(item->payload))) {
        lesson_item* end = matching_end_if(item);
        if (!end) {
          // An unclosed if ends the step's items.
          while (at.item->next) at.item = at.item->next;
        } else {
          // next_item continues behind the end-if. A true if needs no move: the walk simply enters
          // its body.
          at.item = end;
        }
      }
      // Goes round before last_kind and last_run are set, so ifs and end-ifs are invisible to the
      // quiz and show checks that read them.
      continue;
    }
    if (item->kind == IK_END_IF) continue;
    next = look_ahead(item);
    // True on the last item before play begins or the items end, outside nested lists. In "text,
    // bid quiz, lead" the text sees the quiz ahead and is false; the quiz sees the lead and is
    // true.
    const bool quiz_part_ends = get_act_recurs_level() == 0 && !is_play_kind(item) && item->kind != IK_PQUIZ &&
                                (!next || is_play_kind(next));
    // A bid or choice quiz is counted once it is answered, not as it opens.
    const bool asks = item->kind == IK_BQUIZ || item->kind == IK_GQUIZ;
    if (quiz_part_ends && !asks) count_step_visit(false);
    bool stop = false;
    last_run = item;
    const int previous_kind = m.last_kind;
    m.last_kind = item->kind;
    void* p = item->payload;
    switch (item->kind) {
      case IK_EMPTY:
        break;
      case IK_SET: {
        const set_record* s = static_cast<const set_record*>(p);
        stop = run_set_item(s, false);
        // Continue is offered after a stopping set command except for these four, which leave ncb
        // as it was.
        if (stop && s->command != 11 && s->command != 14 && s->command != 16 && s->command != 33) m.ncb = true;
        break;
      }
      case IK_WAV:
        if (run_wav_item(static_cast<const lesson_sound*>(p))) {
          sound_started = true;
          if (!next) {
            stop = true;
          } else {
            // A text after the sound is shown along with it, and cards follow directly, so neither
            // waits for the sound. Other items are held back until the user continues.
            stop = next->kind != IK_TEXT && next->kind != IK_CARDS;
            if (next->kind != IK_CARDS) m.ncb = true;
          }
        }
        break;
      case IK_TEXT: {
        const lesson_text* t = static_cast<const lesson_text*>(p);
        const bool shown = run_text_item(t, sound_started);
        stop = text_decision(t, next, shown || sound_started);
        break;
      }
      case IK_PRINTTEXT:
        record_print_text(static_cast<const lesson_text*>(p));
        break;
      case IK_PLAYTEXT:
        g_run.values.playtext = static_cast<const lesson_text*>(p);
        // A value for the play is just stored. It stops the run only as the last item, because the
        // walk would otherwise go on into the next step. The other play items below follow the
        // same rule.
        stop = is_last_item(item);
        break;
      case IK_DEAL:
        run_deal_item(static_cast<const deal_item*>(p));
        break;
      case IK_DEALER:
        set_dealer(*static_cast<const int32_t*>(p));
        break;
      case IK_VULN:
        set_vulnerability(*static_cast<const int32_t*>(p));
        break;
      case IK_CARDS:
        run_cards_item(static_cast<const dsp_deal*>(p));
        stop = true;
        break;
      case IK_BIDS:
        if (run_bids_item(static_cast<const bids_item*>(p))) {
          stop = true;
          m.ncb = true;
        }
        break;
      case IK_AUCTION:
        stop = true;
        break;
      case IK_LEAD:
        g_run.values.lead = *static_cast<const int32_t*>(p);
        stop = is_last_item(item);
        break;
      case IK_CATEGORY:
        g_run.values.category = static_cast<const char*>(p);
        stop = is_last_item(item);
        break;
      case IK_GOAL:
        set_goal_human(*static_cast<const int32_t*>(p));
        stop = is_last_item(item);
        break;
      case IK_PLAYHINT:
        g_run.values.playhint = static_cast<const playhint_item*>(p);
        stop = is_last_item(item);
        break;
      case IK_RESULT:
        // Goes through store_step_value, which keeps the first result of the step.
        store_step_value(item);
        stop = is_last_item(item);
        break;
      case IK_TRICK:
        f.skip_bidding = false;
        // With a single hand dealt there is no full play to wait for: the play command goes out if
        // the game state is 4, and the run moves on.
        if (g_run.values.hand_count == 1) {
          if (get_gstat() == 4) sink()->send_command(CM_PLAYCARD, true);
        } else {
          stop = true;
        }
        break;
      case IK_PREP_PLAY:
        add_prepared_play(static_cast<prepared_play*>(p));
        stop = is_last_item(item);
        break;
      case IK_PROG_PLAY:
        add_prog_play(static_cast<prog_play*>(p));
        stop = is_last_item(item);
        break;
      case IK_DEF:
        g_run.values.def = static_cast<const def_entry*>(p);
        break;
      case IK_BQUIZ:
        // The second argument tells whether the quiz comes without a text right before it.
        // skip_bidding is read after the quiz has run, so a change made by the quiz already
        // counts.
        stop = run_bquiz_item(static_cast<bquiz_item*>(p), previous_kind != IK_TEXT) && !f.skip_bidding;
        break;
      case IK_PQUIZ:
        stop = run_pquiz_item(static_cast<pquiz_item*>(p));
        break;
      case IK_GQUIZ:
        // Cleared before the quiz runs, so skipping the bidding ends at a choice quiz.
        f.skip_bidding = false;
        stop = run_gquiz(static_cast<gquiz_item*>(p));
        break;
      case IK_OVERVIEW:
        // The overview window opens with the bidding table; the run stops
        // for the user to read it.
        if (next && !is_play_kind(next)) m.ncb = true;
        take_overview_slot(static_cast<const overview_item*>(p));
        if (!f.skip_bidding) {
          open_overview(static_cast<overview_item*>(p));
          stop = true;
        } else if (!next || is_play_kind(next)) {
          f.skip_bidding = false;
          stop = true;
        }
        break;
      case IK_SHOWPLAY: {
        showplay_item* sp = static_cast<showplay_item*>(p);
        if (m.brp && sp->form != SHOWPLAY_CLEAR) break;  // fast-forward passes the show
        run_showplay_item(sp);
        // These two forms do not wait for the user; the run goes straight on to the next item, if
        // there is one.
        if (sp->form == SHOWPLAY_LOADPLAY || sp->form == SHOWPLAY_CLEAR) {
          if (sp->form == SHOWPLAY_CLEAR) {
            count_step_visit(false);
            m.ncb = false;
          }
          // A quiz behind a show asks its own question, so the run continues into it without a
          // Continue.
          stop = next == nullptr;
        } else if (next && (next->kind == IK_PQUIZ || next->kind == IK_GQUIZ)) {
          m.ncb = false;
        } else {
          m.ncb = true;
          stop = true;
        }
        break;
      }
      case IK_LOADPLAY:
        run_loadplay(static_cast<const loadplay_item*>(p));
        stop = is_last_item(item);
        break;
      default:
        monitor_print(CH_SYSERR, "lesson: unexpected item %d\n", item->kind);
        break;
    }
    // A stop means that the question is still open, so the visit is counted later.
    if (quiz_part_ends && asks) {
      if (stop)
        defer_quiz_count(true);
      else
        count_step_visit(false);  // answered for the user while the bidding is skipped
    }
    if (stop) {
      result = true;
      break;
    }
  }
  const bool showplay_next = next && next->kind == IK_SHOWPLAY;
  // The next press would clear the show, so the button carries the ending label. A coming set
  // command 14 gets the same label below.
  if (showplay_next && static_cast<const showplay_item*>(next->payload)->form == SHOWPLAY_CLEAR) {
    m.ncb = true;
    sink()->name_remark(BTN_CONTINUE, TEXT_CONTINUE_END);
  } else if (m.ncb) {
    sink()->name_remark(BTN_CONTINUE, is_set_command(next, 14) ? TEXT_CONTINUE_END : TEXT_CONTINUE);
  }
  // With a sound playing or a show coming, the full button update is held back, unless frok is
  // set.
  const bool buttons_now = (!sound_started && !showplay_next) || m.frok;
  if (buttons_now && !skip_on_entry && !choice_quiz_active()) {
    set_backbutton();
    sink()->control_remark(BTN_CONTINUE, m.ncb);
  }
  // Placed between the two button updates on purpose: the one above has used the old value, while
  // the sound branch below and later readers of the modes see the new one.
  if (showplay_next && !showplay_running()) m.ncb = true;
  if (sound_started && !buttons_now) sink()->control_remark(BTN_CONTINUE, m.ncb);
  // Holds for a single run: text_decision must not take an old answer for a new one.
  m.choice_answered = false;
  // The loop leaves only through break, so this line is reached every time. If it were passed
  // over, later runs would return at the guard.
  m.running = false;
  // A clearing or load-play show at the end of the step leaves the window
  // empty for the next step.
  if (last_run && last_run->kind == IK_SHOWPLAY && !next) {
    const int form = static_cast<const showplay_item*>(last_run->payload)->form;
    if (form == SHOWPLAY_LOADPLAY || form == SHOWPLAY_CLEAR) {
      sink()->show_remark("", "next-step");
      sink()->check_remark_position();
    }
  }
  monitor_print(CH_BID_PLAY, "<-- run_next_lesson_step rc %d (ncb %d gstat %d frok %d rl %d)\n", result ? 1 : 0,
                m.ncb, get_gstat(), m.frok, get_act_recurs_level());
  return result;
}

void run_next_lesson_step() { run_lesson_items(); }

void train_timer_action() {
  const int action = g_run.timer_action;
  // Cleared before the action runs, since the run may arm the timer with a new action that must
  // not be wiped out afterwards.
  g_run.timer_action = 0;
  monitor_print(CH_BID_PLAY, "--> train_timer_action %d\n", action);
  if (action == TIMER_NEXT_ITEMS) run_lesson_items();
  else if (action == TIMER_SHOWPLAY_TRICK) run_showplay_trick(nullptr, true);
  monitor_print(CH_BID_PLAY, "<-- train_timer_action\n");
}

// ---- step queries -----------------------------------------------------------
const lesson_step* get_current_step() { return get_outer_act_play().step; }
int get_step_kind() {
  const lesson_step* s = get_current_step();
  return s ? s->kind : 0;
}
int get_cards_item_hand_count() { return g_run.values.hand_count; }
const def_entry* get_step_def() { return g_run.values.def; }
const lesson_text* get_playtext() { return g_run.values.playtext; }
int get_train_lead_card() { return g_run.values.lead; }
const char* get_step_category() { return g_run.values.category; }
const playhint_item* get_step_playhint() { return g_run.values.playhint; }
const result_item* get_step_result() { return g_run.values.result; }
const lesson_item* get_step_result_item() { return g_run.values.first_result; }

// Stores an item's value without running the item and answers false for kinds that hold no such
// value.
bool store_step_value(const lesson_item* i) {
  step_values& v = g_run.values;
  void* p = i->payload;
  switch (i->kind) {
    case IK_PLAYTEXT:
      v.playtext = static_cast<const lesson_text*>(p);
      return true;
    case IK_LEAD:
      v.lead = *static_cast<const int32_t*>(p);
      return true;
    case IK_CATEGORY:
      v.category = static_cast<const char*>(p);
      return true;
    case IK_PLAYHINT:
      v.playhint = static_cast<const playhint_item*>(p);
      return true;
    case IK_RESULT:
      // The first result wins, and its item is kept beside it so that the two always belong
      // together.
      if (!v.result) {
        v.result = static_cast<const result_item*>(p);
        v.first_result = i;
      }
      return true;
    case IK_PREP_PLAY:
      add_prepared_play(static_cast<prepared_play*>(p));
      return true;
    case IK_PROG_PLAY:
      add_prog_play(static_cast<prog_play*>(p));
      return true;
    case IK_DEF:
      v.def = static_cast<const def_entry*>(p);
      return true;
    default:
      return false;
  }
}

// Answers an explain mode, not a yes or no. A quiz step whose active item list has no sound gets
// 2, the mode in which run_wav_item stays silent; otherwise the effective mode is passed through.
int have_any_wav_item() {
  const lesson_step* outer = get_current_step();
  const int mode = get_effective_explain_mode();
  if (!outer || outer->kind < STEP_QUIZ) return mode;
  const lesson_step* step = get_act_play().step;
  for (const lesson_item* i = step ? step->items : nullptr; i; i = i->next)
    if (i->kind == IK_WAV) return mode;
  return 2;
}

// Looks from the current item onward, that item included. Ifs are not evaluated, so items inside a
// false if count too.
bool have_any_play_items() {
  for (const lesson_item* i = get_act_play().item; i; i = i->next)
    if (is_play_kind(i)) return true;
  return false;
}

bool have_any_play_explanations() {
  // Covers explanations already passed, which the forward search below cannot find.
  if (get_runner_flags().play_seen) return true;
  for (const lesson_item* i = get_act_play().item; i; i = i->next)
    if (const lesson_text* t = text_of(i); t && t->purpose == TP_PLAY_EXPLAIN) return true;
  return false;
}

// Whichever comes first from the current item on decides: a bid quiz gives true, a play item
// false. With neither the answer is false.
bool is_bquiz_first_play_item() {
  for (const lesson_item* i = get_act_play().item; i; i = i->next) {
    if (i->kind == IK_BQUIZ) return true;
    if (is_play_kind(i)) return false;
  }
  return false;
}

void reset_step_values() {
  g_run.values = step_values{};
  g_run.prints = print_text_lists{};
  g_run.timer_action = 0;
  run_modes& m = g_run.modes;
  // The running flag survives the reset. A reset from inside the loop would otherwise open the
  // guard in run_lesson_items and let a second walk begin.
  const bool running = m.running;
  m = run_modes{};
  m.running = running;
}

// Clears the whole state, including the running flag, the last text and the shown deal step, which
// reset_step_values keeps.
void reset_step_run_for_test() { g_run = run_state{}; }
