// Runs signal texts through the signals manager with the program's signal table
// and keeps what reaches the event bus, with the log's console output captured.
#pragma once

#include "core/events/event_emitter.h"
#include "services/signals/signals_manager.h"
#include "tests/core/log/log_capture_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SignalRecordTest : public LogCapture {
 protected:
  struct Emitted {
    std::string name;
    std::shared_ptr<const Signal> record;
  };

  void SetUp() override {
    LogCapture::SetUp();
    for (std::size_t i = 0; i < SignalTable::kTypes; ++i) {
      std::string name = signalEventName(static_cast<SignalType>(i));
      events->on(name, [this, name](const Args& a) {
        emitted.push_back({name, std::static_pointer_cast<const Signal>(argsAs<Signal>(a).shared_from_this())});
      });
    }
  }

  // The record the text gave, as R; null when nothing was emitted.
  template <class R>
  std::shared_ptr<const R> decode(std::string_view text) {
    emitted.clear();
    manager.handleSignal(text);
    if (emitted.empty()) return nullptr;
    EXPECT_EQ(emitted.size(), 1u);
    auto record = std::dynamic_pointer_cast<const R>(emitted.back().record);
    EXPECT_TRUE(record) << "record of another type for " << text;
    return record;
  }
  std::string lastName() const { return emitted.empty() ? std::string() : emitted.back().name; }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  SignalsManager manager{events};
  std::vector<Emitted> emitted;
};
