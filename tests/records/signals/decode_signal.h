// Decoding signal texts through the decoders of the default signal table.
#pragma once

#include "core/errors.h"
#include "records/signals/signal_table.h"
#include "core/utils/enum_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

// {"type":"<type's text>","event":<event>}; without an event text the signal has no "event".
inline std::string signalText(SignalType type, std::string_view event = {}) {
  std::string text = std::string(R"({"type":")").append(enumText(type)).append("\"");
  if (!event.empty()) text.append(R"(,"event":)").append(event);
  return text.append("}");
}

inline std::shared_ptr<Signal> decodeSignal(SignalType type, const std::string& text) {
  SignalDecoder decoder = defaultSignalTable().decoder(type);
  if (!decoder) throw std::logic_error("no decoder for " + std::string(enumText(type)));
  return decoder(type, text);
}

// The record decoded from the event, which must be of type R with its signalType set.
template <class R>
std::shared_ptr<const R> decodeAs(SignalType type, std::string_view event = {}) {
  auto record = std::dynamic_pointer_cast<const R>(decodeSignal(type, signalText(type, event)));
  if (!record) throw std::logic_error("decoded record of another type");
  EXPECT_EQ(record->signalType, type);
  return record;
}

// The text of the error that fails the decoding; "" when it does not fail.
inline std::string decodeError(SignalType type, std::string_view event = {}) {
  try {
    decodeSignal(type, signalText(type, event));
  } catch (const VeltrixError& e) {
    return e.what();
  }
  return "";
}
