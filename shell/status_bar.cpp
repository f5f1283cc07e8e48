// Status bar texts and the progress indicator. The indicator repaints only
// when its star count changes, so a search reporting every percent costs
// one text every five.
#include "shell/status_bar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/bidsys.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/scoring.h"
#include "core/startup.h"
#include "knowledge/conventions.h"
#include "lessons/lesson_quiz_checks.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_step_run.h"

namespace {

// Composes the status bar's texts from the current settings and hands them to the registered view.
// update_statusbar_texts refills the two panes and the quiz mark, while clear_progress_display and
// show_progress drive the indicator through a shared star count. A progress run starts with
// clear_progress_display, because it resets that count and makes the indicator visible. The pane
// widths and edges are plain arithmetic that needs no view.
status_bar_view* g_view = nullptr;
bool g_indicator_shown = false;
int g_shown_stars = 0;

// The product suffixes of the editions whose bar leaves out the
// conventions, the signal piece or the discard signals. No edition of this
// installation does.
constexpr const char* EDITION_PREFIX[3] = {"", "", ""};

bool has_edition_prefix(const char* suffix, int which) {
  const char* prefix = EDITION_PREFIX[which];
  return prefix[0] && std::strncmp(suffix, prefix, std::strlen(prefix)) == 0;
}

std::string padded(std::string text) {
  text.resize(PROGRESS_TEXT_LENGTH, ' ');
  return text;
}

// Values other than 2 and 3 get the "4" form, so unexpected settings still give a text.
const char* lead_length_text(int value, bool german, bool notrump) {
  if (notrump) {
    if (value == 3) return german ? "SA.3-5" : "NT.3-5";
    if (value == 2) return german ? "SA.2-4" : "NT.2-4";
    return german ? "SA.4" : "NT.4";
  }
  if (value == 3) return german ? "F.3-5" : "S.3-5";
  if (value == 2) return german ? "F.2-4" : "S.2-4";
  return german ? "F.4" : "S.4";
}

const char* scoring_method_name(int method, bool french) {
  switch (method) {
    case 1: return french ? "Match par quatre" : "Teamturnier";
    case 2: return french ? "Tournoi par paires" : "Paarturnier";
    case 0: return french ? "Partie libre" : "Rubber Bridge";
    default: return "";
  }
}

}  // namespace

status_widths status_pane_widths(int frame_width) {
  // A frame 1280 pixels wide gives 6, 18 and 6 characters; one of 1270 gives 6, 15 and 5.
  const int k = frame_width > 1270 ? 6 : 5;
  return {6, 3 * k, k};
}

status_pane_edges status_pane_layout(const status_widths& widths, int char_width, int frame, int indicator_right,
                                     int form_text_width, int sound_text_width, int max_right) {
  status_pane_edges e{};
  e.first = std::max(widths.first * char_width, indicator_right) + frame;
  const int form_least = widths.form * char_width, sound_least = widths.sound * char_width;
  // A wider pane never pushes the panes after it past the bar's end; the
  // short word of the sound pane is served first.
  const int sound = std::max(sound_least, std::min(sound_text_width, max_right - e.first - 2 * frame - form_least));
  // With the first edge at 116, frame 8, a least form width of 120, texts of 200 and 50 and
  // max_right 350, sound gets 50 and form 350 - 116 - 16 - 50 = 168. The edges are then 292 and
  // 350. The least widths win over max_right, so a very narrow bar can still be overrun.
  const int form = std::max(form_least, std::min(form_text_width, max_right - e.first - 2 * frame - sound));
  e.form = e.first + form + frame;
  e.sound = e.form + sound + frame;
  return e;
}

void set_status_bar_view(status_bar_view* view) { g_view = view; }

