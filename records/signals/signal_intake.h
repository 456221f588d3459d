// The decoding half of the signal intake, free of Qt and of the event bus: from a
// signal text to the record of its type, or the reason there is none. The signals
// manager logs the outcome and emits the record; the fuzz target drives it alone.
//
// The text is read once: a look for the first `"type":"` in it, wherever it stands,
// decides whether the signal is skipped (a type text that names no type costs only that
// look), and the decoder of the envelope's own "type" then reads and checks the whole
// text (from the end of the type member on, where the text starts in the backend's own
// form, `{"type":"` and the type, and the look read it that far). Only a failure reads
// the text a second time, to tell text that is not JSON from an event that cannot be
// decoded.
#pragma once

#include "records/signals/signal_table.h"

#include <memory>
#include <string>
#include <string_view>

struct SignalIntake {
  enum class Outcome { Decoded, Skipped, Invalid, Undecodable };

  Outcome outcome = Outcome::Undecodable;
  // Decoded: the record, its signalType set.
  std::shared_ptr<Signal> record;
  // The envelope's type text as received; empty when it has none. It refers into the
  // signal text (an intake does not outlive its text) or, where the text held the type
  // escaped, into the intake's own copy: a decoded signal costs no copy of its type.
  std::string_view typeText;
  std::unique_ptr<const std::string> unescapedType;
  // Invalid: the reader's error; Undecodable: the decoding error's message.
  std::string error;
  // Invalid: where the text stopped being JSON (line and column from 1).
  int line = 0;
  int column = 0;
};

SignalIntake decodeSignalText(const SignalTable& table, std::string_view signalText);
