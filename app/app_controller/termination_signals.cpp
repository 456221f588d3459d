/*
 * Turns SIGTERM and SIGINT into an ordinary quit on the Qt event loop. The handler writes one byte
 * into a socket pair, a notifier on the other end wakes the loop, and the slot takes the byte out
 * and asks the program to quit. A signal handler gets no object pointer, so the pair sits in a
 * variable shared by the whole process, which is why two instances must not overlap.
 */
#include "app/app_controller/termination_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

#include "core/errors.h"
#include "core/log/log.h"
#include "services/global/process_objects.h"

namespace {

const vlog::Logger kLog{"veltrix-app"};

// The handler only writes a byte; the main thread reads it from its event loop.
int g_signalPipe[2] = {-1, -1};

// Runs in the middle of whatever the signal interrupted, so it may use only async-signal-safe
// calls. write() is one; logging, allocating or calling Qt could deadlock on a lock the
// interrupted code holds.
extern "C" void onTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) {
    throw IoError("cannot create the termination signal channel");
  }
  m_notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::onSignal);
  // The handlers are installed last, when the channel is open and watched, so an early signal
  // cannot meet a descriptor of -1.
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  // Lets system calls that support it resume after the signal instead of failing with EINTR in
  // unrelated code.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
  // The reverse of the set-up: handlers first, so that no new signal writes to the pair, then the
  // notifier, which must not watch a closed descriptor, then the descriptors.
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  delete m_notifier;
  ::close(g_signalPipe[0]);
  ::close(g_signalPipe[1]);
  g_signalPipe[0] = g_signalPipe[1] = -1;
}

void TerminationSignals::onSignal() {
  char byte = 0;
  // The byte has to be taken out, or the notifier would find the socket readable and fire again.
  [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[1], &byte, 1);
  kLog.info("termination requested");
  global::quitApp(QCoreApplication::instance());
}
