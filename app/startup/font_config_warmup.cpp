#include "app/startup/font_config_warmup.h"

#include <fontconfig/fontconfig.h>
#include <sched.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

// FcInit loads the process's one current configuration; a later call (Qt's) finds it
// and returns at once.
// The kernel often starts a new thread on its creator's processor, where it takes the
// processor over until the scheduler moves one of the two elsewhere: the main thread
// stood still for about a millisecond at each start. The thread that finds itself there
// hands the processor back first; the configuration is not needed for several
// milliseconds, by when the thread runs beside the main thread or in its wait.
FontConfigWarmup::FontConfigWarmup()
    : m_thread([creatorProcessor = sched_getcpu()] {
        if (creatorProcessor >= 0 && sched_getcpu() == creatorProcessor) sched_yield();
        FcInit();
      }) {}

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
