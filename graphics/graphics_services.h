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
// Selects a font kind unless it is the current one; without a wide extra
// line spacing kinds 3 and 4 are kinds 0 and 2, and outside Polish kinds 0
// and 1 are the stock system fonts. 255: no particular font is selected.
void SelectTextFont(HDC dc, int kind, int current_kind);
// Sets the text colour of a colour code unless it is the current one.
void SetTextColorForType(HDC dc, int code, int current_code);
// The same, whatever is selected now.
void SelectTextFont(HDC dc, int kind, bool force);
void SetTextColorForType(HDC dc, int code, bool force);
// Draws (or only measures) a suit symbol of size 0-5 in the suit's colour,
// or grey; gives its width. The caller's font and colour stay selected.
int DrawSuitSymbol(HDC dc, int suit, int x, int y, int current_kind, int current_code, bool grey, int size,
                   bool measure_only);
// Draws a call at x in a style: 'L' and 'B' large (capital or small texts
// of pass, double and redouble), 'a' and 's' a boxed mark in white on blue,
// any other letter small with that letter as its mark. Gives the width drawn.
// The caller's font and text colour stay; after a boxed mark the background
// colour is blue.
int DrawCall(HDC dc, int call, int x, int y, int current_kind, int current_code, char style);
// Draws one line with the escapes "\c<colour letter>" and "\s<strain
// letter>" (at most 127 characters, not wrapped) placed by the alignment
// between left and right: 1 left, 2 right, else centred. Gives the x after it.
int DrawFormattedText(HDC dc, int alignment, const char* text, int current_kind, int current_code, int left,
                      int right, int y);
// The logical palette of a picture file's colour table, and its colour
// count; null and 0 for a file that is missing or no sound picture.
HPALETTE CreateDibPalette(const char* path, int* colour_count);
int run_bidding_system_dialog(TWindow* parent);
// Role icons of the smaller set: the size of one (20 by 20 outside roles
// 0-12) and its drawing with the top-left corner at (x, y).
void GetRoleIconSize(SIZE* out, int role);
void DrawRoleIcon(HDC dc, int role, int x, int y);
