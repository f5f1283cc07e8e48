// The program's colour palette and the filling of backgrounds with its
// colours.
#pragma once

#include <windows.h>

// Builds the palette from the colour table, replacing the previous one, and
// invalidates the play window and the main client when they exist.
void RebuildPalette();
// Fills the rectangle with the colour-table colour of the index.
void PaintPaletteBackground(HDC dc, const RECT& rect, int colour_index);
