// The lesson dialogs' logic: the dialog-sound flag, the text lines, the
// placements, and the praise, response, after-play, intro and
// sound-management dialogs' values and actions.
#include "dialogs/lesson_dialogs.h"

#include <cstring>

#include "core/bridge.h"
#include "core/helpers.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "core/textformat.h"
#include "core/timing.h"
#include "dialogs/dialog_services.h"
#include "lessons/lesson_reader.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_sink.h"
#include "lessons/lesson_sound.h"

namespace {

// Set once a dialog's sound has really started. The response handed to the explanation window and
// the intro pages play their sounds without touching it.
bool g_dialog_sound_playing = false;

// The one explain mode that silences the dialogs; every other value lets sounds play.
constexpr int EXPLAIN_TEXT_ONLY = 2;
constexpr int TEXT_RESPONSE_OK = 175, TEXT_REPEAT_QUESTION = 176, TEXT_INTRO = 117;
constexpr int TEXT_PLAY_TYPE = 286, TEXT_GOAL_MISSED = 287, TEXT_GOAL_REACHED = 288;
constexpr int TEXT_COPY_ASK = 251, TEXT_COPIED = 252, TEXT_REMOVE_ASK = 253, TEXT_REMOVED = 254,
              TEXT_CACHE_EMPTIED = 255;

// Walks the lines of a text: calls take(index, start, length) for each, up
// to cap lines (0: all); the number of lines.
template <typename F>
int walk_lines(const char* text, int cap, F take) {
  // A null text is walked as an empty one, so take is called at least once and the result is never
  // below 1.
  if (!text) text = "";
  int n = 0;
  const char* p = text;
  for (;;) {
    const char* end = std::strchr(p, '\n');
    const size_t length = end ? static_cast<size_t>(end - p) : std::strlen(p);
    take(n, p, length);
    ++n;
    // Tested after take, so the index handed out stays below a positive cap. Callers that fill a
    // fixed array rely on this.
    if (cap > 0 && n >= cap) break;
    // Example: "a\nb\n" gives two lines, while "a\n\n" also gives two, "a" and an empty one,
    // because only the very last newline is swallowed.
    if (!end || end[1] == '\0') break;  // the text's end, or a final newline
    p = end + 1;
  }
  return n;
}

// The number's string is a local that outlives the message box call, so the pointer passed as the
// text's argument stays valid while the box is open.
int report_count(int text_id, int count) {
  const std::string number = std::to_string(count);
  return message_box(0, MBX_OK, text_id, nullptr, nullptr, {number.c_str()});
}

}  // namespace

// ---- the dialog-sound flag ---------------------------------------------------
bool is_dialog_sound_playing() { return g_dialog_sound_playing; }
void set_dialog_sound_playing(bool on) { g_dialog_sound_playing = on; }

// The tests run left to right, so play_sound never gets a null or empty path. On failure the flag
// keeps its former value; it is not cleared.
bool start_dialog_sound(const char* path) {
  if (!path || !path[0] || !play_sound(path, false, false)) return false;
  set_dialog_sound_playing(true);
  return true;
}

// ---- text lines ------------------------------------------------------------
int count_text_lines(const char* text, int cap) {
  // Shares its walker with split_text_lines, so with the same cap the count and the split lines
  // always agree.
  return walk_lines(text, cap, [](int, const char*, size_t) {});
}

std::array<std::string, TEXT_LINES_MAX> split_text_lines(const char* text, int* lines) {
  std::array<std::string, TEXT_LINES_MAX> out;
  // The cap keeps i inside the array. Entries past the last line stay empty strings, which callers
  // copy into controls as blanks.
  const int n = walk_lines(text, TEXT_LINES_MAX, [&](int i, const char* p, size_t length) {
    out[static_cast<size_t>(i)].assign(p, length < TEXT_LINE_CHARS ? length : TEXT_LINE_CHARS);
  });
  if (lines) *lines = n;
  return out;
}

