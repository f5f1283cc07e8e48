// The control line's buttons per game state and their places.
#include "shell/control_line_plan.h"

#include "core/helpers.h"
#include "core/monitor.h"

namespace {

// Turns a game state into an ordered list of buttons and works out where they sit, without
// touching a window. plan_control_line picks the group for the state, and the helpers append slots
// through line_builder from left to right. Answers come from control_line_queries while the plan
// is built, and some depend on the order of asking. The line then uses the functions at the end to
// place each button, centre the status text and match a typed letter.
constexpr int GERMAN = 1, FRENCH = 2;

class line_builder {
 public:
  explicit line_builder(control_line_plan& plan) : plan_(plan) {}
  void add(int command, std::string text, int extra = 0, bool hidden = false) {
    plan_.slots.push_back({command, std::move(text), extra, hidden});
  }
  // An empty slot takes a full button's pitch and so keeps the buttons after it in place.
  void gap() { add(0, ""); }

 private:
  control_line_plan& plan_;
};

std::string next_deal_label(const control_line_queries& q) {
  const int kind = q.next_step_kind();
  monitor_print(CH_DEBUG, "-- train_next_deal_label step_kind %d\n", kind);
  return q.text(kind == 3 ? 271 : (kind == 2 ? 270 : 295));
}

void add_play_group(line_builder& b, const control_line_queries& q) {
  if (q.ui_language() != FRENCH) {
    b.add(CM_PLAYCARD, q.text(25));
  } else if (q.have_step_by_step_quizzes()) {
    // The space after \xE0 ends the hex escape, which would otherwise take in any hex digits that
    // follow.
    b.add(CM_PLAYSTEP, "Jeu &Pas \xE0 Pas", 2);
    b.gap();
    b.add(CM_PLAYCARD, "&Jeu sans aide", 2);
  } else {
    b.gap();
    b.add(CM_PLAYCARD, "&Jouer", 2);
  }
}

// False just at trick 0, position 0; one card on the table (0, 1) or a finished trick (1, 0) makes
// it true.
bool card_played(const control_line_queries& q) { return q.trick_nr() > 0 || (q.trick_nr() == 0 && q.trick_pos() > 0); }

void plan_bidding_start(line_builder& b, const control_line_queries& q) {
  const bool french = q.ui_language() == FRENCH;
  int kind = q.step_kind();
  monitor_print(CH_DEBUG, "-- train_start_deal_label step_kind %d\n", kind);
  // Kinds 3 and 2 have texts of their own; otherwise it is 17 when a bidding quiz is the first
  // play item and 18 when not.
  const int id = kind == 3 ? 269 : (kind == 2 ? 268 : 18 - (q.is_bquiz_first_play_item() ? 1 : 0));
  b.add(CM_STARTBIDDING, q.text(id), 3);
  if (q.can_skip_bidding() && q.have_any_play_items()) {
    b.gap();
    if (!french) {
      b.add(CM_SKIPBIDDING, q.text(19), 3);
    } else {
      kind = q.step_kind();
      monitor_print(CH_DEBUG, "-- train_start_deal_label step_kind %d\n", kind);
      if (kind != 2 && kind != 3 && q.is_bquiz_first_play_item())
        b.add(CM_SKIPBIDDING, q.text(19), 5);
    }
  }
  // New deal lands in slot 4 after a Skip bidding button, in slot 3 when the French line leaves
  // that button out, and in slot 2 when skipping isn't offered.
  b.gap();
  b.add(CM_NEWDEAL, next_deal_label(q), 3);
}

void plan_card_play(line_builder& b, control_line_plan& plan, const control_line_queries& q) {
  if (q.auto_play()) {
    std::string format = q.text(161);
    // Text 161 is a format with one string, given the empty string: only
    // "%s" is filled, any other '%' stays.
    std::string out;
    // "Playing %s now" becomes "Playing  now", while "100% done" stays as it is.
    for (size_t i = 0; i < format.size(); ++i) {
      if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
        ++i;
        continue;
      }
      out += format[i];
    }
    if (out.size() > STATUS_TEXT_MAX) out.resize(STATUS_TEXT_MAX);
    plan.status_text = out;
    plan.status_label = "auto";
    return;
  }
  const bool french = q.ui_language() == FRENCH;
  b.add(CM_PLAYCARD, q.text(26));
  // The card test comes first because have_play_quiz may make a new quiz current, which must not
  // happen before a card is played.
  const bool quiz = card_played(q) && q.have_play_quiz("BP");
  if (quiz) {
    if (french) {
      bool on = false;
      if (q.have_train_play_general_hint(&on) && on) b.add(CM_HINT, q.text(20));
      b.add(CM_SOLUTION, q.text(171), 0, true);
    } else {
      // Both are put in hidden, so ReActivate can show them later without a rebuild.
      b.add(CM_HINT, q.text(20), 0, true);
      b.add(CM_SOLUTION, q.text(171), 0, true);
    }
  } else if (!q.step_by_step_play()) {
    // Starts false so that a gap is added when the query leaves it untouched.
    bool on = false;
    const bool hint = q.have_train_play_general_hint(&on);
    if (hint && on) b.add(CM_HINT, q.text(20));
    else if (!on) b.gap();
  } else {
    b.gap();
  }
  b.add(CM_UNDO, q.text(28));
  if (q.have_train_autoclaim()) {
    b.gap();
    b.gap();
  } else {
    if (q.eval_button() == 1) b.add(CM_EVALUATE, q.text(22));
    else b.gap();
    b.add(CM_CLAIM, q.text(29));
  }
  // Makes up for the missing Solution slot: a line with a Hint slot has six slots either way, and
  // State help is again slot 6.
  if (!quiz) b.gap();
}

