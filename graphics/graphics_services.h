// What the shell's text windows and control line take of the graphics:
// colour-table colours, the program's fonts by kind, and the bidding-system
// dialog.
#pragma once

#include <windows.h>

class TWindow;

// The colour of a colour-table entry (0 beyond index 74).
void GetColorRef(COLORREF* out, int index);
// The font of a kind; owned by the graphics, never deleted by the caller.
HFONT GetFont(int kind);
void SelectTextFont(HDC dc, int kind, bool force);
void SetTextColorForType(HDC dc, int code, bool force);
int run_bidding_system_dialog(TWindow* parent);
