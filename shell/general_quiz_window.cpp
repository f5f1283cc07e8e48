// The general quiz window and the text form of the choice quiz.
#include "shell/general_quiz_window.h"

#include "classlib/application.h"
#include "core/auction.h"
#include "core/gamestate.h"
#include "core/help.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "dialogs/dialog_services.h"
#include "graphics/card_sets.h"
#include "graphics/graphics_services.h"
#include "lessons/lesson_model.h"
#include "lessons/lesson_quiz_checks.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_shell.h"
#include "shell/remark_window.h"
#include "shell/screen_metrics.h"
#include "shell/shell_services.h"
#include "shell/sound_player.h"
#include "shell/text_window.h"

// The quiz window now open, or null. open_general_quiz closes the old window before it stores a
// new one, so there is one at most.
TGeneralQuizWindow* general_quiz_window = nullptr;

namespace {

constexpr int CH_QUIZ = 4;
// Answer k has the command id 920 + k. Ten answers end at 929, clear of the hint and help ids.
constexpr int FIRST_ANSWER_ID = 920, HINT_ID = 980, HELP_ID = 981;
constexpr int QUIZ_ICON = 3;
constexpr int TEXT_HINT = 20, TEXT_HELP = 36;
constexpr int TAB_ELEM_1 = 60;

// Collects the current screen, game and system values, so that general_quiz_layout itself can stay
// a pure computation.
gquiz_layout layout_of(const gquiz_item& quiz) {
  gquiz_layout_input in = {};
  in.char_width = g_screen.char_width, in.char_height = g_screen.char_height;
  in.screen_mode = g_screen.screen_mode;
  in.expl_position = g_screen.expl_position;
  in.game_state = get_gstat();
  in.declarer = get_declarer();
  for (int i = 0; i < 4; ++i) in.window_rect[i] = g_layout.window_rect[i], in.table_rect[i] = g_layout.table_rect[i];
  in.frame_x = GetSystemMetrics(SM_CXFRAME), in.frame_y = GetSystemMetrics(SM_CYFRAME);
  in.line_height = get_text_line_height();
  in.button_height = g_layout.button_height;
  return general_quiz_layout(in, quiz);
}

COLORREF table_colour(int index) {
  COLORREF c;
  GetColorRef(&c, index);
  return c;
}

}  // namespace

// The answer range follows GQUIZ_MAX_ANSWERS, so a larger limit must still end below HINT_ID.
const TResponseTable& TGeneralQuizWindow::Table() {
  static const TResponseTable table{
      "TGeneralQuizWindow",
      &TWindow::Table(),
      {ev_command_range<&TGeneralQuizWindow::CmAnswer>(FIRST_ANSWER_ID, FIRST_ANSWER_ID + GQUIZ_MAX_ANSWERS - 1),
       ev_command<&TGeneralQuizWindow::CmHint>(HINT_ID), ev_command<&TGeneralQuizWindow::CmHelp>(HELP_ID),
       ev_message<&TGeneralQuizWindow::EvSize>(WM_SIZE)}};
  return table;
}

// The geometry is computed once, here; later size changes move only the question's text window.
// The quiz is kept as a pointer and read again when an answer is clicked, so it must outlive the
// window.
TGeneralQuizWindow::TGeneralQuizWindow(const gquiz_item* quiz) : TWindow(nullptr), item(quiz) {
  const gquiz_layout g = layout_of(*quiz);
  answer_count = g.answer_count;
  text_height = g.text_height;
  Attr.Style = WS_OVERLAPPED | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
  Attr.X = g.x, Attr.Y = g.y, Attr.W = g.width, Attr.H = g.height;
  const int h = g_layout.button_height;
  // A height above 0 means that the plan found a question, so heading and its text are not null
  // here.
  if (text_height > 0) {
    text_window = new TMultiTextWindow(this, TW_PANEL, false, false, quiz->heading->text);
    text_window->SetBackground(table_colour(TAB_ELEM_1));
  }
  // The button index is the k of quiz_answer; CmAnswer relies on this to get from the command id
  // back to the case.
  for (int k = 0; k < answer_count; ++k) {
    const gquiz_choice* c = quiz_answer(*quiz, k);
    answer_buttons[k] = new TOwnerDrawButton(this, FIRST_ANSWER_ID + k, c && c->label ? c->label : "",
                                             g.answer_x[k], g.answer_y[k], g.button_width, h);
  }
  help_button = new TOwnerDrawButton(this, HELP_ID, get_text(TEXT_HELP), g.help_x, g.help_y, g.button_width, h);
  if (g.has_hint)
    hint_button = new TOwnerDrawButton(this, HINT_ID, get_text(TEXT_HINT), g.hint_x, g.hint_y, g.button_width, h);
}

// The test for this matters because a closed window may be deleted later, when general_quiz_window
// already points to its successor, which must stay.
TGeneralQuizWindow::~TGeneralQuizWindow() {
  // The text window and the buttons are child objects: the window tree
  // deletes them.
  if (general_quiz_window == this) general_quiz_window = nullptr;
}

void TGeneralQuizWindow::SetupWindow() {
  TWindow::SetupWindow();
  // The first size came before the children existed.
  RECT client{};
  GetClientRect(GetHandle(), &client);
  // The client size is packed as WM_SIZE packs it, width in the low word and height in the high
  // word, so the handler can be called directly.
  EvSize(SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

// Windows sends WM_DRAWITEM to the parent of an owner-drawn button, so the window has to hand it
// on to the button class. What that does not take goes the usual way.
LRESULT TGeneralQuizWindow::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DRAWITEM && TOwnerDrawButton::DrawItem(lp)) return TRUE;
  return TWindow::WindowProc(msg, wp, lp);
}

