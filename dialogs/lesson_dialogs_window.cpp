// The lesson dialogs' windows: the praise, the lesson response, the
// after-play result, the intro pages and the sound management. Each moves
// the values of its logic (dialogs/lesson_dialogs.h) into its controls.
// The engine's language header comes before <windows.h>, whose LANG_*
// macros would otherwise rename its constants.
#include "core/language.h"

#include <windows.h>

#include <memory>

#include "classlib/dialog.h"
#include "classlib/module.h"
#include "core/auction.h"
#include "core/help.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "dialogs/dialog_window_kit.h"
#include "dialogs/dialog_services.h"
#include "dialogs/lesson_dialogs.h"
#include "graphics/static_controls.h"
#include "lessons/lesson_sink.h"
#include "shell/dialog_texts.h"
#include "shell/language_library.h"
#include "shell/mdi_client.h"
#include "shell/play_window.h"
#include "shell/screen_metrics.h"
#include "shell/shell_settings.h"
#include "shell/text_window.h"

namespace {

constexpr int WORD_OK = 149, WORD_YES = 152, WORD_NO = 153;
constexpr int PRAISE_DIALOG_ID = 88, SOUND_DIALOG_ID = 109, INTRO_DIALOG_ID = 87;
constexpr int LOGO_ID = 19, TEXT_BOX_ID = 104;
constexpr UINT PLACE_FLAGS = SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

// The outer size with border and caption, which is what the placement functions expect. The window
// must already exist.
SIZE window_size(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// The flags do not include SWP_NOSIZE, so the measured size has to be passed back unchanged or the
// dialog would be resized.
void move_to(HWND window, screen_point_xy at, SIZE size) {
  SetWindowPos(window, nullptr, at.x, at.y, size.cx, size.cy, PLACE_FLAGS);
}

// Centred on the screen size in use (the intro and the praise).
void place_dialog_on_screen(HWND window) {
  const SIZE size = window_size(window);
  move_to(window, place_on_screen(g_screen.screen_cx, g_screen.screen_cy, size.cx, size.cy), size);
}

// Lesson dialogs belong to the play window while there is one; the fallback serves only when there
// is none.
TWindow* play_window_or(TWindow* fallback) {
  TPlayWindow* pw = get_play_window();
  return pw ? static_cast<TWindow*>(pw) : fallback;
}

// ---- the praise --------------------------------------------------------------
class TExtraPraiseDlg : public TDialog {
 public:
  // with_sound is fixed here for the dialog's whole life, so the destructor's decision to close
  // the sound does not depend on a later change of the explain mode.
  TExtraPraiseDlg(TWindow* parent, int count, bool with_sound)
      : TDialog(parent, PRAISE_DIALOG_ID, language_module()), with_sound_(with_sound), count_(count) {
    new TLogo(this, LOGO_ID, "EPRAISE");
    text_box_ = new TEdit(this, TEXT_BOX_ID);
  }
  ~TExtraPraiseDlg() override {
    if (with_sound_) ZCloseSound("~EXTD");
  }

  void SetupWindow() override {
    // The base set-up comes first in each of these dialogs: placing, texts and controls all need
    // the window handle.
    TDialog::SetupWindow();
    set_own_dialog_texts(this);
    place_dialog_on_screen(handle_);
    if (with_sound_) play_praise_sound();
    // The text box first holds the format, not the final text. It is read out, filled with the
    // count and written back, so this must happen only once and after the dialog's own texts are
    // set. The buffer has room for the 127 characters that praise_text can return, plus the
    // terminator.
    char format[PRAISE_TEXT_CHARS + 1];
    text_box_->GetText(format, sizeof format);
    text_box_->SetText(praise_text(format, count_).c_str());
  }

 private:
  TEdit* text_box_;
  bool with_sound_;
  int count_;
};

// ---- the lesson response -----------------------------------------------------
class TResponseDlg : public TDialog {
 public:
  // The plan is copied, but caption and sound are kept as bare pointers. The caller's strings must
  // live until the dialog has closed, which holds for the modal run below.
  TResponseDlg(TWindow* parent, const char* caption, const response_plan& plan, const char* sound)
      : TDialog(parent, plan.template_id, language_module()), plan_(plan), caption_(caption), sound_(sound) {
    monitor_print(CH_DEBUG, "- response dlg, lines %d\n", plan.lines);
    // Follows the template choice in plan_response: six lines bring a template with seven statics,
    // up to five lines one with five. The two limits must change together.
    const int count = plan.lines >= 6 ? TEXT_LINES_MAX : 5;
    for (int i = 0; i < count; ++i)
      statics_[static_cast<size_t>(i)] = new TMStatic(this, RESPONSE_FIRST_STATIC + i, plan.font_kind);
  }

  void SetupWindow() override {
    TDialog::SetupWindow();
    set_own_dialog_texts(this);
    // A null or empty caption leaves the title as the template and the dialog's own texts have set
    // it.
    if (caption_ && caption_[0]) SetWindowTextA(handle_, caption_);
    place_dialog_beside_table(handle_);
    if (sound_ && sound_[0]) start_dialog_sound(sound_);
    // Entries without a control stay null and are passed over. No text is lost by that: up to
    // three lines start at entry 1 and end at 3 at the latest, four or five lines use entries 0 to
    // 4.
    for (size_t i = 0; i < statics_.size(); ++i)
      if (statics_[i]) statics_[i]->SetText(plan_.statics[i].c_str());
  }

 private:
  response_plan plan_;
  const char* caption_;
  const char* sound_;
  std::array<TMStatic*, TEXT_LINES_MAX> statics_{};
};

// ---- the after-play result ---------------------------------------------------
class TMoreTricksDlg : public TDialog {
 public:
  // The sound pointer is kept, not copied, and may be null for silence; the plan is a copy.
  TMoreTricksDlg(TWindow* parent, const more_tricks_plan& plan, const char* sound)
      : TDialog(parent, plan.template_id, nullptr), plan_(plan), sound_(sound) {
    // Control 301 is used only with a play type, which matches templates 120 to 123; otherwise
    // play_type_ stays null and is tested before use.
    if (plan.play_type_shown) play_type_ = new TStatic(this, 301);
    // Uses the same limit of four lines as the template choice in plan_more_tricks, so a result of
    // three lines or fewer gets exactly the statics 121 to 123.
    const int count = plan.lines >= 4 ? 5 : 3;
    for (int i = 0; i < count; ++i) statics_[static_cast<size_t>(i)] = new TMStatic(this, RESPONSE_FIRST_STATIC + i, 10);
  }

  void SetupWindow() override {
    TDialog::SetupWindow();
    SetWindowTextA(handle_, get_text(plan_.caption_text));
    place_dialog_beside_table(handle_);
    // A null test is enough, since the run function has passed the path through dialog_sound_path,
    // which turns an empty one into null.
    if (sound_) start_dialog_sound(sound_);
    for (size_t i = 0; i < statics_.size(); ++i)
      if (statics_[i]) statics_[i]->SetText(plan_.statics[i].c_str());
    if (play_type_) play_type_->SetText(plan_.play_type_line.c_str());
    // With a question Yes is IDOK and No is IDCANCEL. Without one the OK text goes on the IDCANCEL
    // button, so closing a plain result never looks like a wish to repeat.
    if (plan_.question) {
      SetDlgItemTextA(handle_, 302, get_text(plan_.question_text));
      SetDlgItemTextA(handle_, IDOK, get_word(WORD_YES));
      SetDlgItemTextA(handle_, IDCANCEL, get_word(WORD_NO));
    } else {
      SetDlgItemTextA(handle_, IDCANCEL, get_word(WORD_OK));
    }
  }

 private:
  more_tricks_plan plan_;
  const char* sound_;
  TStatic* play_type_ = nullptr;
  std::array<TMStatic*, 5> statics_{};
};

// ---- the intro ---------------------------------------------------------------
class TIntroDlg : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  // run_ keeps a reference to pages, not a copy, so the pages must outlive the dialog.
  TIntroDlg(TWindow* parent, const intro_pages& pages, bool with_sound)
      : TDialog(parent, INTRO_DIALOG_ID, nullptr), run_(pages, with_sound), with_sound_(with_sound) {
    new TLogo(this, LOGO_ID, get_logo());
    text_box_ = new TEdit(this, TEXT_BOX_ID);
  }
  ~TIntroDlg() override {
    if (with_sound_) ZCloseSound("~INTD");
  }

  void SetupWindow() override {
    TDialog::SetupWindow();
    place_dialog_on_screen(handle_);
    // Gives the window a title before Show, which with sound waits a second before the first
    // page's caption and text arrive.
    SetWindowTextA(handle_, get_text(117));
    SetDlgItemTextA(handle_, IDOK, get_word(WORD_OK));
    Show(0);
  }

  // Bound to IDOK in place of the base class's handler, so Ok turns pages until the last one. By
  // the time next() returns false the run has already moved on and started the sound; only the
  // controls remain to be filled.
  void CmNext() {
    if (run_.next()) {
      TDialog::CmOk();
      return;
    }
    Update();
  }

 private:
  // Used for the first page only; later pages come through next().
  void Show(int page) {
    run_.show_page(page);
    Update();
  }
  // Text and caption are copied from the run together, so the page number in the title always fits
  // the page shown.
  void Update() {
    text_box_->SetText(run_.text().c_str());
    SetWindowTextA(handle_, run_.caption().c_str());
  }

  intro_run run_;
  bool with_sound_;
  TEdit* text_box_;
};

const TResponseTable& TIntroDlg::Table() {
  // The table is built at the first call and then shared by all instances. The base table is given
  // as the parent, so commands not listed here can still be found there.
  static const TResponseTable table{"TIntroDlg", &TDialog::Table(), {ev_command<&TIntroDlg::CmNext>(IDOK)}};
  return table;
}

// ---- the sound management ------------------------------------------------------
class TManageSound : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  // ops() is static because it runs while the members are still being constructed, and so it can
  // use no state of the object.
  explicit TManageSound(TWindow* parent)
      : TDialog(parent, SOUND_DIALOG_ID, language_module()), logic_(ops()) {
    space_line_ = new TStatic(this, 425);
    progress_line_ = new TStatic(this, 426);
  }

