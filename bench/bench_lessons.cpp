// Reading a long lesson: the time of read_lection for lessons of many steps,
// with and without a second division that names every step of the first.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "lessons/lesson_model.h"
#include "lessons/lesson_reader.h"

namespace fs = std::filesystem;

namespace {

// With 3 steps the second division reads "step 1 = C.1.S.3", "step 2 = C.1.S.2", "step 3 =
// C.1.S.1": the references run backwards through the first division, so no step but a middle one
// names its own number.
std::string lesson(int steps, bool division) {
  std::string text = "section [A] 1 = A\n";
  for (int n = 1; n <= steps; ++n) text += "step " + std::to_string(n) + "\nTEXT \"step\"\n";
  if (division) {
    text += "division\nsection [B] 1 = B\n";
    for (int n = steps; n >= 1; --n)
      text += "step " + std::to_string(steps + 1 - n) + " = C.1.S." + std::to_string(n) + "\n";
  }
  return text;
}

double read_seconds(const std::string& text) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the clock starts. The relative path needs a TRAIN folder in the working directory.
  std::ofstream("TRAIN/L-SUM.LKE", std::ios::binary) << text;
  const auto start = std::chrono::steady_clock::now();
  read_lection();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  const fs::path folder = fs::temp_directory_path() / ("velmora-bench-lessons-" + std::to_string(std::random_device()()));
  fs::create_directories(folder / "TRAIN");
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  std::printf("%8s %14s %14s\n", "steps", "one division", "two divisions");
  for (int steps : {300, 1000, 3000, 9000}) {
    const double one = read_seconds(lesson(steps, false));
    const double two = read_seconds(lesson(steps, true));
    std::printf("%8d %13.3fs %13.3fs\n", steps, one, two);
  }
  // Leave the folder before removing it: Windows refuses to delete a process's current directory.
  fs::current_path(before);
  fs::remove_all(folder);
  return 0;
}