// ---- placement ---------------------------------------------------------------
screen_point_xy place_beside_table(const table_place_input& in, int width, int height) {
  // The top that centres the dialog on the window, shifted by the frame. With a window from 0 to
  // 700, a height of 300 and frame_y 4, v is 204 and top becomes 208. At v = -3 the sum v + 4 is
  // just 1, so anything lower is set to 1 directly.
  const int v = (in.window_rect[1] + in.window_rect[3] - height) / 2 + in.frame_y;
  int top = v < -3 ? 1 : v + 4;
  const bool roomy = in.screen_mode > 2 || (in.screen_mode == 2 && in.char_width < 10);
  // With room the dialog is centred in the gap beside the table, otherwise it sits 4 pixels from
  // the table's edge. For declarer 1, a table ending at 700, a client width of 1000 and a dialog
  // 200 wide, the offset is 750 with room and 704 without.
  int offset;
  if (in.declarer == 1)
    offset = roomy ? in.table_rect[2] + (in.client_width - in.table_rect[2] - width) / 2 : in.table_rect[2] + 4;
  else
    offset = roomy ? (in.table_rect[0] - width) / 2 : in.table_rect[0] - width - 4;
  // The table's offsets are relative to the client area; the window's left edge and the frame
  // width turn them into screen coordinates.
  int left = in.window_rect[0] + in.frame_x + offset;
  // Into the work area first: beside a table near the screen's edge the
  // dialog would leave the screen.
  if (left + width > in.work_rect[2]) left = in.work_rect[2] - width;
  // The left edge is checked after the right one, so a dialog wider than the work area keeps its
  // left side visible. The vertical pair below follows the same order with the top.
  if (left < in.work_rect[0]) left = in.work_rect[0];
  if (top + height > in.work_rect[3]) top = in.work_rect[3] - height;
  if (top < in.work_rect[1]) top = in.work_rect[1];
  if (left <= 0) left = 1;
  if (top < 1) top = 1;
  return {left, top};
}

screen_point_xy place_on_screen(int screen_w, int screen_h, int width, int height) {
  // The limit of 24 keeps the centred value positive: a difference of 24 gives 12 - 10 = 2, and
  // anything smaller takes 1. A screen of 1024 and a dialog of 500 give 252.
  const int x = screen_w - width < 24 ? 1 : (screen_w - width) / 2 - 10;
  const int y = (screen_h - height) / 2;
  return {x, y < 0 ? 0 : y};
}

// ---- the lesson response dialog ----------------------------------------------
response_plan plan_response(const char* text, int screen_width) {
  response_plan p{};
  p.lines = count_text_lines(text, TEXT_LINES_MAX);
  // The count stops at the cap, so 7 stands for seven or more. The caller then leaves this plan's
  // template and statics unused.
  p.to_remark = p.lines >= TEXT_LINES_MAX;
  const bool wide = screen_width >= 1320;
  // Starts at 116, adds 2 for more than five lines and 1 for a wide screen. Three lines at 1024
  // give 116, six lines at 1920 give 119.
  p.template_id = 116 + 2 * (p.lines > 5 ? 1 : 0) + (wide ? 1 : 0);
  p.font_kind = wide ? 10 : 9;
  int n = 0;
  const std::array<std::string, TEXT_LINES_MAX> lines = split_text_lines(text, &n);
  // A short text starts on the second line of the dialog.
  const int first = n <= 3 ? 1 : 0;
  // Two lines land in entries 1 and 2, which are controls 122 and 123; four lines or more start at
  // entry 0.
  for (int i = 0; i < n && first + i < TEXT_LINES_MAX; ++i) p.statics[static_cast<size_t>(first + i)] = lines[static_cast<size_t>(i)];
  return p;
}

// The result depends neither on the sound starting nor on a sink being present; without a sink the
// text is not shown.
bool response_to_remark(const char* text, const char* sound) {
  if (sound && sound[0]) play_sound(sound, false, false);
  if (lesson_sink* s = get_lesson_sink()) s->show_remark(text ? text : "", "resp-d");
  return true;
}