  void SetupWindow() override {
    TDialog::SetupWindow();
    set_own_dialog_texts(this);
    progress_line_->SetText("");
    // The logic must be refreshed before Put: refreshed() starts at 0, and with that Put would
    // leave the radio and action buttons unset.
    logic_.refresh();
    Put();
  }

  // Put also runs when the question was answered with No; the logic's values are then unchanged
  // and are simply written again.
  void CmCopy() {
    logic_.copy();
    Put();
  }
  void CmRemove() {
    logic_.remove();
    Put();
  }
  void CmEmptyCache() {
    logic_.empty_cache();
    Put();
  }
  void CmHelp() {
    set_help_owner(handle_);
    show_help("manage-sound", nullptr);
  }

 private:
  static manage_sound_ops ops() {
    manage_sound_ops o = manage_sound_ops::real();
    // Replaces the empty default, so the copy and removal show the hourglass while they work. The
    // cursors are the system's shared ones and need no release.
    o.wait_cursor = [](bool on) { SetCursor(LoadCursorA(nullptr, on ? IDC_WAIT : IDC_ARROW)); };
    return o;
  }
  // The space line always; the buttons only after a full refresh.
  void Put() {
    space_line_->SetText(logic_.space_line().c_str());
    if (logic_.refreshed() != 1) return;
    // 420 and 421 get opposite values, so exactly one of the two is checked.
    for (int id : {420, 421}) SetCheck(id, logic_.checked(id));
    for (int id : {422, 423}) EnableItem(id, logic_.enabled(id));
  }

