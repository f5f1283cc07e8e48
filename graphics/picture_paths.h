// The paths of the installation's picture files: the pictures that dialogs
// show by name and the role icons of the card sets.
#pragma once

inline constexpr int LOGO_PATH_ROOM = 128;  // 127 characters and a NUL

// "LIB\BITMAPS\" and the name, with ".BMP" appended to a name of 5 or more
// characters that does not end in ".bmp" (any case). False, with out empty,
// for a name that is not a plain file name or a path that does not fit.
bool logo_picture_path(const char* name, char out[LOGO_PATH_ROOM]);
