// The contents dialog's rows, set-up and writes.
#include "dialogs/contents_logic.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/config.h"
#include "core/language.h"
#include "core/startup.h"
#include "core/stringstore.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_reader.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_walk.h"

namespace {

// Works out as plain values what the contents dialog shows and stores: row texts and columns, sort
// orders, control states and writes. The dialog's path starts with a snapshot from
// read_index_opening; index_setup turns it into a view, index_ok turns the marks into writes, and
// index_restore compares the live settings with it to undo them. Set-up and Ok must walk the step
// kinds in the same way, because a kind box's id does not tell which kind it holds. Section
// numbers for sorting and for display come from the same formatter, with and without zero filling.
std::string section_path(const lesson_node* node, bool two_digit) {
  char buffer[SECTION_PATH_LEVELS * 8 + 1];
  format_section_number(node, two_digit, buffer, sizeof buffer);
  return buffer;
}

std::string format_int(const char* format, int n) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, n);
  return buffer;
}

// The score and status marks of a single step's first result group.
std::string status_mark(int status) {
  switch (status) {
    case 1: return " -";
    case 2: return "x";
    case STEP_STATUS_SOLVED: return "+";
    default: return "..";
  }
}

}  // namespace

// ---- rows --------------------------------------------------------------------

int section_level(const lesson_node* node) { return node ? node->level - 1 : 0; }

// Characters 16 high give rows of 20 when screen_mode is at least 2 and the width at most 9,
// otherwise 19.
int list_base_height(int char_height, int char_width, int screen_mode) {
  return char_height + (screen_mode >= 2 && char_width <= 9 ? 4 : 3);
}

int section_row_height(const lesson_node* node, int base) {
  const int level = section_level(node);
  return base + (level == 0 ? 2 : level == 1 ? 1 : 0);
}

// The paths are compared as text, which needs the zero filling: "10" sorts before "2", but "02"
// sorts before "10".
int compare_sections(const lesson_node* a, const lesson_node* b) {
  return section_path(a, true) < section_path(b, true) ? -1 : 1;
}

// There is no result for equality: two null steps give -1, and two steps with the same number and
// sub-number give 1.
int compare_steps(const lesson_step* a, const lesson_step* b) {
  if (!a) return -1;
  if (!b) return 1;
  if (a->number != b->number) return a->number < b->number ? -1 : 1;
  return a->sub_number < b->sub_number ? -1 : 1;
}

std::string FormatCountRight(int n) {
  const std::string digits = format_int("%d", n);
  // The size test comes first because the subtraction is unsigned and would wrap for four digits.
  // 7 gets four blanks, 42 two and 1234 none.
  const size_t lacking = digits.size() < 3 ? 3 - digits.size() : 0;
  return std::string(2 * lacking, ' ') + digits;
}

// The node must not be null: section_level accepts null, but the caption and counters are read
// directly.
section_row make_section_row(const lesson_node* node, int width, int char_width) {
  section_row r{};
  const int level = section_level(node);
  r.title = section_path(node, false) + (level <= 1 ? "    " : "  ");
  if (node->caption) r.title += node->caption;
  if (level > 1) {
    r.font_kind = 0;
    r.y = 2;
  } else {
    r.font_kind = char_width < 10 ? 6 : 0;
    r.y = level == 0 ? 4 : 3;
  }
  // A section whose sub-sections hold steps of their own shows no counts
  // below the top level.
  const uint16_t direct = node->counters[6], counted = node->counters[7], main = node->counters[9];
  int key = direct;
  // At level 1, counters[6] of 3 against counters[7] of 8 returns here with has_counts still
  // false; 8 against 8 goes on to show the counts.
  if (level != 0) {
    if (counted != direct) return r;
    key = counted;
  }
  // The dash follows four blanks, just as FormatCountRight pads a single digit, so it stands in
  // the same column.
  const std::string solved = key == main ? FormatCountRight(get_solved_count(node)) : "    -";
  r.has_counts = true;
  r.counts = FormatCountRight(main) + " " + FormatCountRight(node->counters[2]) + " " + solved;
  // Multiplying before dividing keeps the fraction: a width of 500 gives 400, while 4 / 5 alone
  // would be 0.
  r.counts_x = width * 4 / 5;
  return r;
}

