// The card channel module: the channel state the card library reports reaches QML
// once per change and only after load; QML cannot write it; Dismiss clears it at once
// and asks the card library to give up the operation that waits for a card.
#include "card_module_fixture.h"

#include "modules/quillet_channel/module.h"
#include "modules/quillet_channel/view.h"
#include "records/quillet/channel_state_args.h"

namespace {

using namespace card_module_test;

void reportChannel(EventEmitter& events, const std::string& state) {
  const records::quillet::ChannelStateArgs args(state);
  events.emitEvent(records::quillet::kChannelStateUpdatedEvent, args);
}

TEST_F(CardModuleTest, ChannelStateReachesThePromptOncePerChange) {
  quillet_channel::Module channel(events, quilletService);
  auto& prompt = *channel.view();
  QSignalSpy changed(&prompt, &quillet_channel::View::quilletChannelStateChanged);
  reportChannel(*events, "waiting-for-card");
  EXPECT_EQ(prompt.getQuilletChannelState(), "");
  EXPECT_FALSE(channel.moduleLoaded());

  channel.load();
  EXPECT_TRUE(channel.moduleLoaded());
  reportChannel(*events, "waiting-for-card");
  reportChannel(*events, "waiting-for-card");
  EXPECT_EQ(prompt.getQuilletChannelState(), "waiting-for-card");
  EXPECT_EQ(changed.count(), 1);

  EXPECT_FALSE(prompt.setProperty("quilletChannelState", "idle"));
  EXPECT_EQ(prompt.getQuilletChannelState(), "waiting-for-card");
}

TEST_F(CardModuleTest, DismissClearsThePromptAndCancelsTheCardsOperation) {
  quillet_channel::Module channel(events, quilletService);
  channel.load();
  auto& prompt = *channel.view();
  reportChannel(*events, "waiting-for-card");
  QSignalSpy changed(&prompt, &quillet_channel::View::quilletChannelStateChanged);

  prompt.quilletDismissed();
  EXPECT_EQ(prompt.getQuilletChannelState(), "");
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(requestOf("CancelCurrentOperation"), Json::object());

  // Already empty: no signal, but the card is still asked to cancel.
  fake_card::reset();
  prompt.quilletDismissed();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(requestOf("CancelCurrentOperation"), Json::object());
}

}  // namespace
