// A receiver of the backend's signal texts that takes each as a plain view of its bytes.
// The callback's inbox (signal_receivers.h) hands a receiver that is one each text
// through receiveSignalText rather than through Qt's call of its slot: the same texts,
// on the receiver's thread, in the same order, under the same rules (a deleted receiver
// gets nothing more), without the meta-call on the way nor a QByteArray around the
// bytes. The view is lent for the length of the call; a receiver that keeps the text
// copies it. Such a receiver still has the slot, which other callers use.
#pragma once

#include <string_view>

class BackendSignalSink {
 public:
  // Runs under the receiver's own boundary guard, as its slot does.
  virtual void receiveSignalText(std::string_view text) = 0;

 protected:
  ~BackendSignalSink() = default;
};
