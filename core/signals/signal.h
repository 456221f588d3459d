// The event argument of every backend signal: the records of the signal types
// derive from it, and a plain Signal carries only its type. Records are emitted
// from a shared_ptr and not changed afterwards, so a handler may keep one through
// shared_from_this.
#pragma once

#include "core/events/args.h"
#include "core/rpc/signal_type.h"

struct Signal : Args {
  Signal() = default;
  explicit Signal(SignalType type) : signalType(type) {}
  SignalType signalType = SignalType::Unknown;
};

// The three records without fields of their own, each a type of its own.
struct MailserverRequestExpiredSignal : Signal {
  using Signal::Signal;
};
struct HistoryRequestCompletedSignal : Signal {
  using Signal::Signal;
};
struct MailserverNotWorkingSignal : Signal {
  using Signal::Signal;
};
