// The language resource library: the resource-only library of the current
// interface language that holds the templates of most dialogs, loaded as
// data on first use and freed at shut-down.
#pragma once

class TResourceLibrary;

// The loaded library; loads .\LIB\32\ZVLANG-<letter>.DLL at the first call.
// A missing library, or one that cannot be loaded, stops the program with a
// breakdown box and exit code 8.
TResourceLibrary* load_language_library();
