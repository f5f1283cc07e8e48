// The step runner's item loop, the sound, text and bids items, the lesson
// timer's action and the step queries.
#include "lessons/lesson_step_run.h"

#include <cstdio>
#include <string>

#include "core/auction.h"
#include "core/bridge.h"
#include "core/cards.h"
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
#include "core/dealflow.h"
#include "playengine/pending_playengine.h"

namespace {

struct step_values {
  const def_entry* def = nullptr;
  int lead = 255;
  const char* category = nullptr;
  const lesson_text* playtext = nullptr;
  const result_item* result = nullptr;
  const playhint_item* playhint = nullptr;
  int hand_count = 0;
};

struct print_lists {
  const lesson_text* texts[3][30];
  int last_purpose;
  int last_index;
};

struct run_state {
  run_modes modes;
  int timer_action = 0;
  step_values values;
  print_lists prints{};
  const lesson_step* shown_deal_step = nullptr;
  std::string text;  // the last text shown, expanded
};

run_state g_run;

lesson_sink* sink() {
  static lesson_sink none;
  lesson_sink* s = get_lesson_sink();
  return s ? s : &none;
}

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

bool is_set_command(const lesson_item* i, int command) {
  return i && i->kind == IK_SET && static_cast<const set_record*>(i->payload)->command == command;
}

// The end-if that closes the if item; null when the chain has none.
lesson_item* matching_end_if(lesson_item* if_item) {
  int depth = 0;
  for (lesson_item* i = if_item->next; i; i = i->next) {
    if (i->kind == IK_IF) ++depth;
    else if (i->kind == IK_END_IF && depth-- == 0) return i;
  }
  return nullptr;
}

// The item that runs after this one: false ifs skipped whole, end-ifs passed.
lesson_item* look_ahead(lesson_item* item) {
  lesson_item* i = item->next;
  while (i) {
    if (i->kind == IK_IF && !eval_if(static_cast<const lesson_cond*>(i->payload))) {
      lesson_item* end = matching_end_if(i);
      i = end ? end->next : nullptr;
    } else if (i->kind == IK_END_IF) {
      i = i->next;
    } else {
      break;
    }
  }
  return i;
}

void record_visit(const lesson_item* item) {
  if (get_act_recurs_level() != 0 || item->kind == IK_IF || item->kind == IK_END_IF) return;
  act_play& at = get_act_play();
  for (int n = 0; n < at.visited_count; ++n)
    if (at.visited[n] == item) return;
  if (at.visited_count < VISITED_ITEMS_MAX) at.visited[at.visited_count++] = item;
}

// The next item of the run; null when the step's items (or a nested list)
// are exhausted.
lesson_item* next_item(bool& first_turn, const lesson_step* run_start) {
  act_play& at = get_act_play();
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
    while (!at.item) {
      // A lesson whose steps all run through without a stop ends where
      // the walk comes round to the step this run began in.
      if (!advance_to_next_step(false) || at.step == run_start) {
        monitor_print(CH_BID_PLAY, " i:NULL\n");
        return nullptr;
      }
      at.item = at.step->items;
    }
  }
  monitor_print(CH_BID_PLAY, "<-- get_next_lesson_item (1)\n");
  return at.item;
}

// The text with its building blocks replaced, whole however long it grows.
std::string expand_text(const char* source) {
  std::string out(4096, '\0');
  while (!expand_building_blocks(out.data(), out.size(), source ? source : "") && out.size() < (1u << 20))
    out.assign(out.size() * 2, '\0');
  out.resize(std::char_traits<char>::length(out.c_str()));
  return out;
}

bool is_last_item(const lesson_item* item) { return item->next == nullptr; }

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
    if (any) ++v.hand_count;
  }
  deal_unknown_cards();
  clear_deal_display();
  show_new_deal();
  const deal_item* deal = get_act_play().deal;
  if (deal && (deal->mode & MODE_IMMEDIATE)) {
    copy_wavs_for_step(get_act_play().step);
    g_run.timer_action = TIMER_NEXT_ITEMS;
    sink()->set_lesson_timer(100);
  }
}

void run_deal_item(const deal_item* d) {
  act_play& at = get_act_play();
  if (d->mode & MODE_NEW) {
    const lesson_step* outer = get_current_step();
    if ((d->mode & MODE_IMMEDIATE) && outer && outer->kind >= STEP_QUIZ) sink()->set_keep_next(true);
    reset_deal(true, false, false);
    g_run.values.def = nullptr;
    show_step_title();
    sink()->show_remark("", "deal-item");
  }
  if (at.step != g_run.shown_deal_step) {
    set_previous_deal_step(const_cast<lesson_step*>(g_run.shown_deal_step));
    g_run.shown_deal_step = at.step;
  }
  at.deal = d;
}