LRESULT TGeneralQuizWindow::EvSize(WPARAM type, LPARAM size) {
  const LRESULT result = DefaultProcessing(WM_SIZE, type, size);
  // Without a question there is no text window, and the first WM_SIZE can arrive before its handle
  // exists.
  if (!text_window || !text_window->GetHandle()) return result;
  const int m = g_layout.box_text_indent, g = g_layout.box_line_unit;
  // With an indent of 8 and a client width of 300 the text window starts at 9 and is 281 wide, so
  // it ends at 290.
  SetWindowPos(text_window->GetHandle(), nullptr, m + 1, g + 1, LOWORD(size) - 2 * m - 3, g + text_height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return result;
}

// Draws the framed area behind the answer buttons. Its lower edge repeats the plan's formula for
// frame_bottom, so a change of the row height has to be made in both: 7 answers make 3 rows and
// end 8 character heights below the question.
void TGeneralQuizWindow::Paint(HDC dc, bool, const RECT&) {
  const int m = g_layout.box_text_indent, c = g_screen.char_height;
  RECT client{};
  GetClientRect(GetHandle(), &client);
  RECT window{};
  GetWindowRect(GetHandle(), &window);
  static const uint8_t kChecker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  HBRUSH brush = MakePatternBrush(kChecker);
  const int saved = SaveDC(dc);
  SetTextColor(dc, table_colour(TAB_ELEM_1));  // clear bits
  SetBkColor(dc, RGB(255, 255, 255));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  if (brush) SelectObject(dc, brush);
  Rectangle(dc, m + 1, text_height + 3 * c / 2, (window.right - window.left) - 3 * m - 3,
            text_height + 2 * c + 2 * c * ((answer_count + 2) / 3));
  // Restoring takes the brush out of the device context first; GDI does not delete an object that
  // is still selected.
  RestoreDC(dc, saved);
  if (brush) DeleteObject(brush);
}

// Result 0 closes the quiz and goes on with the lesson, 2 only closes it, and with other results
// the window stays open for another try.
void TGeneralQuizWindow::CmAnswer(UINT id) {
  const int k = static_cast<int>(id) - FIRST_ANSWER_ID;
  monitor_print(CH_QUIZ, " -- CaseX %d\n", k);
  const gquiz_choice* c = quiz_answer(*item, k);
  if (!c) return;
  // The check gets the label, not the number of the case.
  const int rc = check_train_choice(c->label ? c->label : "");
  if (rc == 0) {
    // The window goes here; its deletion waits until this command is over,
    // and nothing of it is read afterwards.
    close_general_quiz();
    monitor_print(CH_QUIZ, "-- after train choice\n");
    // The flag is set before the next step runs. The old window is already gone by then, so a quiz
    // that this step might open is not closed by mistake.
    set_gquiz_answered(true);
    run_next_lesson_step();
  } else if (rc == 2) {
    close_general_quiz();
  }
}

// The window stays open, so the user can still answer after reading the hint.
void TGeneralQuizWindow::CmHint() { show_train_choice_quiz_hint(); }
void TGeneralQuizWindow::CmHelp() { show_help("generalquiz"); }

// A null quiz only closes the open one. An embedded quiz goes to the explanation window as text
// and gets no window of its own.
void open_general_quiz(const gquiz_item* quiz, const char* sound_path) {
  monitor_print(CH_QUIZ, " --> open_general_quiz\n");
  close_general_quiz();
  if (quiz && quiz->embedded) {
    show_general_quiz_text(quiz, nullptr);
  } else if (quiz) {
    auto* w = new TGeneralQuizWindow(quiz);
    // Stored before Create, so after a failure the deletion below also resets the pointer, through
    // the destructor.
    general_quiz_window = w;
    w->SetCaption("Quiz");
    if (!w->Create()) {
      delete w;
    } else {
      HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(QUIZ_ICON));
      if (icon) SendMessageA(w->GetHandle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    }
  }
  // Reached on every path, so the sound is also tried for an embedded quiz or after a failed
  // Create. The flag is set only if playing started.
  if (sound_path && *sound_path && mci_play_sound(sound_path, false, false)) set_dialog_sound_playing(true);
  monitor_print(CH_QUIZ, " <-- open_general_quiz\n");
}

// May be called when no quiz is open.
void close_general_quiz() {
  monitor_print(CH_QUIZ, " --> close_general_quiz\n");
  if (TGeneralQuizWindow* w = general_quiz_window) {
    // Cleared before Destroy, so a nested call during the destruction finds nothing to close.
    general_quiz_window = nullptr;
    w->Destroy();
    if (TApplication* app = TApplication::Current()) {
      // The caller may be a command handler of this same window, so the object must not be deleted
      // on the spot. Only without an application object is it deleted directly.
      app->Condemn(w);
    } else {
      delete w;
    }
  }
  monitor_print(CH_QUIZ, " <-- close_general_quiz\n");
}

// chosen is null as long as no answer has been picked; the text then has no mark and no
// explanation.
void show_general_quiz_text(const gquiz_item* quiz, const gquiz_choice* chosen) {
  if (!quiz) return;
  const std::string text = general_quiz_text(*quiz, chosen, get_effective_explain_mode(), g_screen.expl_position);
  monitor_print(CH_DEBUG, "- gquiz string:\n%s\n", text.c_str());
  // In this position general_quiz_text puts no line feeds in front, so an empty window gets its
  // two blank lines here.
  if (g_screen.expl_position == 1 && !remark_has_text()) update_remark_window("\n\n", false, "gqmt1");
  update_remark_window(text.c_str(), false, "gqmt");
}