// Titles longer than the buffer are cut by snprintf, not overrun. The step must not be null.
step_row make_step_row(const lesson_step* step, int width, int solved_mode) {
  step_row r{};
  char title[256];
  if (step->title)
    std::snprintf(title, sizeof title, "%2d. %s", step->number, step->title);
  else
    std::snprintf(title, sizeof title, "%2d. %s", step->number, step_kind_name_padded(step->kind));
  r.title = title;
  std::replace(r.title.begin(), r.title.end(), '/', ' ');
  // Sub-steps follow their main step in the chain under the same number, so a look at the next
  // step tells a group from a single step.
  if (step->next && step->next->number == step->number) {
    int total = 0, seen = 0, quizzes = 0, solved = 0;
    count_section_steps(step, &total, &seen, &quizzes, &solved);
    r.title += format_int(" (%d)", total);
    r.seen = format_int("%d", seen);
    r.solved = quizzes > 0 ? format_int("   %d", solved) : "   -";
  } else {
    const bool visited = step->visit_state > 0;
    r.seen = visited ? "+" : "-";
    if (step->kind == STEP_TUTORIAL) {
      r.solved = " ";
    } else {
      // A visited step with score 100 and status 2 gives "  + & x", or " x" alone in solved mode
      // 1. A visited step never scores "..", so the short dotted form below appears only for
      // unvisited ones.
      const std::string score = !visited ? ".." : step->scores[0] > 99 ? "+" : " -";
      const std::string status = !visited ? ".." : status_mark(step->statuses[0]);
      if (solved_mode == 1)
        r.solved = " " + status;
      else if (score == ".." && status == "..")
        r.solved = "   . & .";
      else
        r.solved = "  " + score + " & " + status;
    }
  }
  // The longer score and status pair starts further left: at width 200 the columns are at 160 and
  // 170, but at 170 and 180 in solved mode 1.
  const int first = solved_mode == 1 ? 17 : 16;
  r.seen_x = width * first / 20;
  r.solved_x = width * (first + 1) / 20;
  return r;
}

std::string chapter_label_text(const lesson_node* section) {
  return std::string(get_text(279)) + " " + section_path(section, false);
}

// Starts below the root, so the root itself is not listed; a missing or childless root gives an
// empty list.
std::vector<lesson_node*> contents_sections() {
  std::vector<lesson_node*> out;
  const lesson_node* root = get_first_section(false);
  for (lesson_node* n = root ? root->first_child : nullptr; n; n = next_lesson_node(n)) out.push_back(n);
  return out;
}

lesson_node* current_contents_section(const std::vector<lesson_node*>& sections) {
  // The sections that hold the current step form one line of ancestors; in
  // pre-order the deepest comes last.
  lesson_node* found = nullptr;
  for (lesson_node* n : sections)
    if (is_current_section(n)) found = n;
  return found;
}

// Steps with a positive sub-number are left out, since their main step's row counts them. A null
// section gives an empty list.
std::vector<lesson_step*> contents_steps(const lesson_node* section) {
  std::vector<lesson_step*> out;
  for (lesson_step* s = section ? section->first_step : nullptr; s; s = s->next)
    if (s->sub_number <= 0) out.push_back(s);
  return out;
}

// ---- the dialog --------------------------------------------------------------

index_opening read_index_opening() {
  index_opening o;
  o.order = get_step_order();
  o.repeat = get_repeat_mode();
  o.no_random = get_no_random_deal() != 0;
  o.division = get_use_second_division();
  o.has_second = has_second_division();
  o.suffix_letter = get_product_suffix()[0];
  o.language = get_ui_language();
  // One call yields both the count and the shown flag. Kinds without a box are read as well,
  // because index_restore compares all of them.
  for (int k = 0; k < STEP_KINDS; ++k) o.kind_count[k] = get_step_kind_filter(k, &o.kind_shown[k]);
  o.current_step = get_act_play().step;
  return o;
}

// The last entry for an id wins, as it does when the texts are set one after the other. The
// pointer is good only while texts does not change.
const std::string* index_view::text(int id) const {
  const std::string* found = nullptr;
  for (const auto& t : texts)
    if (t.first == id) found = &t.second;
  return found;
}

bool index_view::visible(int id) const { return std::find(hidden.begin(), hidden.end(), id) == hidden.end(); }

namespace {

// Kinds that get a box: 0 to 3, Tutorials left out in French.
int offered_kinds(const index_opening& o) { return o.language == LANG_FRENCH ? 3 : STEP_KINDS; }

}  // namespace