// ---- the after-play dialog ---------------------------------------------------
more_tricks_plan plan_more_tricks(bool reached, bool ask, const char* play_type, const char* text) {
  more_tricks_plan p{};
  // Counts every line, although at most five are shown below; the count also decides how many
  // statics the window creates.
  p.lines = count_text_lines(text, 0);
  // A missed goal always asks for a repeat; a reached one asks only when the caller wants it.
  p.question = !reached || ask;
  p.play_type_shown = play_type && play_type[0];
  const bool long_text = p.lines >= 4;
  // Each missing feature adds its own step, so the eight combinations fill 120 to 127. A play
  // type, five lines and a question give 120; no play type, two lines and no question give 127.
  p.template_id = 120 + (p.play_type_shown ? 0 : 4) + (long_text ? 0 : 2) + (p.question ? 0 : 1);
  p.caption_text = p.question ? TEXT_REPEAT_QUESTION : TEXT_RESPONSE_OK;
  p.question_text = !p.question ? 0 : reached ? TEXT_GOAL_REACHED : TEXT_GOAL_MISSED;
  if (p.play_type_shown) {
    std::string line = get_text(TEXT_PLAY_TYPE);
    line += ' ';
    line += play_type;
    if (line.size() > PLAY_TYPE_LINE_CHARS) line.resize(PLAY_TYPE_LINE_CHARS);
    p.play_type_line = line;
  }
  int n = 0;
  const std::array<std::string, TEXT_LINES_MAX> lines = split_text_lines(text, &n);
  // Takes the first five of the seven split lines; later ones are dropped.
  for (size_t i = 0; i < p.statics.size(); ++i) p.statics[i] = lines[i];
  return p;
}

bool explain_mode_plays_sound() { return get_explain_mode() != EXPLAIN_TEXT_ONLY; }

// Folds all silent cases into null, so the after-play dialog has to test only the pointer. The
// result is the caller's own pointer, not a copy.
const char* dialog_sound_path(const char* path) { return path && path[0] && explain_mode_plays_sound() ? path : nullptr; }

// ---- the praise dialog -------------------------------------------------------
std::string praise_text(const char* format, int count) {
  char out[PRAISE_TEXT_CHARS + 1];
  format_text_args(out, sizeof out, format ? format : "", {count});
  return out;
}

void play_praise_sound() {
  if (!explain_mode_plays_sound()) return;
  char path[PATH_BUFFER];
  // Must precede the start, since the copy supplies the path that is then played.
  copy_wavs_general(path, "EPRAISE", true, false);
  start_dialog_sound(path);
}

// ---- the intro ---------------------------------------------------------------
intro_pages read_intro_pages(FILE* file) {
  intro_pages out;
  if (!file) return out;
  int current = 0;
  bool cut_reported = false;
  std::string line;
  int c = 0;
  // The end of the file is tested only after the line read has been handled, so a last line
  // without a newline still counts.
  while (c != EOF) {
    line.clear();
    while ((c = std::fgetc(file)) != EOF && c != '\n') line += static_cast<char>(c);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // Wholly empty lines are skipped. A blank line within a page needs its line mark alone, which
    // then adds just the line break.
    if (line.empty()) continue;
    std::string& page = out.page[static_cast<size_t>(current)];
    if (line.compare(0, 5, "INTRO") == 0) {
      // A marker before any text belongs to the first page, so a file may begin with or without
      // one. Later markers always advance, and two in a row leave an empty page.
      if (current == 0 && page.empty()) continue;
      // A further marker on the fifth page ends the reading; the rest of the file is ignored.
      if (current == INTRO_PAGES_MAX - 1) break;
      ++current;
      continue;
    }
    if (!page.empty()) page += "\r\n";
    // The line is not empty here, so position 1 is always valid, even for a line holding only its
    // mark.
    page.append(line, 1, std::string::npos);
    if (page.size() > INTRO_PAGE_CHARS) {
      page.resize(INTRO_PAGE_CHARS);
      // Reported once per file, for the first page that overflows; later cuts are silent.
      if (!cut_reported) monitor_print(CH_SYSERR, "intro page %d cut at %d characters\n", current + 1,
                                       static_cast<int>(INTRO_PAGE_CHARS));
      cut_reported = true;
    }
  }
  // The reader cannot leave the first page while it is empty, so an empty first page means that no
  // page has text.
  out.count = out.page[0].empty() ? 0 : current + 1;
  return out;
}

bool load_intro_pages(intro_pages* pages) {
  FILE* file = open_lesson_file("INTRO", false, true, false);
  if (!file) return false;
  *pages = read_intro_pages(file);
  // Closed through the lesson reader that opened it, and only after a successful open. On failure
  // *pages is left untouched.
  close_lesson_file();
  return true;
}

std::string intro_caption(int current, int count) {
  std::string caption = get_text(TEXT_INTRO);
  if (count >= 2) caption += " ( " + std::to_string(current) + " / " + std::to_string(count) + " )";
  return caption;
}

