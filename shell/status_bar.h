// The status bar's contents: the widths of its panes, the quiz and search
// progress indicator, the pane of game form, scoring and conventions, and
// the pane that says whether the lesson step speaks. The window side draws
// them through a small view; tests record it.
#pragma once

#include <string>

inline constexpr int STATUS_FIRST_PANE = 1101, STATUS_FORM_PANE = 1103, STATUS_SOUND_PANE = 1105;
inline constexpr int STATUS_INDICATOR = 1121;
inline constexpr int PROGRESS_TEXT_LENGTH = 63;

// Pane widths in average characters of the bar's font, by the main frame's
// width in pixels.
struct status_widths {
  int first, form, sound;
};
status_widths status_pane_widths(int frame_width);

// The indicator shows at most twenty stars: 100 percent.
inline constexpr int PROGRESS_MAX_STARS = 20;

// The panes' right edges in pixels. Each pane is at least its characters
// wide; the first also frames the indicator, which ends at indicator_right;
// the sound pane and then the form pane widen to their texts as far as the
// sound pane still ends within max_right. frame is what a pane adds around
// its contents.
struct status_pane_edges {
  int first, form, sound;
};
status_pane_edges status_pane_layout(const status_widths& widths, int char_width, int frame, int indicator_right,
                                     int form_text_width, int sound_text_width, int max_right);

class status_bar_view {
 public:
  virtual ~status_bar_view() = default;
  virtual bool has_indicator() = 0;
  virtual void show_indicator() = 0;
  virtual void set_indicator_text(const char* text) = 0;
  virtual void set_pane_text(int id, const char* text) = 0;
};
// Registers the built bar (null removes it); before it every operation
// does nothing.
void set_status_bar_view(status_bar_view* view);

void update_statusbar_texts();
void clear_progress_display(bool star);
void show_progress(int percent, int done, int total);

// The text of pane 1103 for the current settings.
std::string compose_form_pane_text();
void reset_status_bar_for_test();