  manage_sound logic_;
  TStatic* space_line_;
  TStatic* progress_line_;
};

const TResponseTable& TManageSound::Table() {
  // The ids 422 and 423 are the same buttons that Put enables or disables, so they must match the
  // ids in manage_sound::enabled.
  static const TResponseTable table{"TManageSound",
                                    &TDialog::Table(),
                                    {ev_command<&TManageSound::CmCopy>(422), ev_command<&TManageSound::CmRemove>(423),
                                     ev_command<&TManageSound::CmEmptyCache>(438),
                                     ev_command<&TManageSound::CmHelp>(9)}};
  return table;
}

}  // namespace

void run_extra_praise_dialog(TWindow* parent, int count) {
  TExtraPraiseDlg dialog(play_window_or(parent), count, explain_mode_plays_sound());
  execute_dialog(dialog);
}

// True means either that the dialog was closed with IDOK or that the text was long enough for the
// explanation window, in which case no dialog opens here.
bool run_resposne_dialog(TWindow* parent, const char* caption, const char* text, const char* sound) {
  // Planned before any window exists, because the line count and screen width decide the template
  // the constructor needs.
  const response_plan plan = plan_response(text, g_screen.screen_cx);
  monitor_print(CH_DEBUG, "- run_resposne_dialog: l = %d\n", plan.lines);
  if (plan.to_remark) return response_to_remark(text, sound);
  TResponseDlg dialog(play_window_or(parent), caption, plan, sound);
  return execute_dialog(dialog) == IDOK;
}

// True only when the question was shown and answered with Yes.
bool run_more_tricks_dialog(bool reached, bool ask, const char* play_type, const char* text, const char* sound) {
  const more_tricks_plan plan = plan_more_tricks(reached, ask, play_type, text);
  TMoreTricksDlg dialog(play_window_or(mdi_client), plan, dialog_sound_path(sound));
  return execute_dialog(dialog) == IDOK;
}

void run_intro_dialog(TWindow* parent) {
  intro_pages pages;
  // The text is loaded first, so a lesson without an intro returns before any sound is copied.
  if (!load_intro_pages(&pages)) {
    monitor_print(CH_DEBUG, "- no intro text\n");
    return;
  }
  // The same flag drives the pages' sounds and the closing in the destructor, so the two cannot
  // disagree.
  const bool with_sound = prepare_intro_sounds();
  TIntroDlg dialog(parent, pages, with_sound);
  execute_dialog(dialog);
}

int run_manage_sound_dialog(TWindow* parent) {
  TManageSound dialog(parent);
  return execute_dialog(dialog);
}
