#include "app/startup/font_config_warmup.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

// FcInit loads the process's one current configuration; a later call (Qt's) finds it
// and returns at once.
FontConfigWarmup::FontConfigWarmup() : m_thread([] { FcInit(); }) {}

FontConfigWarmup::~FontConfigWarmup() { wait(); }

void FontConfigWarmup::wait() {
  if (m_thread.joinable()) m_thread.join();
}

// The metrics are those every text asks for first; they load the font's engine into the
// thread's font cache, and with it the font's file and its fallback families.
void loadApplicationFont() {
  static_cast<void>(QFontDatabase::families());
  static_cast<void>(QFontMetricsF(QGuiApplication::font()).height());
}
