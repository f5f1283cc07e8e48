// The choice quiz's window geometry and its text form.
#include "shell/general_quiz_plan.h"

#include <algorithm>
#include <cstring>

#include "core/monitor.h"
#include "core/types.h"
#include "lessons/lesson_blocks.h"
#include "lessons/lesson_model.h"
#include "shell/text_layout.h"

namespace {

// Missing heading, missing text and empty text all become null, so the callers have a single test
// for "no question".
const char* question_of(const gquiz_item& quiz) {
  return quiz.heading && quiz.heading->text && *quiz.heading->text ? quiz.heading->text : nullptr;
}

// The first explanation text of a case's reaction.
const char* explanation_of(const gquiz_choice& c) {
  // The break leaves after the first step, so a text in a later step is not found. The result is
  // null when that step has no text item with a payload.
  for (const lesson_step* s = c.nested; s; s = s->next) {
    for (const lesson_item* i = s->items; i; i = i->next)
      if (i->kind == IK_TEXT && i->payload) return static_cast<const lesson_text*>(i->payload)->text;
    break;  // the reaction is its first step
  }
  return nullptr;
}

}  // namespace

// The 2 for a line feed goes to the line it ends, so the last line gets none: "ab c\nd" measures 7
// + 2 = 9 and then 2, and 9 is returned. Null counts as empty and gives 0.
int question_half_width(const char* text) {
  int widest = 0, line = 0;
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == '\n') {
      widest = std::max(widest, line + 2);
      line = 0;
    } else if (*p == ' ') {
      line += 1;
    } else if (*p != '\\') {
      line += 2;
    }
  }
  return std::max(widest, line);
}

// The loop runs on after the tenth answer so that a hint standing behind it is still found.
// has_hint may be null.
int count_quiz_answers(const gquiz_item& quiz, bool* has_hint) {
  int n = 0;
  bool hint = false;
  for (const gquiz_choice* c = quiz.first; c; c = c->next) {
    if (c->quiz_class == QC_HINT) {
      hint = true;
    } else if (n < GQUIZ_MAX_ANSWERS) {
      ++n;
    }
  }
  if (has_hint) *has_hint = hint;
  return n;
}

// Counts in the same order and with the same limit as count_quiz_answers, so each k below that
// count finds a case. A negative k matches nothing.
const gquiz_choice* quiz_answer(const gquiz_item& quiz, int k) {
  int n = 0;
  for (const gquiz_choice* c = quiz.first; c && n < GQUIZ_MAX_ANSWERS; c = c->next) {
    if (c->quiz_class == QC_HINT) continue;
    if (n++ == k) return c;
  }
  return nullptr;
}

