#include "app/startup/font_config_warmup.h"

#include <fontconfig/fontconfig.h>

// FcInit loads the process's one current configuration; a later call (Qt's) finds it
// and returns at once.
FontConfigWarmup::FontConfigWarmup() : m_thread([] { FcInit(); }) {}

FontConfigWarmup::~FontConfigWarmup() { wait(); }

void FontConfigWarmup::wait() {
  if (m_thread.joinable()) m_thread.join();
}
