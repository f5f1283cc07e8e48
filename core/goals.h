// Goals of the human side and the result texts.
#pragma once

// With the switch on, an undo leaves the goal check as it is.
void set_ignore_undo(bool flag);
