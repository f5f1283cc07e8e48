// The engine's window sink as the shell implements it: message boxes now,
// the play window's parts as they are built.
#pragma once

#include "core/window_sink.h"

window_sink& shell_sink();
