// The print dialog's logic: which choices it offers for the game state and
// the lesson step, and what a print job or Ok takes from its controls.
#pragma once

#include "dialogs/dialog_logic.h"

inline constexpr int PRINT_DIALOG_ID = 33;
inline constexpr int PRINT_NOW = 100, PRINT_PICTURES_ID = 102, PRINT_SYMBOLS_ID = 103, PRINT_PLAIN_ID = 104,
                     PRINT_TEXTS_ID = 105, PRINT_TRICKS_ID = 106, PRINT_AUCTION_ID = 107, PRINT_EARLY_END_ID = 110,
                     PRINT_COMPACT_ID = 113;

// The hand form that the dialog shows when it opens; written by Ok only.
extern int print_hand_form;

// The controls at set-up from the game state, the step's hand count and
// whether the step has print texts.
void print_dialog_setup(int gstat, int hand_count, bool have_texts, control_states& c);

struct print_request {
  int form;
  int options;
};
// A print job's reading of the controls; it also writes the two print
// settings (before the printer is chosen, so a cancel keeps them).
print_request print_dialog_request(const control_states& c);
// Ok: the first checked hand form becomes print_hand_form.
void print_dialog_ok(const control_states& c);
