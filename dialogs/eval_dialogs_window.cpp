// The evaluation selection, hand evaluation, training bidding conventions
// and monitor configuration dialogs, and the suit icon button: each moves
// the states and texts of its logic (dialogs/eval_dialogs_logic.h) into its
// controls at set-up and out of them on Ok.
#include <windows.h>

#include <string>

#include "classlib/dialog.h"
#include "classlib/module.h"
#include "core/gamestate.h"
#include "core/help.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "core/tricks.h"
#include "dialogs/dialog_window_kit.h"
#include "dialogs/dialog_services.h"
#include "dialogs/eval_dialogs_logic.h"
#include "dialogs/suit_icon.h"
#include "graphics/graphics_services.h"
#include "knowledge/play_know.h"
#include "playengine/engine.h"
#include "shell/dialog_texts.h"
#include "shell/language_library.h"
#include "shell/text_window.h"

// ---- the suit icon ------------------------------------------------------------

void paint_suit_icon(HDC dc, const RECT& item, int suit) {
  // Draws a grey raised face with the suit symbol in the middle. The pens and the brush are made
  // anew for each paint and deleted at the end.
  HPEN frame = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  HBRUSH face = CreateSolidBrush(RGB(192, 192, 192));
  HPEN light = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  HGDIOBJ old_pen = SelectObject(dc, frame);
  HGDIOBJ old_brush = SelectObject(dc, face);
  // The font is remembered through GetCurrentObject because it is changed by SelectTextFont, not
  // by a SelectObject call here that would return the old one.
  HGDIOBJ old_font = GetCurrentObject(dc, OBJ_FONT);
  Rectangle(dc, item.left, item.top, item.right, item.bottom);
  SelectObject(dc, light);
  // White lines over the left and top edges of the grey frame give the raised look; the right and
  // bottom edges stay grey.
  MoveToEx(dc, item.left, item.bottom, nullptr);
  LineTo(dc, item.left, item.top);
  LineTo(dc, item.right, item.top);

  SelectTextFont(dc, 2, 255);
  // The offsets shift the symbol from the middle to its upper left corner: an item of 30 by 24
  // that begins at 0, 0 puts it at 9, 5.
  DrawSuitSymbol(dc, suit, (item.right - item.left) / 2 - 6, item.bottom / 2 - 7, 2, 0, false, 0, false);
  SelectTextFont(dc, 0, 2);

  // The old objects go back into the device context first, because a pen or brush must not be
  // deleted while it is still selected.
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_font);
  DeleteObject(frame);
  DeleteObject(light);
  DeleteObject(face);
}

namespace {

// Writes only the listed controls, so the others keep the texts they have. The window must already
// exist, which is why callers use it after TDialog::SetupWindow.
void put_texts(TDialog* dialog, const control_texts& texts) {
  for (const auto& [id, text] : texts) SetDlgItemTextA(dialog->GetHandle(), id, text.c_str());
}

// ---- evaluation selection -----------------------------------------------------

class TEvalDlg : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  TEvalDlg(TWindow* parent, int* viewer, int* viewed, bool own_hand, unsigned char* mark, int options_kind,
           int* option, const int* excluded_viewers, const int* excluded_viewed)
      : TDialog(parent, EVAL_DIALOG_ID, language_module()),
        viewer_(viewer),
        viewed_(viewed),
        own_hand_(own_hand),
        mark_(mark),
        options_kind_(options_kind),
        option_(option),
        excluded_viewers_(excluded_viewers),
        excluded_viewed_(excluded_viewed) {}
  void SetupWindow() override {
    TDialog::SetupWindow();
    set_own_dialog_texts(this);
    const int none[4] = {NO_SEAT, NO_SEAT, NO_SEAT, NO_SEAT};
    control_states c;
    if (!eval_select_setup(own_hand_, excluded_viewers_ ? excluded_viewers_ : none,
                           excluded_viewed_ ? excluded_viewed_ : none, c))
      hide_item(this, EVAL_OK_MARKED);
    // put_states is not used because it would also write the check marks: the entries made by the
    // set-up carry only enabled states, and their default of unchecked would clear marks already
    // in the dialog.
    for (const control_states::entry& e : c.entries())
      if (!e.enabled) EnableItem(e.id, false);
  }
  void CmOk() {
    // The controls are read after the base handler has run, so this relies on the window still
    // existing when that handler returns.
    TDialog::CmOk();
    const eval_choice r = eval_select_ok(read_states(this, eval_select_buttons()), options_kind_);
    if (viewer_) *viewer_ = r.viewer;
    if (viewed_) *viewed_ = r.viewed;
    if (option_) *option_ = r.option;
  }
  void CmOkMarked() {
    // The mark is set to 1 here and is not cleared on a plain Ok, so the caller must give it a
    // starting value. Going on through CmOk makes both buttons deliver the same choice and end
    // code.
    if (mark_) *mark_ = 1;
    CmOk();
  }
  void CmHelp() { open_help(this, eval_help_key(options_kind_)); }

