// Events emitted and subscribed through their declaration: the compiler pairs the
// name with its record, the handler gets the record typed, and the emission keeps
// the bus's order and its way of failing.
#include "core/events/event.h"
#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace {

struct TextArgs : Args {
  explicit TextArgs(std::string t) : text(std::move(t)) {}
  std::string text;
};
struct LoudTextArgs : TextArgs {
  using TextArgs::TextArgs;
};
struct OtherArgs : Args {};

constexpr Event<TextArgs> kTextEvent{"test:text"};
constexpr Event<Args> kPlainEvent{"test:plain"};

// Whether the bus takes this record for this event.
template <class E, class D>
concept Emittable = requires(EventEmitter& events, E event, const D& args) { events.emitEvent(event, args); };

static_assert(Emittable<Event<TextArgs>, TextArgs>);
static_assert(Emittable<Event<TextArgs>, LoudTextArgs>, "a record derived from the event's is its record");
static_assert(!Emittable<Event<TextArgs>, OtherArgs>, "another record does not compile");
static_assert(!Emittable<Event<TextArgs>, Args>, "the base record is not the event's record");
static_assert(!Emittable<Event<LoudTextArgs>, TextArgs>);
static_assert(Emittable<Event<Args>, TextArgs>, "a plain event takes any record");
// A declared event's route takes what the declaration takes.
template <class A, class D>
concept RouteEmittable =
    requires(EventEmitter& events, const EventEmitter::DeclaredRoute<A>& route, const D& args) {
      events.emitEvent(route, args);
    };
static_assert(RouteEmittable<TextArgs, LoudTextArgs>);
static_assert(!RouteEmittable<TextArgs, OtherArgs>);
static_assert(!RouteEmittable<TextArgs, Args>);
static_assert(std::is_trivially_copyable_v<Event<TextArgs>>);
static_assert(kTextEvent.name() == "test:text");

class EventDeclarationTest : public ::testing::Test {
 protected:
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::vector<std::string> calls;
};

TEST_F(EventDeclarationTest, EveryFormOfSubscriptionGetsTheTypedRecordInOrder) {
  EventSubscriptions holder(events);
  events->on(kTextEvent, [&](const TextArgs& a) { calls.push_back("on " + a.text); });
  const Uuid id = events->onWithUUID(kTextEvent, [&](const TextArgs& a) { calls.push_back("id " + a.text); });
  events->once(kTextEvent, [&](const TextArgs& a) { calls.push_back("once " + a.text); });
  holder.on(kTextEvent, [&](const TextArgs& a) { calls.push_back("holder " + a.text); });
  holder.once(kTextEvent, [&](const TextArgs& a) { calls.push_back("holder once " + a.text); });
  const Uuid placed = Uuid::random();
  events->addHandler(kTextEvent, placed, [&](const TextArgs& a) { calls.push_back("placed " + a.text); });
  EXPECT_EQ(events->handlerCount(kTextEvent), 6u);

  events->emitEvent(kTextEvent, TextArgs("a"));
  events->disconnect(id);
  events->emitEvent(kTextEvent, LoudTextArgs("b"));

  EXPECT_EQ(calls, (std::vector<std::string>{"on a", "id a", "once a", "holder a", "holder once a", "placed a", "on b",
                                             "holder b", "placed b"}));
}

TEST_F(EventDeclarationTest, TheDeclarationAndItsNameAreOneEvent) {
  // Names made at run time still meet the declared event under its text.
  events->on("test:text", [&](const Args& a) { calls.push_back("by name " + argsAs<TextArgs>(a).text); });
  events->on(kTextEvent, [&](const TextArgs& a) { calls.push_back("declared " + a.text); });
  events->emitEvent(kTextEvent, TextArgs("x"));
  events->emitEvent(kTextEvent.name(), TextArgs("y"));
  EXPECT_EQ(calls, (std::vector<std::string>{"by name x", "declared x", "by name y", "declared y"}));
}

TEST_F(EventDeclarationTest, ARecordOfAnotherTypeUnderTheNameStillFailsTheTypedHandler) {
  events->on(kTextEvent, [](const TextArgs&) {});
  EXPECT_THROW(events->emitEvent(kTextEvent.name(), OtherArgs{}), std::logic_error);
}

