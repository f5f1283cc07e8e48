// The lesson engine's door to the sound device and the lesson menu. The
// window side registers its implementation once the main window exists;
// tests register a recording fake. Unregistered, nothing plays and nothing
// is shown.
#pragma once

class lesson_sink {
 public:
  virtual ~lesson_sink() = default;
  // Closes any open sound and plays the file; with wait it returns at the
  // end of the sound. True when it played.
  virtual bool play_sound(const char* path, bool wait, bool trace) { return false; }
  // Stops and closes the open sound; true when one was open.
  virtual bool close_sound(const char* label) { return false; }
  virtual bool has_main_window() { return false; }
  // Sets the text of the menu entry with the command id.
  virtual void set_menu_text(int command, const char* text) {}
};

// Registers the sink (null removes it). The sink is not owned.
void set_lesson_sink(lesson_sink* sink);
lesson_sink* get_lesson_sink();

// The sound services through the sink; false while none is registered.
bool play_sound(const char* path, bool wait, bool trace);
bool ZCloseSound(const char* label);