// Caption and text are set before the sound is considered, so a silent run shows the same pages.
// An index outside the array gives an empty text.
void intro_run::show_page(int i) {
  current_ = i + 1;
  text_ = i >= 0 && i < INTRO_PAGES_MAX ? pages_.page[static_cast<size_t>(i)] : std::string();
  caption_ = intro_caption(current_, pages_.count);
  if (!with_sound_) return;
  char name[16], path[PATH_BUFFER];
  std::snprintf(name, sizeof name, "INTRO%d", current_);
  get_temp_wav_path(path, name);
  if (i == 0) wait_ms(1000);
  // The intro's sounds stay unmarked: no lesson step runs at the intro.
  play_sound(path, false, false);
}

bool intro_run::next() {
  // current_ counts from 1, so it is also the 0-based index of the following page: with page 1 of
  // 3 shown, show_page(1) brings up the second.
  if (current_ < pages_.count) {
    show_page(current_);
    return false;
  }
  return true;
}

// Has to run before the first page is shown, because show_page only builds the path in the
// temporary folder and copies nothing.
bool prepare_intro_sounds() {
  if (!explain_mode_plays_sound()) return false;
  copy_wavs_for_intro();
  return true;
}

// ---- the sound management dialog -------------------------------------------
std::string free_space_line(int mb, int* shown) {
  std::string line;
  // Exactly 2000 already gets the "> " sign. 3500 gives "> 2000 MB", with 2000 in *shown.
  if (mb >= FREE_SPACE_CAP_MB) {
    line = "> ";
    mb = FREE_SPACE_CAP_MB;
  }
  line += std::to_string(mb) + " MB";
  if (shown) *shown = mb;
  return line;
}

manage_sound_ops manage_sound_ops::real() {
  manage_sound_ops ops;
  ops.free_mb = [] {
    // Measured first, so that the figure read next is a fresh one.
    measure_free_disk();
    return get_free_disk_mb();
  };
  ops.sound_dir_relative = [] { return is_sound_dir_relative(); };
  ops.copy_to_disk = [] { return copy_wavs_to_disk(); };
  ops.remove_from_disk = [] { return remove_wavs_from_disk(); };
  ops.clear_cache = [] { return clear_wav_cache(true); };
  // Does nothing, but must be set: calling an empty std::function throws. The window class puts
  // the real cursor change here.
  ops.wait_cursor = [](bool) {};
  return ops;
}

void manage_sound::show_free_space() {
  space_line_ = free_space_line(ops_.free_mb(), &free_mb_);
  refreshed_ = 2;
}

void manage_sound::refresh() {
  // Comes first because copy_on_ needs the new free_mb_, and because it sets refreshed_ to 2,
  // which the last line here must override with 1.
  show_free_space();
  on_cd_ = !ops_.sound_dir_relative();
  remove_on_ = !on_cd_;
  // Copying and removing are never enabled together: one needs the sounds on the CD, the other on
  // disk. Exactly 500 MB free is enough to copy.
  copy_on_ = on_cd_ && free_mb_ >= COPY_MIN_FREE_MB;
  refreshed_ = 1;
}

// Answering anything but Yes changes nothing. After Yes the state is refreshed before the count is
// reported, so the space line already includes the copied files.
void manage_sound::copy() {
  if (message_box(2, MBX_YESNO, TEXT_COPY_ASK, nullptr, nullptr) != IDX_YES) return;
  ops_.clear_cache();
  ops_.wait_cursor(true);
  const int n = ops_.copy_to_disk();
  ops_.wait_cursor(false);
  refresh();
  report_count(TEXT_COPIED, n);
}

void manage_sound::remove() {
  if (message_box(2, MBX_YESNO, TEXT_REMOVE_ASK, nullptr, nullptr) != IDX_YES) return;
  ops_.wait_cursor(true);
  const int n = ops_.remove_from_disk();
  ops_.wait_cursor(false);
  refresh();
  report_count(TEXT_REMOVED, n);
}

// Acts without asking first. Where the sounds lie does not change, so only the space line is
// renewed and refreshed_ stays 2.
void manage_sound::empty_cache() {
  const int n = ops_.clear_cache();
  show_free_space();
  report_count(TEXT_CACHE_EMPTIED, n);
}
