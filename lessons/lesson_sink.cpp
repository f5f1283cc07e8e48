// The registered lesson sink and the sound services behind it.
#include "lessons/lesson_sink.h"

namespace {
lesson_sink* g_lesson_sink = nullptr;
}

void set_lesson_sink(lesson_sink* sink) { g_lesson_sink = sink; }
lesson_sink* get_lesson_sink() { return g_lesson_sink; }

bool play_sound(const char* path, bool wait, bool trace) {
  return g_lesson_sink && path && path[0] && g_lesson_sink->play_sound(path, wait, trace);
}

bool ZCloseSound(const char* label) { return g_lesson_sink && g_lesson_sink->close_sound(label); }