void plan_deal_over(line_builder& b, const control_line_queries& q) {
  if (q.review_mode() != 0) {
    b.add(CM_REVIEWNEXT, q.text(30));
    b.add(CM_REVIEWBACK, q.text(31));
    b.add(CM_REVIEWFIRST, q.text(32));
    b.add(CM_REVIEWEND, q.text(33), 1);
    return;
  }
  b.add(CM_NEWDEAL, next_deal_label(q), 3);
  if (q.gstat_detail() == 9) return;
  if (card_played(q) && q.step_kind() != 2) {
    b.add(CM_TRICKREVIEW, q.text(35));
    const int lang = q.ui_language();
    b.add(CM_REPEATPLAY, lang == FRENCH ? "Re&jouer" : (lang == GERMAN ? "&Wdh. Spiel" : "Repeat &play"));
  } else {
    // Two gaps stand in for Trick review and Repeat play, so Statistics stays in slot 3 and
    // Contents in slot 4.
    b.gap();
    b.gap();
  }
  b.add(CM_STATISTICS, q.text(173));
  b.add(CM_CONTENTS, q.text(172));
}

}  // namespace

control_line_plan plan_control_line(int g, const control_line_queries& q) {
  control_line_plan plan;
  line_builder b(plan);
  const bool french = q.ui_language() == FRENCH;
  switch (g) {
    case 1:
      b.add(CM_NEWDEAL, q.text(169), 2);
      break;
    case 2:
      plan_bidding_start(b, q);
      break;
    case 3:
      b.gap();
      b.add(CM_HINT, q.text(20), 0, true);
      b.add(CM_SOLUTION, q.text(171), 0, true);
      b.gap();
      b.add(CM_RESTARTSTEP, q.text(21));
      break;
    case 4:
      // With incomplete hands neither a gap nor the play group is added, so the buttons below
      // start at slot 0.
      if (q.declarer() == 255 || q.cards_item_hand_count() == 1) b.gap();
      else if (q.all_hands_complete()) add_play_group(b, q);
      if (!q.have_play_quiz("BEB")) {
        if (french) {
          b.gap();
        } else {
          b.add(CM_NEWDEAL, next_deal_label(q), 3);
          b.gap();
          b.gap();
          b.add(CM_STATISTICS, q.text(173));
          b.add(CM_CONTENTS, q.text(172));
        }
      }
      break;
    case 5:
      if (q.have_play_quiz("BL")) {
        b.gap();
        if (!french) b.add(CM_HINT, q.text(20), 0, true);
        b.add(CM_SOLUTION, q.text(171), 0, true);
      } else {
        add_play_group(b, q);
        b.gap();
      }
      break;
    case 6:
      plan_card_play(b, plan, q);
      break;
    case 7:
      if (q.gstat_detail() == 1) {
        b.add(CM_NEWDEAL, next_deal_label(q), 3);
        b.add(CM_REPEATQUIZ, q.step_kind() == 2 ? "&Repeat quiz" : "&Repeat deal");
        b.gap();
        b.add(CM_STATISTICS, q.text(173));
        b.add(CM_CONTENTS, q.text(172));
      }
      break;
    case 8:
      plan_deal_over(b, q);
      break;
    default:
      break;
  }
  // Added last, yet placed by its command at the right end. It counts towards CONTROL_SLOTS, as
  // gaps do, so a state's group may fill eight slots at most.
  if (!q.auto_play()) b.add(CM_STATEHELP, q.text(36));
  return plan;
}

// With gap 10, base width 60, cw 8, index 2 and width_extra 3 the width is 84, x is 10 + 2 * 70 =
// 150 and text_x is 150 + 84 + 24 = 258. The extra width isn't in the pitch: this button ends at
// 234 while slot 3 starts at 220, so it needs a gap slot after it.
control_button_place place_control_button(int gap, int base_width, int cw, int line_width,
                                          int index, int command, int width_extra, bool compact,
                                          int slot_extra, int text_x) {
  const int width = base_width + width_extra * cw;
  int g = gap, pitch = base_width + slot_extra * cw;
  if (compact) {
    // A gap of 21 shrinks to 14, one of 20 stays. The pitch now follows this button's own width,
    // so compact buttons line up only if they are equally wide.
    g = gap >= 21 ? gap * 2 / 3 : gap;
    pitch = width + slot_extra * cw;
  }
  // Measured from the right end, whatever the index: a line width of 640 with gap 10 and base
  // width 60 gives x 570. The text limit stays unchanged.
  if (command == CM_STATEHELP) return {line_width - (g + pitch), width, text_x};
  const int x = g + index * (pitch + g);
  return {x, width, x + width + 3 * cw};
}

int status_text_x(int line_width, int text_width, int base_width, int gap, int cw, int text_x) {
  int x = line_width - text_width - base_width - gap - 2 * cw - text_x;
  // A text too wide for the room starts at text_x and runs on to the right.
  x = x < -1 ? 0 : x / 2;
  return x + text_x;
}

int find_hot_key_slot(const std::vector<std::string>& captions, char ch) {
  const char want = ascii_upper(ch);
  for (size_t i = 0; i < captions.size(); ++i) {
    const size_t amp = captions[i].find('&');
    // Skips a caption without '&' or with nothing after it, which also keeps the next read inside
    // the string.
    if (amp == std::string::npos || amp + 1 >= captions[i].size()) continue;
    if (ascii_upper(captions[i][amp + 1]) == want) return static_cast<int>(i);
  }
  return -1;
}
