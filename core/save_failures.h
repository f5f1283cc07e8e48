// Telling the user of a save that failed: during play once for each file
// until a save of it works again, at the end of the run with the choice to
// try again or to quit without saving it.
#pragma once

// A save of the file failed: the first failure of the file since it was
// last saved is told in a message box (the file and the reason); later ones
// only reach the trace. A file kept because it could not be read was told
// at the start and is not told again.
void tell_failed_save(const char* path, const char* reason);
// A save of the file worked: its next failure is told again.
void note_file_saved(const char* path);
// At the end of the run: asks whether to try the failed save again (true)
// or to quit without saving the file (false). A kept unreadable file is
// never asked for: false.
bool ask_to_retry_save(const char* path, const char* reason);

void reset_failed_saves_for_test();
