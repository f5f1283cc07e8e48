// The convention editor's windows: the check box and radio button of a
// convention with their caption beside them, the labels and frames, the
// pages and the sheet.
#include "graphics/convention_editor.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "classlib/control.h"
#include "classlib/module.h"
#include "classlib/propsheet.h"
#include "core/help.h"
#include "core/stringstore.h"
#include "graphics/convention_layout.h"
#include "graphics/graphics_services.h"
#include "graphics/static_controls.h"
#include "shell/language_library.h"
#include "shell/screen_metrics.h"
#include "shell/text_window.h"

namespace {

// Shows the conventions of one bidding system as a property sheet and carries the user's changes
// back into the layout. run_convention_editor loads the shared layout, TNewBiddingEditDlg makes
// the pages, and a TBidEditPage creates its buttons from the page plan, shows their states in
// SetupWindow and stores them in Apply. Pages hold indexes into conv_layout(), not copies, so the
// items must not be added, removed or reordered while a sheet exists. The file is written after
// the sheet closes with OK and before the layout is freed.
constexpr int CAPTION_FONT_KIND = 8;

HINSTANCE language_module() {
  TResourceLibrary* library = load_language_library();
  return library ? library->GetHandle() : nullptr;
}

layout_screen current_screen() { return {g_screen.screen_mode, g_screen.char_width}; }

// A caption or label: the program's font of its kind with the colour
// escapes.
class caption_static : public TMStatic {
 public:
  caption_static(TWindow* parent, int id, const std::string& text, int x, int y, int width)
      : TMStatic(parent, id, text.c_str(), x, y, width, CONV_CONTROL_HEIGHT, CAPTION_FONT_KIND) {}
};

// Counts characters, not pixels of a font: ten of them give 8 * 10 + 9 = 89.
int caption_length(const std::string& caption) { return caption_width(static_cast<int>(caption.size())); }

DWORD button_style(bool check_box, bool edit, bool group_start) {
  DWORD style = WS_TABSTOP | (group_start ? WS_GROUP : 0);
  // The automatic styles change their mark on a click. The plain ones leave that to the program,
  // which is how viewing keeps the states fixed.
  if (check_box) return style | (edit ? BS_AUTOCHECKBOX : BS_CHECKBOX);
  return style | (edit ? BS_AUTORADIOBUTTON : BS_RADIOBUTTON);
}

// What both buttons do with their messages: the caption painted over the
// button, and the convention's help on a right click.
LRESULT convention_message(HWND button, caption_static* caption, const std::string& name, UINT msg) {
  // The button's area covers its caption, so after a repaint of the button the caption has to be
  // drawn again on top. A radio button has no caption object until CreateCaption.
  if (msg == WM_PAINT && caption) caption->Invalidate(true);
  if (msg == WM_RBUTTONUP) {
    set_help_owner(button);
    show_convention_help(name.c_str());
  }
  return 0;
}

class THCheckBox : public TCheckBox {
 public:
  // The button window has an empty text and is as wide as indent plus caption; the words come from
  // the separate static placed over it.
  THCheckBox(TWindow* parent, int id, const std::string& caption, int x, int y, const std::string& name, DWORD style)
      : TCheckBox(parent, id, "BUTTON", "", x, y, caption_length(caption) + CONV_CAPTION_INDENT, CONV_CONTROL_HEIGHT,
                  style),
        name_(name) {
    caption_ = new caption_static(parent, id + CONV_CAPTION_ID_OFFSET, caption, x + CONV_CAPTION_INDENT, y,
                                  caption_length(caption));
  }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    // The result is dropped: the base class still gets each message, the right click included.
    convention_message(handle_, caption_, name_, msg);
    return TCheckBox::WindowProc(msg, wp, lp);
  }

 private:
  std::string name_;
  caption_static* caption_;  // a child of the page
};

class THRadioButton : public TRadioButton {
 public:
  THRadioButton(TWindow* parent, int id, const std::string& caption, int x, int y, const std::string& name,
                DWORD style)
      : TRadioButton(parent, id, "BUTTON", "", x, y, caption_length(caption) + CONV_CAPTION_INDENT,
                     CONV_CONTROL_HEIGHT, style),
        name_(name),
        caption_text_(caption) {}

