#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TextArgs : Args {
  explicit TextArgs(std::string t) : text(std::move(t)) {}
  std::string text;
};

struct OtherArgs : Args {};

constexpr Event<TextArgs> kText{"e"};

class EventEmitterTest : public ::testing::Test {
 protected:
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::vector<std::string> calls;

  EventEmitter::Handler record(std::string name) {
    return [this, name](const Args&) { calls.push_back(name); };
  }
};

TEST_F(EventEmitterTest, EmitWithoutSubscribersDoesNothing) {
  EXPECT_NO_THROW(events->emitEvent("never", Args{}));
  EXPECT_EQ(events->handlerCount("never"), 0u);
}

TEST_F(EventEmitterTest, HandlersRunInSubscriptionOrderWithTheSameArgs) {
  auto same = record("same");
  events->on("e", same);
  events->on("e", record("second"));
  events->on("e", same);
  std::vector<const Args*> seen;
  events->on("e", [&](const Args& a) { seen.push_back(&a); });
  events->on("e", [&](const Args& a) { seen.push_back(&a); });
  TextArgs args("x");
  events->emitEvent("e", args);
  EXPECT_EQ(calls, (std::vector<std::string>{"same", "second", "same"}));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], &args);
  EXPECT_EQ(seen[1], &args);
}

