// A lesson folder for reader tests: the test runs in a fresh folder with
// TRAIN below it, and the lesson files are written there.
#pragma once

#include <string>

#include "core/monitor.h"
#include "lessons/lesson_model.h"
#include "lessons/lesson_reader.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

class LessonTest : public EngineTest {
 protected:
  temp_dir dir;
  current_folder here{dir.path()};

  // Writes TRAIN/<name> (upper case, as the reader names the files).
  void write(const std::string& name, const std::string& text) { dir.write("TRAIN/" + name, text); }
  // Writes the script L-SUM.LKE and reads it.
  void read(const std::string& script) {
    write("L-SUM.LKE", script);
    read_lection();
  }
  // The Syserr lines of the reading.
  const std::string& errors() const { return sink.monitor_text; }

  lesson_node* root() { return get_first_section(true); }
  // The n-th section (0 first) among the root's children.
  lesson_node* section(int n) {
    lesson_node* s = root() ? root()->first_child : nullptr;
    while (s && n-- > 0) s = s->next_sibling;
    return s;
  }
  // The n-th step (0 first) of a node.
  static lesson_step* step(lesson_node* node, int n) {
    lesson_step* s = node ? node->first_step : nullptr;
    while (s && n-- > 0) s = s->next;
    return s;
  }
  static lesson_item* item(lesson_step* step, int n) {
    lesson_item* i = step ? step->items : nullptr;
    while (i && n-- > 0) i = i->next;
    return i;
  }
  static const lesson_text* text_of(lesson_item* i) { return static_cast<const lesson_text*>(i->payload); }
  static const lesson_sound* sound_of(lesson_item* i) { return static_cast<const lesson_sound*>(i->payload); }
};