void run_loadplay(const loadplay_item* l) {
  while (undo_trick()) {
  }
  reset_tricks();
  set_gstat(5);
  set_trick_leader(next_seat(get_declarer()));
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
  if (t->purpose == TP_BID_EXPLAIN) get_runner_flags().bid_seen = true;
  if (t->purpose == TP_PLAY_EXPLAIN) get_runner_flags().play_seen = true;
  record_print_text(t);
  bool shown = false;
  const bool skipped = get_runner_flags().skip_bidding || m.brp ||
                       (get_effective_explain_mode() == 1 && sound_started) ||
                       (t->purpose == TP_PRAISE && get_quiz_state().failures > 0);
  if (!skipped) {
    g_run.text = expand_text(t->text);
    monitor_print(CH_BID_PLAY, "(%.12s) ", g_run.text.c_str());
    if (m.frok) {
      int breaks = 0;
      for (size_t n = 0; n < g_run.text.size(); ++n)
        if (g_run.text[n] == '\n' && g_run.text.size() - n > 2) ++breaks;
      sink()->show_remark(g_run.text.c_str(), "text-item1");
      if (breaks > 1) wait_delay(get_effective_explain_mode() == 2 ? 3 * breaks + 3 : 4 * breaks + 3);
      const int length = static_cast<int>(g_run.text.size());
      m.answer_delay = length < 5 ? 5 : length > 50 ? 50 : length;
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
  if (next && next->kind == IK_SHOWPLAY && !m.brp &&
      static_cast<const showplay_item*>(next->payload)->form != SHOWPLAY_CLEAR) {
    g_run.timer_action = TIMER_NEXT_ITEMS;
    sink()->set_lesson_timer(100);
  }
  bool stop;
  if (next && (next->kind == IK_BQUIZ || (next->kind == IK_GQUIZ && !m.choice_answered) ||
               is_set_command(next, 14) || next->kind == IK_CARDS)) {
    m.ncb = false;
    stop = false;
  } else if ((next && is_play_kind(next) && t->purpose != TP_PRAISE) || !next) {
    m.ncb = false;
    stop = shown_or_sound;
  } else {
    if (!f.skip_bidding && !m.brp) m.ncb = true;
    stop = shown_or_sound;
  }
  if (m.brp) stop = next == nullptr;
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

int call_delay(const bids_item* b, int entered) {
  if (b->count != -1) return b->count;
  const bool solved_p = get_solved_mode() == 1;
  if (!solved_p && g_run.modes.answer_delay > 0) return entered <= 1 ? 10 : entered == 2 ? 8 : entered == 3 ? 6 : 4;
  const int delay = get_bid_delay();
  if (delay < 1) return solved_p ? 5 : 10;
  return delay;
}

// Enters one prepared call for the seat to call; a refused call is reported.
void enter_prepared_call(const bid_entry* e) {
  const int seat = get_bidder();
  const int level = e->call >> 4, kind = e->call & 15;
  if (!check_call_legal(seat, level, kind, false)) {
    char id[STEP_ID_MAX];
    monitor_print(CH_SYSERR, "lesson: prepared call %s refused in step %s\n", call_text(e->call, 'p'),
                  format_step_id(get_act_play().step, id, sizeof id));
    return;
  }
  char text[16];
  {
    english_phase english;
    std::snprintf(text, sizeof text, "%s", call_text(e->call, 'p'));
  }
  send_player_msg(seat, PM_PREPARED_CALL, text);
}

}  // namespace

run_modes& get_run_modes() { return g_run.modes; }
void set_train_timer_action(int action) { g_run.timer_action = action; }
int get_train_timer_action() { return g_run.timer_action; }
const char* get_last_text_shown() { return g_run.text.c_str(); }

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
  if (s != at.last_sound) {
    char path[PATH_BUFFER];
    get_wav_file_path(path, s, outer, false);
    set_wav_kind(m.frok ? 4 : 2);
    started = path[0] && play_sound(path, false, true);
    m.sound_playing = started;
    at.last_sound = started ? s : nullptr;
  }
  monitor_print(CH_BID_PLAY, "<-- run_wav_item k %d r %d\n", get_wav_kind(), started ? 1 : 0);
  return started;
}

bool run_bids_item(const bids_item* b) {
  monitor_print(CH_BID_PLAY, "--> run_bids_item\n");
  act_play& at = get_act_play();
  if (b->mode & MODE_HIDE) copy_wavs_for_step(at.step);
  const int user = user_seat(), partner = partner_of(user);
  const bid_entry* e = b->first;
  if (at.pending_bid) {
    e = at.pending_bid->next;
  } else if ((b->mode & (MODE_NEW | MODE_HIDE)) && get_gstat() > 3) {
    start_new_deal();
    sink()->send_command(CM_START_BIDDING, false);
  }
  if ((b->mode & MODE_NEW) && get_gstat() < 3) set_gstat(3);
  int entered = 0;
  for (; e; e = e->next) {
    if (e->call != NO_CALL) {
      const int seat = get_bidder();
      if (!(b->mode & MODE_HIDE) && b->count != 0) {
        const int delay = call_delay(b, entered + 1);
        if (delay > 0) wait_delay(delay);
      }
      enter_prepared_call(e);
      ++entered;
      const bool alert = e->annotation & 1, stop_mark = e->annotation & 8;
      if ((seat == partner && (stop_mark || alert)) || (seat != partner && (alert || stop_mark)))
        set_last_call_mark(e->annotation);
    }
    if (e->attached_kind == IK_WAV) run_wav_item(static_cast<const lesson_sound*>(e->attached));
    const char* text = e->attached_kind == IK_TEXT ? static_cast<const lesson_text*>(e->attached)->text
                       : (e->annotation & 8)      ? get_bid_notification(e->call)
                                                  : nullptr;
    if (text) {
      char line[64];
      std::snprintf(line, sizeof line, "%c: %s: ", seat_letter(get_last_caller()), call_text(e->call, 'f'));
      sink()->add_expl_text((std::string(line) + text + "\n").c_str());
    }
    if (e->attached_kind == IK_WAV) {
      at.pending_bid = e;
      monitor_print(CH_BID_PLAY, "<-- run_bids_item 1\n");
      return true;
    }
  }
  if (is_auction_over()) {
    g_run.modes.answer_delay = 0;
    if (b->mode & MODE_HIDE) sink()->show_remark("", "bids-item");
    sink()->send_command(CM_NEXT_CALL, false);
  }
  at.pending_bid = nullptr;
  g_run.modes.answer_delay = 0;
  monitor_print(CH_BID_PLAY, "<-- run_bids_item 0\n");
  return false;
}

void record_print_text(const lesson_text* t) {
  if (!t || t->purpose < TP_START || t->purpose > TP_PLAY_EXPLAIN) return;
  const int list = t->purpose - TP_START;
  int index = 29;
  for (int n = 0; n < 30; ++n) {
    if (g_run.prints.texts[list][n] == t || !g_run.prints.texts[list][n]) {
      g_run.prints.texts[list][n] = t;
      index = n;
      break;
    }
  }
  g_run.prints.last_purpose = t->purpose;
  g_run.prints.last_index = index;
}

void show_step_title() {
  const act_play& at = get_outer_act_play();
  if (!at.section) {
    monitor_print(CH_DEBUG, "-- act_section == NULL!\n");
    return;
  }
  if (!at.step) {
    monitor_print(CH_DEBUG, "-- act_step == NULL!\n");
    return;
  }
  char number[64];
  format_section_number(at.section, false, number, sizeof number);
  char title[160];
  if (at.step->sub_number)
    std::snprintf(title, sizeof title, "%s#%2d.%d", number, at.step->number, at.step->sub_number);
  else
    std::snprintf(title, sizeof title, "%s#%2d", number, at.step->number);
  set_deal_title(title, 0);
  sink()->set_dealer_box_levels(0, 0);
  redraw_play_info();
}

bool run_lesson_items() {
  act_play& at = get_act_play();
  run_modes& m = g_run.modes;
  runner_flags& f = get_runner_flags();
  monitor_print(CH_BID_PLAY, "--> run_next_lesson_step (curr %d - gstat %d)\n", at.start, get_gstat());
  if (m.running) {
    monitor_print(CH_BID_PLAY, "<-- is_called\n");
    return true;
  }
  if (at.start && get_deal_title()[0] == 0) {
    show_step_title();
    redraw_play_info();
  }
  m.running = true;
  m.ncb = false;
  const bool skip_on_entry = f.skip_bidding;
  bool first_turn = true, sound_started = false, result = false;
  const lesson_step* const run_start = at.step;
  lesson_item* next = nullptr;
  for (;;) {
    lesson_item* item = next_item(first_turn, run_start);
    if (!item) {
      sink()->control_remark(BTN_BACK, false);
      next = nullptr;
      break;
    }
    record_visit(item);
    if (item->kind != IK_SHOWPLAY) sink()->control_remark(BTN_BACK, false);
    if (item->kind == IK_IF) {
      if (!eval_if(static_cast<const lesson_cond*>(item->payload))) {
        lesson_item* end = matching_end_if(item);
        if (!end) {
          // An unclosed if ends the step's items.
          while (at.item->next) at.item = at.item->next;
        } else {
          at.item = end;
        }
      }
      continue;
    }
    if (item->kind == IK_END_IF) continue;
    next = look_ahead(item);
    if (get_act_recurs_level() == 0 && !is_play_kind(item) && item->kind != IK_PQUIZ &&
        (!next || is_play_kind(next)))
      count_step_visit(false);
    bool stop = false;
    void* p = item->payload;
    switch (item->kind) {
      case IK_EMPTY:
        break;
      case IK_SET: {
        const set_record* s = static_cast<const set_record*>(p);
        stop = run_set_item(s, false);
        if (stop && s->command != 11 && s->command != 14 && s->command != 16 && s->command != 33) m.ncb = true;
        break;
      }
      case IK_WAV:
        if (run_wav_item(static_cast<const lesson_sound*>(p))) {
          sound_started = true;
          if (!next) {
            stop = true;
          } else {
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
        if (!g_run.values.result) g_run.values.result = static_cast<const result_item*>(p);
        stop = is_last_item(item);
        break;
      case IK_TRICK:
        f.skip_bidding = false;
        if (g_run.values.hand_count == 1) {
          if (get_gstat() == 4) sink()->send_command(CM_NEXT_CARD, true);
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
        stop = run_bquiz_item(static_cast<bquiz_item*>(p)) && !f.skip_bidding;
        break;
      case IK_PQUIZ:
        stop = run_pquiz_item(static_cast<pquiz_item*>(p));
        break;
      case IK_GQUIZ:
        f.skip_bidding = false;
        stop = run_gquiz(static_cast<gquiz_item*>(p));
        break;
      case IK_OVERVIEW:
        // The overview window opens with the bidding table; the run stops
        // for the user to read it.
        if (next && !is_play_kind(next)) m.ncb = true;
        if (!f.skip_bidding) {
          open_overview(static_cast<overview_item*>(p));
          stop = true;
        } else if (!next || is_play_kind(next)) {
          f.skip_bidding = false;
          stop = true;
        }
        break;
      case IK_SHOWPLAY:
        stop = run_showplay_item(static_cast<showplay_item*>(p));
        break;
      case IK_LOADPLAY:
        run_loadplay(static_cast<const loadplay_item*>(p));
        stop = is_last_item(item);
        break;
      default:
        monitor_print(CH_SYSERR, "lesson: unexpected item %d\n", item->kind);
        break;
    }
    if (stop) {
      result = true;
      break;
    }
  }
  const bool showplay_next = next && next->kind == IK_SHOWPLAY;
  if (showplay_next && static_cast<const showplay_item*>(next->payload)->form == SHOWPLAY_CLEAR) {
    m.ncb = true;
    sink()->name_remark(BTN_CONTINUE, TEXT_CONTINUE_END);
  } else if (m.ncb) {
    sink()->name_remark(BTN_CONTINUE, is_set_command(next, 14) ? TEXT_CONTINUE_END : TEXT_CONTINUE);
  }
  if ((!sound_started && !showplay_next) || m.frok) {
    if (!skip_on_entry && !m.choice_active) sink()->control_remark(BTN_CONTINUE, m.ncb);
  } else if (showplay_next) {
    m.ncb = true;
  } else if (sound_started) {
    sink()->control_remark(BTN_CONTINUE, m.ncb);
  }
  m.choice_answered = false;
  m.running = false;
  monitor_print(CH_BID_PLAY, "<-- run_next_lesson_step rc %d (ncb %d gstat %d frok %d rl %d)\n", result ? 1 : 0,
                m.ncb, get_gstat(), m.frok, get_act_recurs_level());
  return result;
}

void run_next_lesson_step() { run_lesson_items(); }

void train_timer_action() {
  const int action = g_run.timer_action;
  g_run.timer_action = 0;
  monitor_print(CH_BID_PLAY, "--> train_timer_action %d\n", action);
  if (action == TIMER_NEXT_ITEMS) run_lesson_items();
  else if (action == TIMER_SHOWPLAY_TRICK) run_showplay_item(nullptr);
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

int have_any_wav_item() {
  const lesson_step* outer = get_current_step();
  const int mode = get_effective_explain_mode();
  if (!outer || outer->kind < STEP_QUIZ) return mode;
  const lesson_step* step = get_act_play().step;
  for (const lesson_item* i = step ? step->items : nullptr; i; i = i->next)
    if (i->kind == IK_WAV) return mode;
  return 2;
}

bool have_any_play_items() {
  for (const lesson_item* i = get_act_play().item; i; i = i->next)
    if (is_play_kind(i)) return true;
  return false;
}

bool is_bquiz_first_play_item() {
  for (const lesson_item* i = get_act_play().item; i; i = i->next) {
    if (i->kind == IK_BQUIZ) return true;
    if (is_play_kind(i)) return false;
  }
  return false;
}

void reset_step_values() {
  g_run.values = step_values{};
  g_run.prints = print_lists{};
  g_run.timer_action = 0;
  run_modes& m = g_run.modes;
  const bool running = m.running;
  m = run_modes{};
  m.running = running;
}