TEST_F(EventEmitterTest, HandlerAddedDuringEmissionRunsFromTheNextOne) {
  events->on("e", [this](const Args&) {
    calls.push_back("first");
    events->on("e", record("late"));
  });
  events->emitEvent("e", Args{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  events->emitEvent("e", Args{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventEmitterTest, HandlerRemovedDuringEmissionStillRunsInIt) {
  Uuid later;
  events->on("e", [&](const Args&) {
    calls.push_back("first");
    events->disconnect(later);
  });
  // The removed handler's captured state must stay alive for this emission.
  auto state = std::make_shared<std::string>("later");
  later = events->onWithUUID("e", [this, state](const Args&) { calls.push_back(*state); });
  state.reset();
  events->emitEvent("e", Args{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "later"}));
  calls.clear();
  events->emitEvent("e", Args{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(EventEmitterTest, FirstFailingHandlerStopsTheEmissionAndReachesTheCaller) {
  events->on("e", record("one"));
  events->on("e", [](const Args&) { throw std::runtime_error("second failed"); });
  events->on("e", record("three"));
  try {
    events->emitEvent("e", Args{});
    FAIL() << "emitEvent did not throw";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "second failed");
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"one"}));
}

TEST_F(EventEmitterTest, OnceRunsOnceAndStaysWhenItFails) {
  events->once("e", record("once"));
  events->emitEvent("e", Args{});
  events->emitEvent("e", Args{});
  EXPECT_EQ(calls, (std::vector<std::string>{"once"}));

  int runs = 0;
  events->once("f", [&](const Args&) {
    if (++runs == 1) throw std::runtime_error("not yet");
  });
  EXPECT_THROW(events->emitEvent("f", Args{}), std::runtime_error);
  EXPECT_NO_THROW(events->emitEvent("f", Args{}));
  events->emitEvent("f", Args{});
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(events->handlerCount("f"), 0u);
}

TEST_F(EventEmitterTest, OnceRemovesItselfOnlyFromItsOwnName) {
  Uuid id = events->once("a", record("a"));
  events->addHandler("b", id, record("b"));  // the same id under another name
  events->emitEvent("a", Args{});
  events->emitEvent("b", Args{});
  events->emitEvent("b", Args{});
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(EventEmitterTest, DisconnectRemovesTheIdUnderEveryNameAndKeepsTheOrder) {
  Uuid shared = Uuid::random();
  events->on("a", record("a1"));
  events->addHandler("a", shared, record("shared-a"));
  events->on("a", record("a2"));
  events->addHandler("b", shared, record("shared-b"));
  events->on("b", record("b1"));
  events->disconnect(shared);
  events->disconnect(Uuid::random());  // unknown: no effect
  events->emitEvent("a", Args{});
  events->emitEvent("b", Args{});
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b1"}));
}

TEST_F(EventEmitterTest, AddHandlerWithAKnownIdKeepsItsPlace) {
  Uuid id = Uuid::random();
  events->addHandler("e", id, record("old"));
  events->on("e", record("after"));
  events->addHandler("e", id, record("new"));
  events->emitEvent("e", Args{});
  EXPECT_EQ(calls, (std::vector<std::string>{"new", "after"}));
}

TEST_F(EventEmitterTest, NestedEmissionsRunSynchronously) {
  events->on("outer", [this](const Args&) {
    calls.push_back("outer-start");
    events->emitEvent("inner", Args{});
    calls.push_back("outer-end");
  });
  events->on("inner", record("inner"));
  events->emitEvent("outer", Args{});
  EXPECT_EQ(calls, (std::vector<std::string>{"outer-start", "inner", "outer-end"}));
}

TEST_F(EventEmitterTest, SubscriptionsDisconnectWhenTheHolderGoes) {
  events->on("e", record("stays"));
  {
    EventSubscriptions holder(events);
    holder.on("e", record("held"));
    holder.once("e", record("held-once"));
    holder.on<TextArgs>("e", [this](const TextArgs& a) { calls.push_back("typed:" + a.text); });
    events->emitEvent("e", TextArgs("x"));
    EXPECT_EQ(calls, (std::vector<std::string>{"stays", "held", "held-once", "typed:x"}));
    EXPECT_EQ(holder.size(), 3u);
  }
  calls.clear();
  events->emitEvent("e", TextArgs("y"));
  EXPECT_EQ(calls, (std::vector<std::string>{"stays"}));
  EXPECT_EQ(events->handlerCount("e"), 1u);
}

// A handler of the emission deletes another subscriber (a chat's module goes when its
// contact is blocked): that subscriber's handlers of the same emission do not run, and
// a holder that subscribes again after disconnecting is reached by later emissions.
TEST_F(EventEmitterTest, AHolderGoneOrDisconnectedDuringAnEmissionIsNotReachedByIt) {
  auto doomed = std::make_unique<EventSubscriptions>(events);
  EventSubscriptions reset(events);
  events->on("e", [&](const Args&) {
    calls.push_back("first");
    doomed.reset();
    reset.disconnectAll();
  });
  doomed->on("e", [&](const Args&) { calls.push_back("deleted:" + std::to_string(doomed != nullptr)); });
  doomed->once("e", record("deleted-once"));
  reset.on("e", record("disconnected"));
  events->emitEvent("e", Args{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));

  calls.clear();
  reset.on("f", record("subscribed again"));
  events->emitEvent("f", Args{});
  EXPECT_EQ(calls, (std::vector<std::string>{"subscribed again"}));
}

TEST_F(EventEmitterTest, TypedHandlerRejectsArgumentsOfAnotherType) {
  EventSubscriptions holder(events);
  holder.on<TextArgs>("e", [](const TextArgs&) {});
  EXPECT_THROW(events->emitEvent("e", OtherArgs{}), std::logic_error);
}

TEST_F(EventEmitterTest, SharedArgumentsCanBeKeptByAHandler) {
  std::shared_ptr<const TextArgs> kept;
  events->on("e", [&](const Args& a) {
    kept = std::static_pointer_cast<const TextArgs>(a.shared_from_this());
  });
  {
    auto args = std::make_shared<TextArgs>("kept");
    events->emitEvent("e", *args);
  }
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->text, "kept");
}

// A route found before any handler and kept across subscriptions and removals reaches
// exactly the handlers the name has at each emission, in their order; the names
// around it keep theirs, and a default route reaches no one.
TEST_F(EventEmitterTest, ARouteReachesWhatTheNameHasAtEachEmission) {
  const EventEmitter::Route route = events->route("e");
  EXPECT_EQ(events->handlerCount("e"), 0u);
  events->emitEvent(route, Args{});
  EXPECT_TRUE(calls.empty());

  events->on("e", record("first"));
  const Uuid second = events->onWithUUID("e", record("second"));
  events->on("other", record("other"));
  // More names than the table was made for move its nodes' places in the map, not
  // the routes' tables.
  for (int i = 0; i < 200; ++i) events->on("filler " + std::to_string(i), record("filler"));
  events->emitEvent(route, Args{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

  calls.clear();
  events->disconnect(second);
  events->once("e", record("once"));
  events->emitEvent(route, Args{});
  events->emitEvent(events->route("e"), Args{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "once", "first"}));

  calls.clear();
  events->emitEvent(EventEmitter::Route(), Args{});
  EXPECT_TRUE(calls.empty());
}

// Through a route an emission keeps the bus's rules: handlers added during it run from
// the next one, and the first that fails ends it with its error.
TEST_F(EventEmitterTest, ARoutesEmissionKeepsTheSnapshotAndTheFailure) {
  const EventEmitter::Route route = events->route("e");
  events->on("e", [this](const Args&) {
    calls.push_back("first");
    events->on("e", [](const Args&) { throw std::runtime_error("late"); });
  });
  events->emitEvent(route, Args{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  EXPECT_THROW(events->emitEvent(route, Args{}), std::runtime_error);
}

// Every way of emitting, with the name's handlers changed during the emission by its
// first handler: a later handler removed, one added, or the bus itself let go by its last
// holder. The emission runs the handlers it started with, in their order, each with what
// it captured still alive; what a removed handler captured goes once no emission can run
// it any more, and the next emission runs what the name has then.
TEST_F(EventEmitterTest, AChangeDuringAnEmissionLeavesItsHandlersAliveOnEveryRoad) {
  struct Road {
    const char* name;
    void (*emit)(EventEmitter&, const TextArgs&);
  };
  const Road roads[] = {
      {"by name", [](EventEmitter& e, const TextArgs& a) { e.emitEvent("e", a); }},
      {"by route", [](EventEmitter& e, const TextArgs& a) { e.emitEvent(e.route("e"), a); }},
      {"by declaration", [](EventEmitter& e, const TextArgs& a) { e.emitEvent(kText, a); }},
      {"by declared route", [](EventEmitter& e, const TextArgs& a) { e.emitEvent(e.route(kText), a); }},
  };
  enum class Change { RemoveTheLater, AddOne, LetTheBusGo };
  // Tells when the captures of the later handler go.
  struct Witness {
    explicit Witness(bool& gone) : m_gone(gone) {}
    ~Witness() { m_gone = true; }
    bool& m_gone;
  };
  for (const Road& road : roads) {
    for (const Change change : {Change::RemoveTheLater, Change::AddOne, Change::LetTheBusGo}) {
      SCOPED_TRACE(std::string(road.name) + ", change " + std::to_string(static_cast<int>(change)));
      events = std::make_shared<EventEmitter>();
      calls.clear();
      EventEmitter* bus = events.get();
      Uuid later;
      events->on(kText, [&](const TextArgs&) {
        calls.push_back("first");
        if (change == Change::RemoveTheLater) events->disconnect(later);
        if (change == Change::AddOne) events->on("e", record("added"));
        if (change == Change::LetTheBusGo) events.reset();
      });
      bool gone = false;
      auto witness = std::make_shared<Witness>(gone);
      later = events->onWithUUID(kText, [this, witness](const TextArgs& a) {
        calls.push_back(std::string(witness->m_gone ? "gone " : "later ") + a.text);
      });
      events->on("e", record("last"));
      witness.reset();
      road.emit(*bus, TextArgs("x"));
      EXPECT_EQ(calls, (std::vector<std::string>{"first", "later x", "last"}));
      EXPECT_EQ(gone, change != Change::AddOne);
      if (change == Change::LetTheBusGo) continue;
      calls.clear();
      road.emit(*events, TextArgs("y"));
      if (change == Change::RemoveTheLater) EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
      if (change == Change::AddOne)
        EXPECT_EQ(calls, (std::vector<std::string>{"first", "later y", "last", "added"}));
      // The handlers still held go with the bus now, while the flag their witness sets
      // is still there.
      events = std::make_shared<EventEmitter>();
    }
  }
}

}  // namespace
