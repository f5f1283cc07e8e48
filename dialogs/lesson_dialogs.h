// The lesson dialogs' logic, free of windows: the dialog-sound flag, the
// line counter that spreads a text over static lines, the placement beside
// the table and on the screen, and what the praise, response, after-play,
// intro and sound-management dialogs show and do. The window classes only
// move these values into their controls.
#pragma once

#include <array>
#include <cstdio>
#include <functional>
#include <string>

// ---- the dialog-sound flag ---------------------------------------------------
// (is_dialog_sound_playing and set_dialog_sound_playing: dialog_services.h)
// Starts a dialog's sound without waiting and marks it as the dialog's when
// it started: an unmarked start failure must not swallow the end notice of
// the next lesson sound. True when it plays.
bool start_dialog_sound(const char* path);

// ---- text lines ------------------------------------------------------------
inline constexpr int TEXT_LINES_MAX = 7;
inline constexpr size_t TEXT_LINE_CHARS = 511;   // one line shown
// Each newline ends a line; an empty line counts, a final newline adds
// none, an empty or null text is one empty line. At most cap lines counted
// (cap 0: all).
int count_text_lines(const char* text, int cap);
// The first seven lines of the text (*lines of them), each cut at
// TEXT_LINE_CHARS characters.
std::array<std::string, TEXT_LINES_MAX> split_text_lines(const char* text, int* lines);

// ---- placement ---------------------------------------------------------------
struct screen_point_xy {
  int x, y;
  bool operator==(const screen_point_xy&) const = default;
};

// What places a lesson dialog beside the card table: the play window's
// screen rectangle, the table in its client area, the client width, the
// system frame sizes, the screen class and character width, the declarer
// and the work area of the screen (left, top, right, bottom).
struct table_place_input {
  int window_rect[4];
  int table_rect[4];
  int client_width;
  int frame_x, frame_y;
  int screen_mode, char_width;
  int declarer;
  int work_rect[4];
};
// Centred on the play window's height; right of the table for declarer
// East, else left of it. Moved into the work area, then never above or
// left of 1.
screen_point_xy place_beside_table(const table_place_input& in, int width, int height);
// The intro's and praise's place: centred, a little left of centre; x 1
// when the screen is hardly wider than the dialog, y never below 0.
screen_point_xy place_on_screen(int screen_w, int screen_h, int width, int height);

// ---- the lesson response dialog (templates 116-119) ------------------------
inline constexpr int RESPONSE_FIRST_STATIC = 121;
struct response_plan {
  int lines;                 // 1-7 (7: seven or more)
  bool to_remark;            // seven or more lines: the explanation window
  int template_id;           // 116-119
  int font_kind;             // 9, 10 on wide screens
  // The texts of statics 121-127; short texts start on the second.
  std::array<std::string, TEXT_LINES_MAX> statics;
};
response_plan plan_response(const char* text, int screen_width);
// The run function's path for seven or more lines: the sound unmarked, the
// whole text to the explanation window (label "resp-d"). True.
bool response_to_remark(const char* text, const char* sound);

// ---- the after-play dialog (templates 120-127) -------------------------------
inline constexpr size_t PLAY_TYPE_LINE_CHARS = 127;
struct more_tricks_plan {
  int lines;                // all lines of the result text
  bool question;            // the repeat question with Yes and No
  bool play_type_shown;
  int template_id;          // 120-127
  int caption_text;         // 175, or 176 with the question
  int question_text;        // 287 goal missed, 288 reached; 0 without question
  std::string play_type_line;  // text 286, a blank and the type, cut at 127
  std::array<std::string, 5> statics;  // 121-125
};
more_tricks_plan plan_more_tricks(bool reached, bool ask, const char* play_type, const char* text);
// Sounds play unless the explain mode is text only.
bool explain_mode_plays_sound();
// The sound to play: the path unless empty or the explain mode is text only.
const char* dialog_sound_path(const char* path);

// ---- the praise dialog (template 88) ---------------------------------------
inline constexpr size_t PRAISE_TEXT_CHARS = 127;
// The language data's format filled with the count alone; only one integer
// conversion is taken, anything else stays as written. Cut at 127.
std::string praise_text(const char* format, int count);
// The praise sound, when the explain mode allows sounds: the language's
// general sound EPRAISE copied into .\TEMP, started and marked.
void play_praise_sound();

// ---- the intro (template 87) -------------------------------------------------
inline constexpr int INTRO_PAGES_MAX = 5;
inline constexpr size_t INTRO_PAGE_CHARS = 1999;
struct intro_pages {
  std::array<std::string, INTRO_PAGES_MAX> page;  // lines joined by CR LF
  int count = 0;
};
// Reads the pages of an intro text: markers "INTRO..." begin pages, every
// other line loses its first character (the line mark). Lines are read
// whole; a page longer than 1,999 characters is cut with a Syserr line.
intro_pages read_intro_pages(FILE* file);
// <lesson folder>\INTRO.LK<letter>; false when it cannot be opened.
bool load_intro_pages(intro_pages* pages);
// Text 117 alone, or with " ( i / n )" when there are two pages or more.
std::string intro_caption(int current, int count);

// The intro's pages one after the other: showing a page plays its sound.
class intro_run {
 public:
  intro_run(const intro_pages& pages, bool with_sound) : pages_(pages), with_sound_(with_sound) {}
  // Shows page i (0-based): the caption and text to put into the dialog,
  // and the page's sound started (after a second's wait before the first).
  void show_page(int i);
  // Ok: the next page, or true when the dialog closes.
  bool next();
  int current() const { return current_; }
  const std::string& caption() const { return caption_; }
  const std::string& text() const { return text_; }

 private:
  const intro_pages& pages_;
  bool with_sound_;
  int current_ = 0;
  std::string caption_, text_;
};
// Whether the intro plays sounds, having copied them into .\TEMP.
bool prepare_intro_sounds();

// ---- the sound management dialog (template 109) ---------------------------
inline constexpr int FREE_SPACE_CAP_MB = 2000;
inline constexpr int COPY_MIN_FREE_MB = 500;
// "> 2000 MB" or "812 MB"; *shown gets the value kept (capped at 2000).
std::string free_space_line(int mb, int* shown);

// The lessons' functions that the dialog calls; the defaults are the real
// ones (the free space measured afresh at every call).
struct manage_sound_ops {
  std::function<int()> free_mb;
  std::function<bool()> sound_dir_relative;
  std::function<int()> copy_to_disk;
  std::function<int()> remove_from_disk;
  std::function<int()> clear_cache;
  std::function<void(bool)> wait_cursor;
  static manage_sound_ops real();
};

class manage_sound {
 public:
  explicit manage_sound(manage_sound_ops ops) : ops_(std::move(ops)) {}
  // Set-up and after a copy or removal: the space line, the radio buttons
  // and the two action buttons.
  void refresh();
  void show_free_space();
  // The three actions; each asks and reports through message boxes.
  void copy();
  void remove();
  void empty_cache();

  const std::string& space_line() const { return space_line_; }
  int free_mb() const { return free_mb_; }
  bool checked(int id) const { return id == 420 ? on_cd_ : id == 421 ? !on_cd_ : false; }
  bool enabled(int id) const { return id == 422 ? copy_on_ : id == 423 ? remove_on_ : true; }
  // What the last refresh changed: 1 all, 2 the space line only.
  int refreshed() const { return refreshed_; }

 private:
  manage_sound_ops ops_;
  std::string space_line_;
  int free_mb_ = 0;
  bool on_cd_ = false, copy_on_ = false, remove_on_ = false;
  int refreshed_ = 0;
};
