// Help texts: the entries of the help files per language.
#pragma once

// The help folder below the installation folder ("MANUAL" unless set).
void set_help_dir(const char* path);
const char* get_help_dir();