TEST_F(EventDeclarationTest, APlainEventHandsOnTheRecordAsEmitted) {
  std::shared_ptr<const TextArgs> kept;
  events->on(kPlainEvent, [&](const Args& a) {
    kept = std::dynamic_pointer_cast<const TextArgs>(a.shared_from_this());
  });
  auto args = std::make_shared<TextArgs>("shared");
  events->emitEvent(kPlainEvent, *args);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept.get(), args.get());
}

TEST_F(EventDeclarationTest, TheFirstFailingHandlerStopsTheEmissionAndReachesTheCaller) {
  events->on(kTextEvent, [&](const TextArgs&) { calls.push_back("first"); });
  events->on(kTextEvent, [](const TextArgs&) { throw std::runtime_error("handler failed"); });
  events->on(kTextEvent, [&](const TextArgs&) { calls.push_back("never"); });
  EXPECT_THROW(events->emitEvent(kTextEvent, TextArgs("z")), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(EventDeclarationTest, AHolderGoneTakesItsTypedHandlersWithIt) {
  {
    EventSubscriptions holder(events);
    holder.on(kTextEvent, [&](const TextArgs&) { calls.push_back("gone"); });
  }
  events->emitEvent(kTextEvent, TextArgs("after"));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(events->handlerCount(kTextEvent), 0u);
}

// A declared route hands the typed record to the typed handlers and to those of the
// plain record alike, and a handler of another record still finds the mismatch.
TEST_F(EventDeclarationTest, ADeclaredRouteHandsOnTheTypedRecord) {
  const auto route = events->route(kTextEvent);
  events->on(kTextEvent, [&](const TextArgs& a) { calls.push_back("typed " + a.text); });
  events->on("test:text", [&](const Args&) { calls.push_back("plain"); });
  events->emitEvent(route, LoudTextArgs("a"));
  EXPECT_EQ(calls, (std::vector<std::string>{"typed a", "plain"}));

  EventSubscriptions holder(events);
  holder.on<OtherArgs>("test:text", [](const OtherArgs&) {});
  EXPECT_THROW(events->emitEvent(route, TextArgs("b")), std::logic_error);
}

}  // namespace

// A declared emission checks its record once for the handlers of its event; handlers
// that take the plain record, or that came by name, still get it under the same name.
TEST_F(EventDeclarationTest, HandlersOfThePlainRecordByDeclarationOrByNameShareADeclaredEmission) {
  constexpr Event<Args> kTextAsPlain{"test:text"};
  events->on(kTextAsPlain, [&](const Args& a) { calls.push_back("plain " + argsAs<TextArgs>(a).text); });
  events->on(kTextEvent, [&](const TextArgs& a) { calls.push_back("typed " + a.text); });
  const Uuid byName = events->onWithUUID("test:text", [&](const Args& a) {
    calls.push_back("by name " + argsAs<TextArgs>(a).text);
  });
  events->emitEvent(kTextEvent, LoudTextArgs("a"));
  events->disconnect(byName);
  events->emitEvent(kTextEvent, TextArgs("b"));
  EXPECT_EQ(calls, (std::vector<std::string>{"plain a", "typed a", "by name a", "plain b", "typed b"}));
}

// Two declarations of one name with different records: the emission through one of them
// does not pass its record unchecked to the other's handlers.
TEST_F(EventDeclarationTest, ARecordOfAnotherDeclarationOfTheNameStillFailsTheTypedHandler) {
  constexpr Event<OtherArgs> kOtherUnderTheSameName{"test:text"};
  events->on(kTextEvent, [](const TextArgs&) {});
  EXPECT_THROW(events->emitEvent(kOtherUnderTheSameName, OtherArgs{}), std::logic_error);
  events->on(kOtherUnderTheSameName, [](const OtherArgs&) {});
  EXPECT_THROW(events->emitEvent(kOtherUnderTheSameName, OtherArgs{}), std::logic_error);
  EXPECT_THROW(events->emitEvent(kTextEvent, TextArgs("x")), std::logic_error);
}
