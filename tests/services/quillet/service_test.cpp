// The card service reads the card library's signals: the channel state goes onto the
// event bus; a signal past the depth limit every outside text has is not read at all.
// Its meta object offers the two slots the card's replies and signals are posted to
// first.
#include "services/quillet/service.h"

#include <gtest/gtest.h>

#include <QMetaMethod>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "records/quillet/channel_state_args.h"

namespace {

std::string channelSignal(const std::string& extra) {
  return R"({"type":"channel-state-changed","event":{"state":"busy"},"extra":)" + extra + "}";
}

TEST(QuilletService, ChannelStatesReachTheBusWithinTheDepthLimit) {
  auto events = std::make_shared<EventEmitter>();
  std::vector<std::string> states;
  events->on(records::quillet::kChannelStateUpdatedEvent, [&](const Args& args) {
    states.push_back(static_cast<const records::quillet::ChannelStateArgs&>(args).state);
  });
  quillet::Service service(events, nullptr);
  const struct {
    std::string text;
    bool read;
  } cases[] = {
      {channelSignal("null"), true},
      {channelSignal(std::string(500, '[') + std::string(500, ']')), true},
      {channelSignal(std::string(600, '[') + std::string(600, ']')), false},
      {channelSignal(std::string(100000, '[')), false},
      {R"({"type":"other","event":{"state":"busy"}})", false},
      {"not a signal", false},
  };
  for (const auto& c : cases) {
    states.clear();
    service.receiveQuilletSignalV2(QString::fromStdString(c.text));
    EXPECT_EQ(states, c.read ? std::vector<std::string>{"busy"} : std::vector<std::string>{})
        << c.text.substr(0, 60);
  }
}

TEST(QuilletService, ItsSlotsKeepTheirOrder) {
  const QMetaObject& meta = quillet::Service::staticMetaObject;
  QStringList slotNames;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    EXPECT_NE(method.methodType(), QMetaMethod::Signal) << method.methodSignature().toStdString();
    if (method.methodType() == QMetaMethod::Slot)
      slotNames << QString::fromLatin1(method.methodSignature() + " " + method.parameterNames().join(','));
  }
  EXPECT_EQ(slotNames.join('\n').toStdString(),
            "onAsyncResponse(QString) response\nreceiveQuilletSignalV2(QString) signal");
  EXPECT_EQ(meta.propertyCount(), meta.propertyOffset());
}

}  // namespace