  // Made after all buttons of the page, so that no static stands between
  // the buttons of a radio group.
  void CreateCaption(TWindow* parent) {
    caption_ = new caption_static(parent, Attr.Id + CONV_CAPTION_ID_OFFSET, caption_text_,
                                  Attr.X + CONV_CAPTION_INDENT, Attr.Y, caption_length(caption_text_));
  }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    convention_message(handle_, caption_, name_, msg);
    if (msg != WM_LBUTTONUP) return TRadioButton::WindowProc(msg, wp, lp);
    // A click on the chosen button of a group leaves the group empty.
    const bool was_on = IsChecked();
    // The state has to be taken before this call, because an automatic radio button checks itself
    // while handling the click.
    const LRESULT result = TRadioButton::WindowProc(msg, wp, lp);
    // The style test confines this to editing; in a view the buttons are BS_RADIOBUTTON and keep
    // their mark.
    if (was_on && handle_ && (GetWindowLongA(handle_, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
      SetCheck(false);
    return result;
  }

 private:
  std::string name_;
  std::string caption_text_;
  caption_static* caption_ = nullptr;
};

void create_layout_decoration(const layout_decoration& d, TWindow* page, int id) {
  if (d.kind == 0) {
    new caption_static(page, id, d.text, d.x, d.y, caption_length(d.text));
    return;
  }
  // The box gets no text of its own; its title is a separate static, which can use the colour
  // escapes.
  new TGroupBox(page, id, "", d.x, d.y, d.x2, d.y2);
  // The width is measured from the bare text, without the escapes around it.
  new caption_static(page, id + CONV_CAPTION_ID_OFFSET, "\\cB" + d.text + "\\cN", d.x + 10, d.y,
                     caption_length(d.text));
}

class TBidEditPage : public TPropertyPage {
 public:
  TBidEditPage(TPropertySheet* sheet, const char* title, int page_index, bool edit)
      : TPropertyPage(sheet, page_template(current_screen()), title, language_module(), true),
        page_index_(page_index),
        edit_(edit) {
    CreateControls();
  }

  void SetupWindow() override {
    TPropertyPage::SetupWindow();
    for (const auto& [item, button] : buttons_) ShowItemState(conv_layout().items[static_cast<size_t>(item)], button);
  }

  void Apply() override {
    if (!edit_) return;
    for (const auto& [item, button] : buttons_) {
      conv_layout_item& i = conv_layout().items[static_cast<size_t>(item)];
      // A state of '0' or '1', which a system file can give, is shown unchecked and disabled and
      // is left alone here, so it goes back to the file unchanged.
      if (i.state == 'Y' || i.state == 'N') i.state = button->IsChecked() ? 'Y' : 'N';
    }
  }

  void Help() override {
    set_help_owner(handle_);
    show_help(edit_ ? "bidsys-edit" : "bidsys-view");
  }

 private:
  // The buttons by their objects: a frame's title can share a button's id.
  void CreateControls() {
    // The plan fixes the order of creation, and with it the tab order and the radio groups, which
    // run from one WS_GROUP button to the next.
    const page_plan plan = plan_page_controls(page_index_);
    std::vector<THRadioButton*> radios;
    for (const page_control& c : plan.buttons) {
      const conv_layout_item& item = conv_layout().items[static_cast<size_t>(c.item)];
      const DWORD style = button_style(item.check_box, edit_, c.group_start);
      TCheckBox* button = nullptr;
      if (item.check_box) {
        button = new THCheckBox(this, c.id, item.caption, item.x, item.y, item.name, style);
      } else {
        auto* radio = new THRadioButton(this, c.id, item.caption, item.x, item.y, item.name, style);
        radios.push_back(radio);
        button = radio;
      }
      buttons_.emplace_back(c.item, button);
    }
    for (THRadioButton* radio : radios) radio->CreateCaption(this);
    last_button_id_ = plan.last_button_id;
    int id = CONV_FIRST_DECORATION_ID;
    for (int d : plan.decorations) create_layout_decoration(conv_layout().decorations[static_cast<size_t>(d)], this, id++);
  }

  static void ShowItemState(const conv_layout_item& item, TCheckBox* button) {
    if (item.state == 'Y' || item.state == 'N') {
      button->SetCheck(item.state == 'Y');
    } else {
      button->SetCheck(false);
      // A check mark can express 'Y' and 'N' but no other state, so the user cannot change such a
      // button.
      button->EnableWindow(false);
    }
  }

  int page_index_;
  int last_button_id_ = -1;
  bool edit_;
  std::vector<std::pair<int, TCheckBox*>> buttons_;  // item index, its button
};

class TNewBiddingEditDlg : public TPropertySheet {
 public:
  TNewBiddingEditDlg(TWindow* parent, bool edit)
      : TPropertySheet(parent, sheet_caption(get_text(13), edited_system_name()).c_str(), language_module()) {
    // The page number is also the group index, which works because sheet_page_count stops at the
    // first group without a title.
    for (int page = 0; page < sheet_page_count(); ++page)
      new TBidEditPage(this, conv_layout().groups[page].title.c_str(), page, edit);
  }
};

}  // namespace

int run_convention_editor(TWindow* parent, const char* system_name, bool edit) {
  // Comes first, since load_convention_layout reads the file of the system set here.
  set_edited_system(system_name);
  load_convention_layout(current_screen());
  int result = IDCANCEL;
  if (sheet_page_count() > 0 && !conv_layout().system_unreadable) {
    // The inner block ends the sheet before the layout that its pages index is freed.
    TNewBiddingEditDlg sheet(parent, edit);
    result = sheet.Execute();
  }
  // The text is built from the layout, so this must come before the layout is freed. When no sheet
  // ran, result is still IDCANCEL and nothing is written.
  if (edit && result == IDOK) write_system_file();
  free_convention_layout();
  return result;
}
