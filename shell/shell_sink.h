// The engine's window sink as the shell implements it: message boxes now,
// the play window's parts as they are built.
#pragma once

#include "core/window_sink.h"
#include "lessons/lesson_sink.h"

window_sink& shell_sink();
// The lessons' sink as the shell implements it: the explanation window's
// entries.
lesson_sink& shell_lesson_sink();