index_view index_setup(const index_opening& o) {
  index_view v;
  auto text = [&](int id, const char* t) { v.texts.emplace_back(id, t); };
  text(0, strip_first_amp(get_text(172)));
  text(1, get_word(149));
  text(2, get_word(151));
  text(9, get_text(36));
  text(146, get_text(277));
  text(141, get_text(278));
  text(CHAPTER_LABEL_ID, get_text(279));
  text(148, get_text(280));
  // With a second division its two buttons take the place of the order buttons, and random order
  // becomes a check box of its own.
  if (o.has_second) {
    v.hidden.insert(v.hidden.end(), {IDX_IN_ORDER, IDX_RANDOM});
    if (o.no_random) v.hidden.push_back(IDX_RANDOM_CHECK);
    if (o.suffix_letter == 'A') {
      text(IDX_FIRST_DIVISION, "Reihung nach &Stufen");
      text(IDX_SECOND_DIVISION, "Reihung nach &Themen");
    } else if (o.suffix_letter == 'V') {
      text(IDX_FIRST_DIVISION, "Tipp u. Spiele &gemeinsam");
      text(IDX_SECOND_DIVISION, "Tipp u. Spiele ge&trennt");
    }
    v.states.check(o.division ? IDX_SECOND_DIVISION : IDX_FIRST_DIVISION, true);
    v.random_control = IDX_RANDOM_CHECK;
  } else {
    v.hidden.insert(v.hidden.end(), {IDX_FIRST_DIVISION, IDX_SECOND_DIVISION, IDX_RANDOM_CHECK});
    text(IDX_IN_ORDER, get_text(272));
    if (o.no_random) v.hidden.push_back(IDX_RANDOM);
    if (o.order == 0) v.states.check(IDX_IN_ORDER, true);
    v.random_control = IDX_RANDOM;
  }
  // Must follow the branches above, which choose the control that gets the text and the mark.
  if (o.no_random) {
    v.random_control = 0;
  } else {
    text(v.random_control, get_text(273));
    if (o.order == 1) v.states.check(v.random_control, true);
  }
  text(IDX_ALL_DEALS, get_text(274));
  text(IDX_NOT_SOLVED, get_text(275));
  text(IDX_NEW_DEALS, get_text(276));
  // The repeat modes 0, 1 and 2 map to controls 158, 159 and 160. Another value checks none, and
  // unless the user picks one, Ok then leaves the mode unchanged.
  if (o.repeat >= 0 && o.repeat <= 2) v.states.check(IDX_NEW_DEALS + o.repeat, true);
  // Boxes are dealt out without gaps: kind counts of 5, 0, 2 and 1 put kinds 0, 2 and 3 in boxes
  // 161, 162 and 163, and hide 164.
  int box = IDX_FIRST_KIND_BOX;
  for (int k = 0; k < offered_kinds(o); ++k) {
    if (o.kind_count[k] <= 0) continue;
    text(box, step_kind_plural_name(k));
    if (o.kind_shown[k]) v.states.check(box, true);
    ++box;
  }
  // A lone kind leaves nothing to choose. Its box is only disabled, so Ok still reads its check
  // and writes the same filter back.
  if (box == IDX_FIRST_KIND_BOX + 1) v.states.enable(IDX_FIRST_KIND_BOX, false);
  for (int id = box; id <= IDX_LAST_KIND_BOX; ++id) v.hidden.push_back(id);
  return v;
}

index_writes index_ok(const index_opening& o, const control_states& marks) {
  index_writes w;
  // Without random deals the order stays -1, so apply_index_writes does not touch it.
  if (!o.no_random) {
    if (o.has_second)
      w.order = marks.checked(IDX_RANDOM_CHECK) ? 1 : 0;
    else if (marks.checked(IDX_IN_ORDER))
      w.order = 0;
    else if (marks.checked(IDX_RANDOM))
      w.order = 1;
  }
  for (int mode = 0; mode <= 2; ++mode)
    if (marks.checked(IDX_NEW_DEALS + mode)) w.repeat = mode;
  int box = IDX_FIRST_KIND_BOX;
  // The box number advances only for kinds with steps, exactly as in index_setup; otherwise a
  // check would go to the wrong kind.
  for (int k = 0; k < offered_kinds(o); ++k)
    if (o.kind_count[k] > 0) w.filters.emplace_back(k, marks.checked(box++));
  return w;
}

void apply_index_writes(const index_writes& w) {
  if (w.order >= 0) set_step_order(w.order);
  if (w.repeat >= 0) set_repeat_mode(w.repeat);
  for (const auto& f : w.filters) set_step_kind_filter(f.first, f.second);
}

// Compares the live settings with the snapshot, so it has to run after apply_index_writes and
// before any restore.
bool index_changes_statistics(const index_opening& o) {
  return get_step_order() != o.order || get_repeat_mode() != o.repeat;
}

// Each setter runs only where the live value differs, so cancelling an untouched dialog calls none
// of them.
void index_restore(const index_opening& o, bool position_refused) {
  if (get_use_second_division() != o.division) set_use_second_division(o.division, false);
  if (get_step_order() != o.order) set_step_order(o.order);
  if (get_repeat_mode() != o.repeat) set_repeat_mode(o.repeat);
  for (int k = 0; k < STEP_KINDS; ++k) {
    bool shown = false;
    get_step_kind_filter(k, &shown);
    if (shown != o.kind_shown[k]) set_step_kind_filter(k, o.kind_shown[k]);
  }
  // A refused position has cleared the current step.
  if (position_refused && o.current_step) set_current_step(o.current_step, false, false);
}
