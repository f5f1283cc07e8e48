// What every dialog window of the program does alike: its texts and
// templates from the language library, the button states of its logic moved
// into and out of its controls, its help, and its modal run. Win32 only.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

#include "dialogs/dialog_logic.h"

class TDialog;

// The language library's module handle (null while none is loaded).
HINSTANCE language_module();
// Sets the dialog's texts by its dialog id; ids of 150 and above have none.
void set_own_dialog_texts(TDialog* dialog);
// Checks each listed control and disables those marked so.
void put_states(TDialog* dialog, const control_states& c);
// The check marks of the listed controls.
control_states read_states(const TDialog* dialog, const std::vector<int>& ids);
control_states read_states(const TDialog* dialog, std::initializer_list<int> ids);
void hide_item(const TDialog* dialog, int id);
// Opens the help at key, owned by the dialog.
void open_help(TDialog* dialog, const char* key);
// Moves the dialog's window beside the play window's card table, over the
// hand of a defender of the declarer (dialogs/lesson_dialogs.h), so that it
// covers neither the declaring side's hands nor the table's trick.
void place_dialog_beside_table(HWND window);
// Runs the dialog modally with a missing template reported on Syserr and
// the record of its writes started afresh; the button that ended it.
int execute_dialog(TDialog& dialog);