std::string compose_form_pane_text() {
  constexpr const char* GAP = "     ";
  const int language = get_ui_language();
  const bool german = language == LANG_GERMAN;
  const char* suffix = get_product_suffix();
  std::string text;

  std::string scratch;
  if (get_gmode() == GM_MINI) {
    text = "MiniBridge";
  } else if (has_convlist()) {
    const char* label = conventions_label(0, scratch, true);
    // The first five characters of the label are skipped; the length test keeps the pointer from
    // running past the end of a shorter label.
    text = std::strlen(label) > 5 ? label + 5 : "";
  } else {
    text = get_trial_bid_text(scratch);
  }
  if (!text.empty()) text += GAP;

  // Here the text ends with the scoring method; the lead and signal pieces below are not added.
  if (language == LANG_FRENCH || has_edition_prefix(suffix, 0)) {
    text += scoring_method_name(get_scoring_method(), language == LANG_FRENCH);
    return text + GAP;
  }

  const int lead = get_train_leadconv();
  if (lead != 0 && lead != 9) {
    text += german ? "Aussp. " : "Lead ";
    text += lead_length_text(get_lead_conv(0, CONTRACT_SUIT)->ln, german, false);
    text += ' ';
    text += lead_length_text(get_lead_conv(0, CONTRACT_NOTRUMP)->ln, german, true);
    text += GAP;
  }

  if (!has_edition_prefix(suffix, 1)) {
    const signal_conv& signal = *get_signal_conv(0);
    std::string piece = german ? "Mark. " : "Signal. ";
    // Values 1 and 2 replace the label together with its text, 3 appends to the label, and other
    // values leave the label alone.
    if (signal.ma == 1) piece = high_low_word();
    else if (signal.ma == 2) piece = low_high_word();
    else if (signal.ma == 3) piece += german ? "ungerade" : "odd=enc.";
    const int signalling = get_train_signalling();
    if (signalling != 0 && signalling != 9 && !has_edition_prefix(suffix, 2)) {
      if (signal.ds == 1) piece += german ? " + F.Lav." : " + S.Lav.";
      if (signal.dn == 1) piece += german ? " SA.Lav." : " NT.Lav.";
    }
    text += piece + GAP;
  }
  return text;
}

void update_statusbar_texts() {
  if (!g_view) return;
  const bool quiz = have_active_pquiz() || have_active_gquiz();
  if (g_view->has_indicator()) g_view->set_indicator_text(quiz ? "  Quiz" : "             ");
  g_view->set_pane_text(STATUS_FORM_PANE, compose_form_pane_text().c_str());
  // The lessons answer with the step's explanation mode (1 sound, 2 text,
  // 3 both), which is the kind of word shown.
  g_view->set_pane_text(STATUS_SOUND_PANE, text_sound_word(have_any_wav_item()));
}

void clear_progress_display(bool star) {
  // The count is reset even without a view or indicator, so a later run never compares with stars
  // from an earlier one.
  g_shown_stars = 0;
  if (!g_view || !g_view->has_indicator()) return;
  if (!g_indicator_shown) {
    g_indicator_shown = true;
    g_view->show_indicator();
  }
  g_view->set_indicator_text(padded(star ? "*" : " ").c_str());
}

void show_progress(int percent, int done, int total) {
  if (!g_view || !g_view->has_indicator() || percent < 0 || percent > 100) return;
  if (!(get_preference_flags2() & PREF2_SHOW_PROGRESS_BAR)) return;
  // Rounds so that 2 to 6 percent give one star, 7 gives two and 97 to 100 give twenty. At 0 and 1
  // percent the count stays 0, so just after a clear nothing is repainted.
  const int stars = (percent + 3) / 5;
  if (stars == g_shown_stars) return;
  g_shown_stars = stars;
  std::string text;
  // A total below done selects the stars; otherwise the numbers are shown, and they too change
  // only when the star count does.
  if (total >= done) {
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, " %d / %d", done, total);
    text = numbers;
  } else if (percent >= 2) {
    text.assign(stars, '*');
  }
  g_view->set_indicator_text(padded(text).c_str());
}

void reset_status_bar_for_test() {
  g_view = nullptr;
  g_indicator_shown = false;
  g_shown_stars = 0;
}
