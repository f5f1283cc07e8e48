// The preferences sheet and its pages: each page moves the button states of
// its logic (dialogs/preferences_logic.h) into its controls when first
// shown and out of them on Ok or Apply.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "classlib/module.h"
#include "classlib/propsheet.h"
#include "core/bridge.h"
#include "core/help.h"
#include "core/config.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "dialogs/dialog_services.h"
#include "dialogs/preferences_logic.h"
#include "graphics/card_sets.h"
#include "graphics/graphics_settings.h"
#include "shell/dialog_texts.h"
#include "shell/language_library.h"
#include "shell/text_window.h"

// core/language.h's names clash with the system's language macros.
int get_ui_language();

namespace {

HINSTANCE language_module() {
  TResourceLibrary* library = load_language_library();
  return library ? library->GetHandle() : nullptr;
}

// What every page shares: the template and title of its index, the texts
// of its dialog id, the buttons that enable Apply, reading its controls on
// Ok or Apply and its help key.
class TPrefPage : public TPropertyPage {
 public:
  TPrefPage(TPropertySheet* sheet, int index, std::vector<int> controls, std::vector<int> changing)
      : TPropertyPage(sheet, PREF_PAGES[index].template_id, get_text(PREF_PAGES[index].title_text), nullptr,
                      sheet->GetPageModule()),
        index_(index),
        controls_(std::move(controls)),
        changing_(std::move(changing)) {
    Description().dwFlags |= PSP_HASHELP;
  }

  void SetupWindow() override {
    TPropertyPage::SetupWindow();
    set_dialog_texts(GetResourceId(), GetHandle());
    control_states c;
    Fill(c);
    for (const control_states::entry& e : c.entries()) {
      SetCheck(e.id, e.checked);
      if (!e.enabled) EnableItem(e.id, false);
    }
  }

  void Command(int id, int code) override {
    if (code == BN_CLICKED && std::find(changing_.begin(), changing_.end(), id) != changing_.end()) {
      Clicked(id);
      NotifyChanged();
    }
  }

  LRESULT Apply() override {
    control_states c;
    for (int id : controls_) c.check(id, IsChecked(id));
    Write(c);
    note_preferences_page_applied(index_);
    return TPropertyPage::Apply();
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

 private:
  int index_;
  std::vector<int> controls_;
  std::vector<int> changing_;
};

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
  void Write(const control_states& c) override { bdisplay_apply(c, get_ui_language()); }
};

template <size_t N>
std::vector<int> box_ids(const pref_box_bit (&boxes)[N]) {
  std::vector<int> ids;
  for (const pref_box_bit& b : boxes) ids.push_back(b.id);
  return ids;
}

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
  static std::vector<int> Ids() {
    std::vector<int> ids(std::begin(COLOR_SCHEME_BUTTONS), std::end(COLOR_SCHEME_BUTTONS));
    for (const pref_box_bit& b : COLOR_BOXES) ids.push_back(b.id);
    ids.insert(ids.end(), {COLOR_DESIGN_A, COLOR_DESIGN_B, COLOR_DESIGN_C});
    return ids;
  }
  char design_ = 'A';
};

// A page whose settings are not built yet: it shows its template and
// texts and writes nothing.
class TPendingPage : public TPrefPage {
 public:
  TPendingPage(TPropertySheet* sheet, int index, const char* name)
      : TPrefPage(sheet, index, {}, {}), name_(name) {}

 protected:
  void Fill(control_states&) override {}
  void Write(const control_states&) override { monitor_print(CH_DEBUG, "pending: %s\n", name_); }

 private:
  const char* name_;
};

class TPreferencesDlg : public TPropertySheet {
 public:
  TPreferencesDlg(TWindow* parent, const char* caption)
      : TPropertySheet(parent, caption, 0, language_module()) {
    set_pref_card_hooks({LoadCardSets, RebuildCardBacks});
    AddPage(new TPrefMouse(this));
    AddPage(new TPrefBDisplay(this));
    AddPage(new TPrefHDisplay(this));
    AddPage(new TPrefColor(this));
    AddPage(new TPendingPage(this, 4, "TPrefScreen"));
    AddPage(new TPendingPage(this, 5, "TPrefEditors"));
    AddPage(new TPendingPage(this, 6, "TPrefGeneral"));
  }

  // A requested page is shown once the sheet has made its start page.
  void SetupWindow() override {
    TPropertySheet::SetupWindow();
    const int page = take_preferences_start_page();
    if (page != -1) PostMessageA(GetHandle(), PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
  }
};

}  // namespace

void run_preferences_dialog(TWindow* parent) {
  char caption[PREF_CAPTION_SIZE];
  preferences_caption(get_text(PREF_CAPTION_TEXT), caption);
  clear_preferences_pages_applied();
  TPreferencesDlg sheet(parent, caption);
  if (sheet.Execute() < 0) monitor_print(CH_SYSERR, "- the preferences sheet could not run\n");
}
