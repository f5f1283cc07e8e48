// The preferences sheet and its pages: each page moves the button states of
// its logic (dialogs/preferences_logic.h) into its controls when first
// shown and out of them on Ok or Apply.
#include <windows.h>

#include <commctrl.h>

#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "classlib/application.h"
#include "classlib/module.h"
#include "classlib/propsheet.h"
#include "core/bridge.h"
#include "core/help.h"
#include "core/config.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "dialogs/dialog_window_kit.h"
#include "dialogs/dialog_services.h"
#include "dialogs/preferences_logic.h"
#include "graphics/card_sets.h"
#include "graphics/graphics_settings.h"
#include "shell/dialog_texts.h"
#include "shell/language_library.h"
#include "shell/main_menu_items.h"
#include "shell/text_window.h"

// core/language.h's names clash with the system's language macros.
int get_ui_language();
// Used below for one text only, 147, the title of the program chooser.
const char* get_word(int code);

namespace {

// What every page shares: the template and title of its index, the texts
// of its dialog id, the buttons that enable Apply, reading its controls on
// Ok or Apply and its help key.
class TPrefPage : public TPropertyPage {
 public:
  // index picks the template and title in PREF_PAGES here, and later the help key and the number
  // noted on Apply, so it must be the page's tab position. controls lists the buttons that Apply
  // reads, changing those whose clicks enable Apply; the two lists may differ.
  TPrefPage(TPropertySheet* sheet, int index, std::vector<int> controls, std::vector<int> changing)
      : TPropertyPage(sheet, PREF_PAGES[index].template_id, get_text(PREF_PAGES[index].title_text),
                      sheet->GetModule(), true),
        index_(index),
        controls_(std::move(controls)),
        changing_(std::move(changing)) {}

