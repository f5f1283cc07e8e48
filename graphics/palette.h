// The program's colour palette built from the colour table, and the brushes
// and background fills drawn with its colours.
#pragma once

#include <windows.h>

// Builds the palette from the colour table, replacing the previous one, and
// invalidates the play window and the main client when they exist.
void RebuildPalette();
// Reads the scheme into the colour table; when it loaded, rebuilds the
// palette and repaints. A scheme that cannot be opened changes nothing.
void LoadColorScheme(const char* name);
// Fills the rectangle with the colour-table colour of the index.
void PaintPaletteBackground(HDC dc, const RECT& rect, int colour_index);
// A solid brush of an entry's colour; the caller deletes it.
HBRUSH MakeColorBrush(int colour_index);
// Selects and realises the program palette (when built); the second gives
// the stock palette back and returns the one selected before.
void SelectProgramPalette(HDC dc);
HPALETTE RestoreDefaultPalette(HDC dc);
// The program palette, null before the first rebuild.
HPALETTE program_palette();
