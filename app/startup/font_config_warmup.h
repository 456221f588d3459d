// Loads the system's font configuration on a thread of its own while the program
// builds its objects, so that the window's first text finds it loaded.
#pragma once

#include <thread>

// Reading the configuration files and the cache of the installed fonts is the largest
// single cost of a start (about a third of the main thread's work up to the first
// frame), and nothing before the first text needs it. Qt asks for the same shared
// configuration when it lays out its first text; the program waits for the thread
// before that, so that the two never load it side by side.
class FontConfigWarmup {
 public:
  FontConfigWarmup();
  ~FontConfigWarmup();
  FontConfigWarmup(const FontConfigWarmup&) = delete;
  FontConfigWarmup& operator=(const FontConfigWarmup&) = delete;

  // Returns once the configuration is loaded; at once after the first call.
  void wait();

 private:
  std::thread m_thread;
};

// Reads Qt's font database and loads the application font on the calling thread, whose
// later texts then find both ready. The program calls it on the main thread while that
// thread would otherwise only wait for the engine's loader thread.
void loadApplicationFont();
