// The login dialog: the logo, the greeting lines, the name field and the
// Play and Contents buttons, on the program's own templates 140-143.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "classlib/control.h"
#include "classlib/dialog.h"
#include "core/config.h"
#include "core/helpers.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "core/types.h"
#include "graphics/color_table.h"
#include "graphics/graphics_services.h"
#include "graphics/static_controls.h"
#include "lessons/lesson_settings.h"
#include "shell/login.h"
#include "shell/login_dialog.h"
#include "shell/mdi_client.h"
#include "shell/screen_metrics.h"
#include "shell/shell_services.h"
#include "shell/shell_settings.h"

namespace {

// Colour-table entries of the dialog.
constexpr int BG_LOGIN_NORM = 49, BG_LOGIN_EDIT_NORM = 51, FG_LOGIN_EDIT_NORM = 52, BG_LOGIN_EDIT_CHECK = 53,
              FG_LOGIN_EDIT_CHECK = 54, FG_LOGIN_STATIC_NORM = 55;
// Stands for a text colour left as Windows set it: EvCtlColor then skips SetTextColor, and
// rgb_text writes "-".
constexpr int NO_COLOUR = -1;

// Filled by SetupWindow, extended by note_colours and cleared by the dialog's destructor, so its
// handle is null again once the dialog object is gone.
login_dialog_state g_state{};

std::string rgb_text(int index) {
  if (index == NO_COLOUR) return "-";
  const color_entry& e = color_table_entry(index);
  char text[24];
  // The masks keep each part within 0 to 255, so the longest text is "255 255 255", 11 characters
  // and a terminator.
  std::snprintf(text, sizeof text, "%d %d %d", e.red & 255, e.green & 255, e.blue & 255);
  return text;
}

// Whether a name is known is settled at construction and holds for the dialog's life. It decides
// the template, the logo, the edit field's colours and the name that login_start compares with;
// typing does not change it.
class TAboutDlg : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TAboutDlg(TWindow* parent)
      : TDialog(parent, login_template(get_about_dialog(), has_custom_player_name(SOUTH))), parent_window_(parent) {
    name_field_ = new TEdit(this, LOGIN_NAME_FIELD);
    // Stays empty for a player without a name of their own; the rest of the class takes an empty
    // string as "not known".
    if (has_custom_player_name(SOUTH)) known_name_ = get_player_name(SOUTH, false);
    logo_name_ = login_logo_name(!known_name_.empty());
    // Centred at its own size with its own palette, as every picture of
    // the folder is shown.
    logo_ = new TLogo(this, LOGIN_LOGO, logo_name_.c_str());
    for (int i = 0; i < 4; ++i) info_lines_[i] = new TStatic(this, LOGIN_FIRST_INFO_LINE + i);
  }
  ~TAboutDlg() override {
    // Windows does not free a brush returned from a colour message, so the dialog keeps its
    // brushes until here and deletes them itself.
    for (auto& [colour, brush] : brushes_) DeleteObject(brush);
    g_state = login_dialog_state{};
  }

  void SetupWindow() override {
    TDialog::SetupWindow();
    SetWindowTextA(handle_, get_text(116));
    for (int line = 2; line <= 5; ++line) {
      const char* text = get_greeting(line);
      if (!text[0]) continue;
      info_lines_[line - 2]->SetText(text);
      set_greeting(line, nullptr);  // shown once a run
    }
    SetDlgItemTextA(handle_, LOGIN_LABEL, get_text(213));
    SetDlgItemTextA(handle_, LOGIN_PLAY, get_text(190));
    SetDlgItemTextA(handle_, LOGIN_CONTENTS, strip_first_amp(get_text(172)));
    // The name the user can type is as long as a player's name can be.
    name_field_->LimitText(PLAYER_NAME_MAX);
    if (!known_name_.empty()) name_field_->SetText(known_name_.c_str());

    // The template's size is known once the window exists, so the place is worked out here.
    // SWP_NOSIZE makes the two zeros after the position count for nothing.
    RECT r;
    GetWindowRect(handle_, &r);
    const login_place at = login_position(g_screen.screen_cx, g_screen.screen_cy, r.right - r.left, r.bottom - r.top);
    SetWindowPos(handle_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);

    // The whole state is replaced, so colour lines noted before this point are dropped. It must be
    // set before the login_opened hook runs, which may read it.
    g_state = login_dialog_state{handle_, GetResourceId(), logo_name_, {}};
    if (get_init_config_mode() != INIT_CONFIG_FIRST_START) check_ini_sound(true);
    if (g_shell_hooks.login_opened) g_shell_hooks.login_opened(handle_);
  }

  void CmPlay() { CmStart(false); }
  void CmContents() { CmStart(true); }

  LRESULT EvCtlColorDlg(WPARAM wp, LPARAM lp) { return EvCtlColor(wp, lp, CTLCOLOR_DLG); }
  LRESULT EvCtlColorBtn(WPARAM wp, LPARAM lp) { return EvCtlColor(wp, lp, CTLCOLOR_BTN); }
  LRESULT EvCtlColorStatic(WPARAM wp, LPARAM lp) { return EvCtlColor(wp, lp, CTLCOLOR_STATIC); }
  LRESULT EvCtlColorEdit(WPARAM wp, LPARAM lp) { return EvCtlColor(wp, lp, CTLCOLOR_EDIT); }

