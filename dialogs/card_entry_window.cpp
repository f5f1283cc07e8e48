// The card-entry dialog's window: a modeless dialog of the language library
// per Extern seat, its card buttons and typed-card field, and the opening
// and closing of the four seats' dialogs. What it decides is in
// card_entry_logic.
#include <windows.h>

#include "classlib/dialog.h"
#include "core/types.h"
#include "dialogs/card_entry_logic.h"
#include "dialogs/dialog_services.h"
#include "dialogs/dialog_window_kit.h"
#include "graphics/bidding_box.h"
#include "shell/mdi_client.h"
#include "shell/screen_metrics.h"

namespace {

constexpr int ID_HELP = 9;

// Joins the window and the dialog logic in one object. The records hold it as a card_entry_dialog
// and delete it through that class's virtual destructor, so its window can be gone long before the
// object is.
class TCardEnterDlg : public TDialog, public card_entry_dialog {
  DECLARE_RESPONSE_TABLE()

 public:
  TCardEnterDlg(TWindow* parent, int seat);
  ~TCardEnterDlg() override;

  void SetupWindow() override;
  INT_PTR DialogFunction(UINT msg, WPARAM wp, LPARAM lp) override;

  void CmOk() { PlayEnteredCard(); }
  void CmHelp() { open_help(this, "card-entry"); }
  void CmCancel();
  void PlaceBesideTable();

 protected:
  void EvClose() override { CmCancel(); }

  int read_card() override { return card_field_->GetCard(); }
  // SetCard's 1 means that the field already named the card, which CardCommand takes as the second
  // click.
  bool set_field_card(int card) override { return card_field_->SetCard(card) == 1; }
  void clear_field() override;
  void enable_button(int id, bool on) override { EnableItem(id, on); }
  void post_play_command() override;
  bool close_window_ok() override;
  void follow_play() override;
  TWindow* message_owner() override { return this; }

 private:
  // Its window handle can be null while the object exists, so clear_field tests it.
  TCardText* card_field_;
};

// Built at the first call and chained to TDialog's table. The card buttons have no entries here;
// DialogFunction passes their commands to CardCommand.
const TResponseTable& TCardEnterDlg::Table() {
  using C = TCardEnterDlg;
  static const TResponseTable table{
      "TCardEnterDlg",
      &TDialog::Table(),
      {ev_command<&C::CmOk>(IDOK), ev_command<&C::CmHelp>(ID_HELP), ev_command<&C::CmCancel>(IDCANCEL)}};
  return table;
}

TCardEnterDlg::TCardEnterDlg(TWindow* parent, int seat)
    : TDialog(parent, card_entry_template(seat), language_module()), card_entry_dialog(seat) {
  // Controls made with the dialog as parent are the dialog's to delete.
  card_field_ = new TCardText(this, CARD_ENTRY_FIELD);
  // The logic base was constructed before this body, so the ids are ready. When the layout failed
  // they are all 0 and no button is made.
  for (int card = 0; card < 52; ++card)
    if (const int id = button_id(card)) new TCardButton(this, id, card);
}

TCardEnterDlg::~TCardEnterDlg() {
  // While the object is whole: the window's last messages still reach it.
  Destroy();
}

void TCardEnterDlg::SetupWindow() {
  // The base setup goes first, since the texts, the caption and the placing work on the finished
  // window.
  TDialog::SetupWindow();
  set_own_dialog_texts(this);
  char caption[CARD_ENTRY_CAPTION_SIZE];
  card_entry_caption(seat(), caption, sizeof caption);
  SetCaption(caption);
  PlaceBesideTable();
}

void TCardEnterDlg::PlaceBesideTable() {
  RECT r;
  // The window's own rectangle supplies just its size; without a handle the dialog stays where it
  // is.
  if (!GetHandle() || !GetWindowRect(GetHandle(), &r)) return;
  card_entry_place_input in{};
  in.window_left = g_layout.window_rect[0];
  in.window_top = g_layout.window_rect[1];
  in.client_width = g_layout.client_rect[2] - g_layout.client_rect[0];
  for (int k = 0; k < 4; ++k) in.table_rect[k] = g_layout.table_rect[k];
  in.frame_x = GetSystemMetrics(SM_CXFRAME);
  in.caption_y = GetSystemMetrics(SM_CYCAPTION);
  const card_entry_point p = place_card_entry(in, seat(), r.right - r.left, r.bottom - r.top);
  // The zero width and height are ignored because of SWP_NOSIZE, and the window is moved without
  // being activated.
  SetWindowPos(GetHandle(), nullptr, p.x, p.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

INT_PTR TCardEnterDlg::DialogFunction(UINT msg, WPARAM wp, LPARAM lp) {
  // The base class goes first, so Ok or Cancel may already have run when CardCommand looks at the
  // state. The object must therefore outlive both, and Cancel just marks it for deletion.
  const INT_PTR result = TDialog::DialogFunction(msg, wp, lp);
  if (msg == WM_COMMAND && CardCommand(LOWORD(wp))) return TRUE;
  return result;
}

void TCardEnterDlg::CmCancel() {
  // The window goes once the command has been handled; the object waits
  // for a deletion pass.
  TDialog::CmCancel();
  card_entry_mark_closed(seat());
}

void TCardEnterDlg::clear_field() {
  if (HWND field = card_field_->GetHandle()) {
    // WM_CLEAR removes the selection, so the whole text is selected first. The clipboard is not
    // touched.
    SendMessageA(field, EM_SETSEL, 0, -1);
    SendMessageA(field, WM_CLEAR, 0, 0);
  }
}

void TCardEnterDlg::post_play_command() {
  // Posted, not sent, so the main client handles it after the current message is finished.
  if (mdi_client && mdi_client->GetHandle())
    PostMessageA(mdi_client->GetHandle(), WM_COMMAND, CARD_ENTRY_PLAY_COMMAND, 0);
}

bool TCardEnterDlg::close_window_ok() {
  if (!CanClose()) return false;
  // Destroys the window while the object stays; the caller then marks the seat as closed.
  Destroy();
  return true;
}

void TCardEnterDlg::follow_play() {
  if (mdi_client) mdi_client->DoFollowPlay(seat(), true);
}

// Serves card_entry_open as its make callback, with the parent window as context. A dialog whose
// window cannot be created is deleted here, before the records hold it.
card_entry_dialog* make_dialog(int seat, void* parent) {
  auto* dialog = new TCardEnterDlg(static_cast<TWindow*>(parent), seat);
  if (!dialog->CreateModeless()) {
    delete dialog;
    return nullptr;
  }
  return dialog;
}

// Destroys the window alone; card_entry_close_all marks the object and leaves its deletion to a
// pass.
void close_dialog_window(card_entry_dialog* dialog) {
  if (auto* window = dynamic_cast<TCardEnterDlg*>(dialog)) window->Destroy();
}

}  // namespace

void open_card_enter_dialog(TWindow* parent, int seat) { card_entry_open(seat, make_dialog, parent); }

void close_card_enter_dialogs() { card_entry_close_all(close_dialog_window); }