 private:
  int* viewer_;
  int* viewed_;
  bool own_hand_;
  unsigned char* mark_;
  int options_kind_;
  int* option_;
  const int* excluded_viewers_;
  const int* excluded_viewed_;
};

// The link to the base table keeps the commands of TDialog reachable; the entries here send Ok,
// 251 and the help button 9 to this class.
const TResponseTable& TEvalDlg::Table() {
  static const TResponseTable table{"TEvalDlg",
                                    &TDialog::Table(),
                                    {ev_command<&TEvalDlg::CmOk>(IDOK),
                                     ev_command<&TEvalDlg::CmOkMarked>(EVAL_OK_MARKED),
                                     ev_command<&TEvalDlg::CmHelp>(9)}};
  return table;
}

// ---- hand evaluation ----------------------------------------------------------

class THandEvalDlg : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  THandEvalDlg(TWindow* parent, const char* caption, const play_know* record, int viewer, int viewed)
      : TDialog(parent, HAND_EVAL_DIALOG_ID, language_module()), record_(record), viewer_(viewer), viewed_(viewed) {
    SetCaption(caption);
    // Owned by the dialog and deleted with it.
    for (int i = 0; i < 4; ++i) new TSuitIcon(this, SUIT_ICON_IDS[i], SUIT_ICON_SUITS[i]);
  }
  void SetupWindow() override {
    TDialog::SetupWindow();
    set_own_dialog_texts(this);
    // The title is written after the dialog texts, so they cannot replace the caption with the
    // trick and seat names.
    SetWindowTextA(GetHandle(), GetCaption().c_str());
    if (record_) put_texts(this, hand_eval_texts(*record_, hand_eval_deal_current(), viewer_, viewed_));
  }
  void CmHelp() { open_help(this, "hand-eval"); }

 private:
  const play_know* record_;
  int viewer_;
  int viewed_;
};

const TResponseTable& THandEvalDlg::Table() {
  static const TResponseTable table{"THandEvalDlg", &TDialog::Table(), {ev_command<&THandEvalDlg::CmHelp>(9)}};
  return table;
}

// ---- training bidding conventions ---------------------------------------------

class TTrBidConvDlg : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TTrBidConvDlg(TWindow* parent) : TDialog(parent, BID_CONV_DIALOG_ID, language_module()) {}
  void SetupWindow() override {
    TDialog::SetupWindow();
    set_own_dialog_texts(this);
    const bid_conv_view v = bid_conv_setup(get_gstat());
    // A slot without a name loses its box; the others take the convention's own name as their
    // label.
    for (int n = 0; n < 4; ++n)
      if (v.name[n].empty()) hide_item(this, BID_CONV_BOXES[n]);
      else SetDlgItemTextA(GetHandle(), BID_CONV_BOXES[n], v.name[n].c_str());
    put_states(this, v.c);
  }
  // Writes first, then ends the dialog. During an auction Ok is disabled,
  // and Enter does nothing either.
  void CmOk() {
    if (HWND ok = GetItem(IDOK); ok && !IsWindowEnabled(ok)) return;
    // The ids are read in slot order, but bid_conv_ok looks them up by id, so the order carries no
    // meaning. Boxes of unnamed conventions are read too and ignored there.
    bid_conv_ok(read_states(this, {BID_CONV_BOXES[0], BID_CONV_BOXES[1], BID_CONV_BOXES[2], BID_CONV_BOXES[3]}));
    TDialog::CmOk();
  }
  void CmHelp() { open_help(this, "bidconv"); }
};