  // A control that the template lacks reads as unchecked, because the message then returns 0.
  bool IsChecked(int id) const {
    return SendDlgItemMessageA(GetHandle(), id, BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  // BM_SETCHECK sends no BN_CLICKED, so setting states here never passes through Command. It also
  // leaves the other radio buttons of a group alone, so each button needs its own state set.
  void SetCheck(int id, bool on) {
    SendDlgItemMessageA(GetHandle(), id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  void EnableItem(int id, bool on) {
    if (HWND item = GetDlgItem(GetHandle(), id)) EnableWindow(item, on ? TRUE : FALSE);
  }

  // The base call comes first because the later steps need the page's controls. Fill both records
  // button states in c and puts texts straight into edits; the loop then moves the states into the
  // buttons. Edits send EN_CHANGE while their text is being set, so the flag has to span Fill.
  void SetupWindow() override {
    TPropertyPage::SetupWindow();
    set_dialog_texts(GetResourceId(), GetHandle());
    control_states c;
    // Texts put into edits at set-up are no change of the user's.
    setting_up_ = true;
    Fill(c);
    for (const control_states::entry& e : c.entries()) {
      SetCheck(e.id, e.checked);
      // Only disabling is carried over: an entry left enabled keeps whatever state the template
      // gave its control.
      if (!e.enabled) EnableItem(e.id, false);
    }
    setting_up_ = false;
  }

  

  bool Command(int id, int code) override {
    // Clicks on buttons outside changing_ and all other notifications are reported as not handled.
    if (code != BN_CLICKED || std::find(changing_.begin(), changing_.end(), id) == changing_.end()) return false;
    Clicked(id);
    NotifyChanged();
    return true;
  }

  // The states are read afresh from the controls at each Apply, so c holds nothing but the ids in
  // controls_. The page is noted only after its Write has returned, which makes the recorded order
  // that of finished applies.
  void Apply() override {
    control_states c;
    for (int id : controls_) c.check(id, IsChecked(id));
    Write(c);
    note_preferences_page_applied(index_);
  }

  void Help() override {
    set_help_owner(GetHandle());
    show_help(PREF_PAGES[index_].help_key, nullptr);
  }

 protected:
  virtual void Fill(control_states& c) = 0;
  virtual void Write(const control_states& c) = 0;
  // A click on a control that marks the sheet changed, before it does.
  virtual void Clicked(int) {}

  bool setting_up_ = false;

 private:
  int index_;
  std::vector<int> controls_;
  std::vector<int> changing_;
};

// Holds no state of its own: the five check boxes serve both as the ones read and the ones that
// enable Apply.
class TPrefMouse : public TPrefPage {
 public:
  explicit TPrefMouse(TPropertySheet* sheet)
      : TPrefPage(sheet, 0, {std::begin(MOUSE_BOXES), std::end(MOUSE_BOXES)},
                  {std::begin(MOUSE_BOXES), std::end(MOUSE_BOXES)}) {}

 protected:
  void Fill(control_states& c) override { mouse_setup(get_preference_flags(), c); }
  void Write(const control_states& c) override { mouse_apply(c); }
};

class TPrefBDisplay : public TPrefPage {
 public:
  explicit TPrefBDisplay(TPropertySheet* sheet)
      : TPrefPage(sheet, 1,
                  {BD_START_WEST, BD_START_SOUTH, BD_START_NONE, BD_SHOW_STOP, BD_UNHANDLED, BD_UNHANDLED_ZERO,
                   BD_SIZE_AUTO, BD_SIZE_SMALL, BD_SIZE_LARGE},
                  {BD_START_WEST, BD_START_SOUTH, BD_START_NONE, BD_SHOW_STOP, BD_SIZE_AUTO, BD_SIZE_SMALL,
                   BD_SIZE_LARGE}) {}

 protected:
  void Fill(control_states& c) override {
    const char size = get_bidbox_size();
    bdisplay_setup(get_preference_flags(), get_preference_flags2(), size, get_ui_language(), c);
  }
  // The language goes to the apply as well as to the set-up, since one language has no use for 106
  // and its state must not be taken at face value there.
  void Write(const control_states& c) override { bdisplay_apply(c, get_ui_language()); }
};

// N is deduced from the table, so a box added to the table is read and watched without a change
// here.
template <size_t N>
std::vector<int> box_ids(const pref_box_bit (&boxes)[N]) {
  std::vector<int> ids;
  for (const pref_box_bit& b : boxes) ids.push_back(b.id);
  return ids;
}

// Between applies the page gathers the clicks into one pending repaint kind, repaint_, which Write
// hands over together with the box states and the slider's position.
class TPrefHDisplay : public TPrefPage {
 public:
  explicit TPrefHDisplay(TPropertySheet* sheet)
      : TPrefPage(sheet, 2, box_ids(HD_BOXES),
                  box_ids(HD_BOXES)) {}

 protected:
  void Fill(control_states& c) override {
    hdisplay_setup(get_preference_flags(), c);
    SendDlgItemMessageA(GetHandle(), HD_SLIDER, TBM_SETPOS, TRUE, GetAnimationSpeed(false));
  }
  void Clicked(int id) override { repaint_ = hdisplay_after_click(repaint_, id); }
  void Write(const control_states& c) override {
    const int repaint = repaint_;
    // Cleared with each Apply, so a second Apply without a click in between passes HD_NONE and
    // does not repeat the repaint.
    repaint_ = HD_NONE;
    const int speed = static_cast<int>(SendDlgItemMessageA(GetHandle(), HD_SLIDER, TBM_GETPOS, 0, 0));
    hdisplay_apply(c, repaint, speed);
  }

 private:
  int repaint_ = HD_NONE;
};

class TPrefColor : public TPrefPage {
 public:
  explicit TPrefColor(TPropertySheet* sheet) : TPrefPage(sheet, 3, Ids(), Ids()) {}

 protected:
  void Fill(control_states& c) override {
    design_ = color_setup(get_color_file(), get_preference_flags(), get_cards_pref(), c);
  }
  void Write(const control_states& c) override { design_ = color_apply(c, design_); }

 private:
  // Static because the constructor calls it for the base's arguments, before the object's own
  // members exist.
  static std::vector<int> Ids() {
    std::vector<int> ids(std::begin(COLOR_SCHEME_BUTTONS), std::end(COLOR_SCHEME_BUTTONS));
    for (const pref_box_bit& b : COLOR_BOXES) ids.push_back(b.id);
    ids.insert(ids.end(), {COLOR_DESIGN_A, COLOR_DESIGN_B, COLOR_DESIGN_C});
    return ids;
  }
  // Set by Fill, then handed to color_apply and replaced by its result, so every Apply starts from
  // the letter the previous one left.
  char design_ = 'A';
};

// The room for an edit's text: the longest setting and its end.
constexpr int EDIT_TEXT_ROOM = 160;

// Text beyond 159 characters is cut off, and a failed read gives an empty string. Callers pass
// c_str() of the result directly into a call, where the temporary lives until that call returns.
std::string item_text(HWND page, int id) {
  char text[EDIT_TEXT_ROOM] = "";
  GetDlgItemTextA(page, id, text, sizeof text);
  return text;
}

class TPrefGeneral : public TPrefPage {
 public:
  explicit TPrefGeneral(TPropertySheet* sheet)
      : TPrefPage(sheet, 6, {117, 115, 111, 103, GEN_USERDIR, GEN_AUTOSAVE, GEN_ASK_AUTOSAVE, GEN_HINTS},
                  {117, 115, 103, GEN_AUTOSAVE, GEN_ASK_AUTOSAVE, 111}) {}

  bool Command(int id, int code) override {
    if (id == GEN_DELAY && code == EN_CHANGE) {
      // The comparison with delay_ takes the place of the setting_up_ test. With 10 kept, deleting
      // the 0 leaves 1 and enables Apply; typing the 0 again gives 10 and sends no further notice,
      // but does not withdraw the first.
      if (general_delay_changed(item_text(GetHandle(), GEN_DELAY).c_str(), delay_)) NotifyChanged();
      return true;
    }
    return TPrefPage::Command(id, code);
  }

 protected:
  void Fill(control_states& c) override {
    std::string text;
    // delay_ must be set before the edit gets its text: the EN_CHANGE from that text is compared
    // with it, and an older value would mark the sheet changed.
    delay_ = general_setup(c, text);
    SetDlgItemTextA(GetHandle(), GEN_DELAY, text.c_str());
  }
  // Runs for a click on any watched box, which does no harm as the state is derived anew from 119.
  // It counts on 119 having toggled before the click is reported, as automatic check boxes do.
  void Clicked(int) override { EnableItem(GEN_ASK_AUTOSAVE, IsChecked(GEN_AUTOSAVE)); }
  void Write(const control_states& c) override {
    delay_ = general_apply(c, item_text(GetHandle(), GEN_DELAY).c_str(), delay_);
  }

 private:
  int delay_ = 0;
};

class TPrefScreen : public TPrefPage {
 public:
  explicit TPrefScreen(TPropertySheet* sheet)
      : TPrefPage(sheet, 4, {SCR_FULL, 120, 121, 122, 123}, {SCR_FULL}) {}

  bool Command(int id, int code) override {
    if ((id == SCR_WIDTH || id == SCR_HEIGHT) && code == EN_CHANGE) {
      // Typing counts as a change whatever the number; only the texts placed by Fill are left out.
      if (!setting_up_) NotifyChanged();
      return true;
    }
    return TPrefPage::Command(id, code);
  }

 protected:
  void Fill(control_states& c) override {
    opening_ = screen_current();
    std::string width, height;
    screen_setup(opening_, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), c, width, height);
    SetDlgItemTextA(GetHandle(), SCR_WIDTH, width.c_str());
    SetDlgItemTextA(GetHandle(), SCR_HEIGHT, height.c_str());
  }
  void Clicked(int) override {
    // A scratch set holding only 111 is enough: screen_after_click derives from it whether the two
    // edits are enabled, and only that is copied back.
    control_states c;
    c.check(SCR_FULL, IsChecked(SCR_FULL));
    screen_after_click(c);
    EnableItem(SCR_WIDTH, c.enabled(SCR_WIDTH));
    EnableItem(SCR_HEIGHT, c.enabled(SCR_HEIGHT));
  }
  void Write(const control_states& c) override {
    if (screen_apply(c, item_text(GetHandle(), SCR_WIDTH).c_str(), item_text(GetHandle(), SCR_HEIGHT).c_str(),
                     opening_)) {
      // Posted: the close destroys the sheet, which must first finish this Apply.
      if (TApplication* app = TApplication::Current(); app && app->GetMainWindow())
        PostMessageA(app->GetMainWindow()->GetHandle(), WM_COMMAND, CM_EXIT, 0);
    }
  }

 private:
  screen_values opening_{};
};

class TPrefEditors : public TPrefPage {
 public:
  explicit TPrefEditors(TPropertySheet* sheet)
      : TPrefPage(sheet, 5, {ED_TXT_N, ED_TXT_D, ED_DOC_W, ED_DOC_D}, {}) {}

  bool Command(int id, int code) override {
    if ((id == ED_TXT_CHOOSE || id == ED_DOC_CHOOSE) && code == BN_CLICKED) {
      Choose(id);
      return true;
    }
    return TPrefPage::Command(id, code);
  }

 protected:
  void Fill(control_states& c) override {
    std::string txt, doc;
    editors_setup(get_editor_txt(), get_editor_doc(), c, txt, doc);
    for (int id : {ED_TXT_EDIT, ED_DOC_EDIT})
      SendDlgItemMessageA(GetHandle(), id, EM_LIMITTEXT, EDITOR_SETTING_CHARS, 0);
    if (!txt.empty()) SetDlgItemTextA(GetHandle(), ED_TXT_EDIT, txt.c_str());
    if (!doc.empty()) SetDlgItemTextA(GetHandle(), ED_DOC_EDIT, doc.c_str());
  }
  void Write(const control_states& c) override {
    editors_apply(c, item_text(GetHandle(), ED_TXT_EDIT).c_str(), item_text(GetHandle(), ED_DOC_EDIT).c_str());
  }

 private:
  void Choose(int button) {
    // Must start empty, since the dialog takes the buffer's content as the initial file name.
    char file[MAX_PATH] = "";
    char windows[MAX_PATH] = "";
    const UINT n = GetWindowsDirectoryA(windows, sizeof windows);
    // A result of 0 is a failure and one not below the buffer size means the path did not fit;
    // either way the dialog gets no initial directory.
    if (n == 0 || n >= sizeof windows) windows[0] = '\0';
    char title[80];
    std::snprintf(title, sizeof title, "%s", get_word(147));
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = GetHandle();
    // The filter list must end in two null characters: the written one closes the pattern, the
    // literal's own closes the list.
    ofn.lpstrFilter = "(*.exe)\0*.exe\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = windows[0] ? windows : nullptr;
    ofn.lpstrTitle = title;
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    // Cancel and a dialog error both end here with the page untouched.
    if (!GetOpenFileNameA(&ofn)) return;
    control_states c;
    std::string edit;
    // The dialog accepts paths up to the MAX_PATH buffer, a setting only 159 characters. A path of
    // 200 characters therefore gets this far, is refused with a beep and leaves edit and buttons
    // as they were.
    if (!editors_choose(button, file, c, edit)) {
      MessageBeep(MB_ICONEXCLAMATION);  // longer than a setting holds
      return;
    }
    SetDlgItemTextA(GetHandle(), button == ED_TXT_CHOOSE ? ED_TXT_EDIT : ED_DOC_EDIT, edit.c_str());
    for (const control_states::entry& e : c.entries()) SetCheck(e.id, e.checked);
  }
};

class TPreferencesDlg : public TPropertySheet {
 public:
  // The pages are the sheet's children, deleted with it, in tab order.
  TPreferencesDlg(TWindow* parent, const char* caption)
      : TPropertySheet(parent, caption, language_module(), true) {
    set_pref_card_hooks({LoadCardSets, RebuildCardBacks});
    // The order of creation must match PREF_PAGES, 0 for the mouse page to 6 for the general one,
    // because a requested start page is selected by tab position.
    new TPrefMouse(this);
    new TPrefBDisplay(this);
    new TPrefHDisplay(this);
    new TPrefColor(this);
    new TPrefScreen(this);
    new TPrefEditors(this);
    new TPrefGeneral(this);
  }

 protected:
  // A requested page is shown once the sheet has made its start page.
  void SheetCreated() override {
    const int page = take_preferences_start_page();
    // Without a request the value is -1 and the sheet keeps its own start page; a request for 3
    // selects the colours tab.
    if (page != -1) PostMessageA(GetHandle(), PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
  }
};

}  // namespace

// The list of applied pages is emptied before the sheet runs and not afterwards, so it can still
// be read once the sheet has closed. caption is declared before sheet and so outlives it.
void run_preferences_dialog(TWindow* parent) {
  char caption[PREF_CAPTION_SIZE];
  preferences_caption(get_text(PREF_CAPTION_TEXT), caption);
  clear_preferences_pages_applied();
  TPreferencesDlg sheet(parent, caption);
  sheet.Execute();
}
