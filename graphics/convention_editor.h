// The convention editor: a property sheet with a page per page of the
// conventions layout, whose check boxes and radio buttons show (view) or
// change (edit) the conventions of one bidding system.
#pragma once

class TWindow;

// Reads the layout and the system's values, runs the sheet and, after an
// edit left with Ok, rewrites the system's file; the layout is freed
// afterwards. 1 when the sheet was left with Ok, else 2 (also when the
// layout has no page: then no sheet runs).
int run_convention_editor(TWindow* parent, const char* system_name, bool edit);