  // Answers the four colour messages. wp carries the device context, whose background and text
  // colours are set for the characters; the returned brush paints the area behind them. Dialog and
  // button questions keep their text colour.
  LRESULT EvCtlColor(WPARAM wp, LPARAM lp, int type) {
    HDC dc = reinterpret_cast<HDC>(wp);
    monitor_print(CH_DEBUG, "- CtlColor %d %d\n", static_cast<int>(lp), type);
    int background = BG_LOGIN_NORM, text = NO_COLOUR;
    if (type == CTLCOLOR_STATIC) {
      text = FG_LOGIN_STATIC_NORM;
    } else if (type == CTLCOLOR_EDIT) {
      // Without a known name the field takes the CHECK pair, entries 53 and 54, otherwise the NORM
      // pair, 51 and 52.
      background = known_name_.empty() ? BG_LOGIN_EDIT_CHECK : BG_LOGIN_EDIT_NORM;
      text = known_name_.empty() ? FG_LOGIN_EDIT_CHECK : FG_LOGIN_EDIT_NORM;
    }
    COLORREF bg;
    GetColorRef(&bg, background);
    SetBkColor(dc, bg);
    if (text != NO_COLOUR) {
      COLORREF fg;
      GetColorRef(&fg, text);
      SetTextColor(dc, fg);
    }
    note_colours(type, background, text);
    // The map adds a null brush at the first question for a colour, and the reference lets the new
    // brush be stored in place. Later questions get the same handle back instead of creating
    // another.
    HBRUSH& brush = brushes_[background];
    if (!brush) brush = CreateSolidBrush(bg);
    return reinterpret_cast<LRESULT>(brush);
  }

 private:
  // Shared by Play and Contents. login_start does the work and tells whether the dialog may close;
  // with an empty name it has shown its message, and the dialog stays open for another try.
  void CmStart(bool contents) {
    char name[PLAYER_NAME_MAX + 1] = "";
    name_field_->GetText(name, sizeof name);
    const login_result r = login_start(name, contents, known_name_.c_str());
    if (!r.ends) return;
    // Set before the command is posted, so that the flag is in place when the command is handled.
    // The cast gives null for a parent of another class, which is then left alone.
    if (auto* client = dynamic_cast<TMyMDIClient*>(parent_window_); client && r.new_user) client->new_user = true;
    // The command is posted, not sent, so it waits in the queue while this call goes on to end the
    // dialog. In first-start mode the command is 0 and nothing is posted.
    if (r.command && parent_window_ && parent_window_->GetHandle())
      PostMessageA(parent_window_->GetHandle(), WM_COMMAND, static_cast<WPARAM>(r.command), 0);
    EndWith(1);
  }

  void note_colours(int type, int background, int text) {
    // The order follows the CTLCOLOR_ constants, which run from 0 for a message box to 6 for a
    // static control; type is used directly as the index.
    static const char* const names[] = {"msgbox", "edit", "listbox", "button", "dialog", "scrollbar", "static"};
    const std::string line =
        std::string(type >= 0 && type <= 6 ? names[type] : "?") + ": " + rgb_text(background) + " / " + rgb_text(text);
    // Windows asks for colours at each repaint; comparing whole lines keeps the list from growing
    // with repeats.
    for (const std::string& seen : g_state.colours)
      if (seen == line) return;
    g_state.colours.push_back(line);
  }

  TWindow* parent_window_;
  TEdit* name_field_;
  std::string known_name_;
  std::string logo_name_;
  TLogo* logo_;
  TStatic* info_lines_[4];
  // Keyed by the colour-table entry, not by the RGB value.
  std::map<int, HBRUSH> brushes_;  // one per colour for the dialog's life
};

const TResponseTable& TAboutDlg::Table() {
  // IDOK starts play as well, so Enter in the name field works where the dialog has no default
  // button.
  static const TResponseTable table{"TAboutDlg",
                                    &TDialog::Table(),
                                    {ev_command<&TAboutDlg::CmPlay>(IDOK), ev_command<&TAboutDlg::CmPlay>(LOGIN_PLAY),
                                     ev_command<&TAboutDlg::CmContents>(LOGIN_CONTENTS),
                                     ev_message<&TAboutDlg::EvCtlColorDlg>(WM_CTLCOLORDLG),
                                     ev_message<&TAboutDlg::EvCtlColorBtn>(WM_CTLCOLORBTN),
                                     ev_message<&TAboutDlg::EvCtlColorStatic>(WM_CTLCOLORSTATIC),
                                     ev_message<&TAboutDlg::EvCtlColorEdit>(WM_CTLCOLOREDIT)}};
  return table;
}

}  // namespace

const login_dialog_state& get_login_dialog_state() { return g_state; }

// The dialog lives on the stack: when the caller gets the result, the destructor has already
// deleted the brushes and cleared the state.
int run_login_dialog(TWindow* parent) {
  TAboutDlg dialog(parent);
  return dialog.Execute();
}
