// The "[rename]" list of wininit.ini, by which Windows 95, 98 and Me replace
// files at their next start.
#pragma once

// Appends "target=source" to the "[rename]" section of the file, adding the
// section line first when the file has none. 0, -1 when the file cannot be
// opened or created, -2 when it cannot be written.
int AppendWinInitRename(const char* wininit_path, const char* target, const char* source);
