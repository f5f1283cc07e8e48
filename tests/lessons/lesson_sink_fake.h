// A recording lesson sink: the sounds asked for, with a chosen result, and
// the menu texts set.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "lessons/lesson_sink.h"

struct fake_lesson_sink : lesson_sink {
  struct played {
    std::string path;
    bool wait;
  };
  std::vector<played> sounds;
  std::map<int, std::string> menu;
  bool plays = true;
  bool main_window = false;

  bool play_sound(const char* path, bool wait, bool) override {
    sounds.push_back({path, wait});
    return plays;
  }
  std::vector<std::string> closed;  // labels of the sound closes
  bool close_sound(const char* label) override {
    closed.push_back(label);
    return true;
  }
  bool has_main_window() override { return main_window; }
  void set_menu_text(int command, const char* text) override { menu[command] = text; }

  std::vector<std::pair<int, bool>> commands;  // command id, posted
  std::vector<std::string> remarks;            // "label:text"
  void send_command(int command, bool post) override { commands.push_back({command, post}); }
  void show_remark(const char* text, const char* label) override {
    remarks.push_back(std::string(label) + ":" + text);
  }
};

// Registers the fake for the life of a test.
struct scoped_lesson_sink {
  fake_lesson_sink fake;
  scoped_lesson_sink() { set_lesson_sink(&fake); }
  ~scoped_lesson_sink() { set_lesson_sink(nullptr); }
};