const TResponseTable& TTrBidConvDlg::Table() {
  static const TResponseTable table{"TTrBidConvDlg",
                                    &TDialog::Table(),
                                    {ev_command<&TTrBidConvDlg::CmOk>(IDOK), ev_command<&TTrBidConvDlg::CmHelp>(9)}};
  return table;
}

// ---- monitor configuration ----------------------------------------------------

class TMonitorDlg : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  // The template is the program's own.
  explicit TMonitorDlg(TWindow* parent) : TDialog(parent, MONITOR_DIALOG_ID, nullptr) {}
  void SetupWindow() override {
    TDialog::SetupWindow();
    // The notice comes from the text store by its number, since this dialog does not call
    // set_own_dialog_texts.
    SetDlgItemTextA(GetHandle(), MONITOR_NOTICE, get_text(MONITOR_NOTICE_TEXT));
    const monitor_view v = monitor_setup();
    put_states(this, v.c);
    put_texts(this, v.texts);
  }
  void CmOk() {
    TDialog::CmOk();
    control_texts texts;
    for (int id : monitor_fields()) {
      // The buffer starts empty, so a field that cannot be read counts as blank. Longer input is
      // cut to 15 characters before its number is parsed.
      char text[MONITOR_FIELD_READ] = "";
      GetDlgItemTextA(GetHandle(), id, text, sizeof text);
      texts.emplace_back(id, text);
    }
    // Fields and buttons are collected completely before anything is stored, and monitor_ok then
    // writes the seat, the deal and all rows in one go.
    monitor_ok(read_states(this, monitor_buttons()), texts);
  }
};

const TResponseTable& TMonitorDlg::Table() {
  static const TResponseTable table{"TMonitorDlg", &TDialog::Table(), {ev_command<&TMonitorDlg::CmOk>(IDOK)}};
  return table;
}

}  // namespace

bool run_eval_dialog(TWindow* parent, int* viewer, int* viewed, bool own_hand_allowed, unsigned char* mark,
                     int options_kind, int* option, const int* excluded_viewers, const int* excluded_viewed) {
  TEvalDlg dialog(parent, viewer, viewed, own_hand_allowed, mark, options_kind, option, excluded_viewers,
                  excluded_viewed);
  // Button 251 also ends in CmOk, so the caller tells it from Ok by the mark, not by this result.
  return execute_dialog(dialog) == IDOK;
}

void run_hand_eval_dialog(TWindow* parent, int viewer, int viewed) {
  // The viewer is made active before the record is fetched, so that get_current_pb is asked with
  // this player active. The reference and the caption string both outlive the modal run below.
  activate_player(viewer);
  const play_know& record = get_current_pb();
  const std::string caption = hand_eval_caption(get_text(HAND_EVAL_CAPTION_TEXT), get_trick_nr(), viewer, viewed);
  THandEvalDlg dialog(parent, caption.c_str(), &record, viewer, viewed);
  execute_dialog(dialog);
}

int run_bid_conv_dialog(TWindow* parent) {
  TTrBidConvDlg dialog(parent);
  // Any end code other than IDOK becomes 0; in that case the conventions were not written.
  return execute_dialog(dialog) == IDOK ? 1 : 0;
}

void run_monitor_dialog(TWindow* parent) {
  TMonitorDlg dialog(parent);
  execute_dialog(dialog);
}