gquiz_layout general_quiz_layout(const gquiz_layout_input& in, const gquiz_item& quiz) {
  gquiz_layout g = {};
  const int a = in.char_width, c = in.char_height, s = in.screen_mode;
  const int32_t* wr = in.window_rect;
  const int32_t* tr = in.table_rect;
  g.position = quiz.position;
  // 255 leaves the side to the program: 1 when the three conditions hold, else 3.
  if (g.position == 255) g.position = (in.expl_position != 1 && in.game_state >= 6 && in.declarer == EAST) ? 1 : 3;
  const char* question = question_of(quiz);
  if (question) {
    const int lines = 1 + static_cast<int>(std::count(question, question + std::strlen(question), '\n'));
    g.text_height = lines * in.line_height + 1;
  }
  const int n = g.answer_count = count_quiz_answers(quiz, &g.has_hint);
  // Rounded up: 4 answers give 2 rows, which also fits their two-column arrangement below.
  const int rows = (n + 2) / 3;

  g.x = wr[0] + in.frame_x;
  g.y = wr[1] + tr[1] + in.frame_y + c;
  if (g.position == 0) g.y = wr[1] + 2 * c;
  if (g.position == 2) g.y = wr[1] + tr[3];
  g.width = wr[0] + tr[0] + 6 - 2 * in.frame_x - 10 * s + (s == 0 ? 6 : 0);
  g.height = g.text_height + 2 * in.frame_y + (2 * rows + 6) * c;
  // A window taller than the table moves up by the difference: 340 against 300 moves it by 40, but
  // not past 0.
  const int excess = g.height - (tr[3] - tr[1]);
  if (excess > 0) g.y = std::max(0, g.y - excess);
  // Two columns of buttons end at 12 + 19a and three at 12 + 30a, so 24 and 33 characters hold
  // them.
  const int k = (n < 3 || n == 4) ? 24 : 33;
  const int needed = std::max(k * a + 12, (question_half_width(question) + 3) * a / 2);
  if (needed > g.width) {
    // The window grows to the left and its right edge stays.
    g.x -= needed - g.width;
    g.width = needed;
  }
  // This must follow the widening, because centring needs the final width. Positions 0, 1 and 2
  // replace the x found so far.
  if (g.position == 0 || g.position == 2) g.x = (tr[0] + tr[2] - g.width) / 2;
  if (g.position == 1) g.x = tr[2] + 3 * in.frame_x;
  g.x = std::max(0, g.x);
  g.y = std::max(0, g.y);  // a play window partly above the screen

  // Four answers stand two by two: the last one (i = 3) gets column 1 and row 1.
  const int cols = n == 4 ? 2 : 3;
  g.button_width = 8 * a;
  for (int i = 0; i < n; ++i) {
    g.answer_x[i] = 12 + 11 * a * (i % cols);
    g.answer_y[i] = g.text_height + 2 * c + 2 * c * (i / cols);
  }
  g.help_x = 10 * a + 12;
  // One character height below frame_bottom, where the answer rows end.
  g.help_y = g.hint_y = g.text_height + (2 * rows + 3) * c;
  g.hint_x = 10;
  g.frame_bottom = g.text_height + 2 * c + 2 * c * rows;
  return g;
}

std::string general_quiz_text(const gquiz_item& quiz, const gquiz_choice* chosen, int explain_mode,
                              int expl_position) {
  std::string text;
  if (const char* question = question_of(quiz)) {
    // Explain mode 1 drops the question's words but keeps the break after them.
    if (explain_mode != 1) text += question;
    text += "\\v15\n";
  }
  int line = 0;
  bool line_used = false;
  for (const gquiz_choice* c = quiz.first; c; c = c->next) {
    // Narrower than count_quiz_answers, which takes every case that is no hint; there is no limit
    // of ten here either.
    if (c->quiz_class != QC_OK && c->quiz_class != QC_WRONG) continue;
    const char* label = c->label ? c->label : "";
    const int length = static_cast<int>(std::strlen(label));
    // A label that ends its own choice code early cannot be escaped in the
    // markup: it is written as it stands and named in the log.
    if (std::strpbrk(label, "}\n"))
      monitor_print(CH_SYSERR, "gquiz: answer \"%.60s\" breaks its choice code\n", label);
    // Only label characters count, not the markup. Labels of 10, 10 and 8 break before the third,
    // since 20 + 8 exceeds 26. line_used prevents a break before the first label.
    if (line_used && (line + length > 26 || c->nl)) {
      text += "\n\n";
      line = 0;
    }
    // Compared by address, so chosen must be a case of this very quiz; equal labels are not
    // confused.
    const char* mark = c != chosen ? "" : c->quiz_class == QC_OK ? ":co" : ":cf";
    text += " \\q";
    text += mark;
    text += '{';
    text += label;
    text += "}   ";
    line += length;
    line_used = true;
  }
  text += "\n\\v15\n";
  if (explain_mode != 1) {
    if (chosen) {
      if (const char* explanation = explanation_of(*chosen)) {
        char expanded[GQUIZ_TEXT_SIZE];
        expand_building_blocks(expanded, sizeof expanded, explanation);
        text += expanded;
      }
    } else {
      text += "\n\n";
    }
  }
  if (expl_position != 1) {
    // Line feeds are added in front until the whole measures at least 170; a text that is already
    // high enough gets just one.
    std::string lead = "\n";
    while (measure_text_height((lead + text).c_str()) < 170) lead += '\n';
    text = lead + text;
  }
  // Comes last so that the line feeds in front count toward the limit too; what is cut is the end
  // of the text.
  if (text.size() > GQUIZ_TEXT_SIZE - 1) text.resize(GQUIZ_TEXT_SIZE - 1);
  return text;
}
