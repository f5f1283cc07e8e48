// The print dialog's logic.
#include "dialogs/print_dialog_logic.h"

#include "core/types.h"
#include "dialogs/print_page.h"
#include "dialogs/print_state.h"

// Turns the game state and the stored settings into control states, and turns control states back
// into settings or a print request. Set-up fills the controls once; Print and Ok each read them
// later. The two write different things: print_dialog_request stores the early page end and
// compact settings, while print_dialog_ok stores only print_hand_form.
int print_hand_form = 0;

void print_dialog_setup(int gstat, int hand_count, bool have_texts, control_states& c) {
  c.enable(PRINT_NOW, gstat != GS_NOTHING);
  if (gstat > GS_BIDDING && hand_count != 0) c.check(PRINT_AUCTION_ID, true);
  else c.enable(PRINT_AUCTION_ID, false);
  c.enable(PRINT_TRICKS_ID, !(gstat < GS_DEAL_OVER || hand_count == 0));
  if (have_texts) c.check(PRINT_TEXTS_ID, true);
  else c.enable(PRINT_TEXTS_ID, false);
  c.check(PRINT_EARLY_END_ID, print_early_page_end);
  c.check(PRINT_COMPACT_ID, print_compact_texts);
  // A stored form outside 0 to 2 falls back to 0, so the sum below stays on one of the three
  // consecutive ids: form 2 gives 102 + 2 = 104, PRINT_PLAIN_ID.
  const int form = print_hand_form >= 0 && print_hand_form <= 2 ? print_hand_form : 0;
  c.pick(PRINT_PICTURES_ID + form, {PRINT_PICTURES_ID, PRINT_SYMBOLS_ID, PRINT_PLAIN_ID});
}

print_request print_dialog_request(const control_states& c) {
  print_request r{PRINT_PICTURES, 0};
  if (c.checked(PRINT_PICTURES_ID)) r.form = PRINT_PICTURES;
  else if (c.checked(PRINT_SYMBOLS_ID)) r.form = PRINT_TEXT_SYMBOLS;
  else if (c.checked(PRINT_PLAIN_ID)) r.form = PRINT_PLAIN_TEXT;
  if (c.checked(PRINT_AUCTION_ID)) r.options |= PRINT_AUCTION;
  if (c.checked(PRINT_TRICKS_ID)) r.options |= PRINT_TRICKS;
  if (c.checked(PRINT_TEXTS_ID)) r.options |= PRINT_EXPLANATIONS;
  print_early_page_end = c.checked(PRINT_EARLY_END_ID);
  print_compact_texts = c.checked(PRINT_COMPACT_ID);
  return r;
}

void print_dialog_ok(const control_states& c) {
  for (int i = 0; i < 3; ++i)
    if (c.checked(PRINT_PICTURES_ID + i)) {
      print_hand_form = i;
      return;
    }
}
