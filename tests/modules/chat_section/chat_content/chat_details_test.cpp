// The header facts of an open chat: a silent bulk fill, change-only setters and the
// two trust signals.
#include "modules/chat_section/chat_content/chat_details.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

using chat_content::ChatDetails;
using records::contacts::TrustStatus;

// Activates the chat before the fill so that there is a state to overwrite. activeChanged stays at
// the 1 from setActive(true), although isActive() is false afterwards, so the fill resets the flag
// without a signal.
TEST(ChatDetailsTest, TheBulkFillIsSilentAndLeavesTheChatInactive) {
  ChatDetails details;
  QSignalSpy name(&details, &ChatDetails::nameChanged);
  QSignalSpy muted(&details, &ChatDetails::mutedChanged);
  QSignalSpy active(&details, &ChatDetails::activeChanged);
  details.setActive(true);
  // The arguments are positional. The three integers 3, 4 and 7 differ, so mixing them up would
  // show in the notification count of 4.
  details.setAll("c1", 3, false, true, "Team", "icon", "#fff", "about", "🙂", true, 4, true, true, 7,
                 TrustStatus::Trusted, true, false, true, true, true, false, false, true);
  EXPECT_EQ(name.count(), 0);
  EXPECT_EQ(muted.count(), 0);
  EXPECT_EQ(active.count(), 1);  // only the setter above
  EXPECT_FALSE(details.isActive());
  EXPECT_EQ(details.getName(), "Team");
  EXPECT_EQ(details.getNotificationCount(), 4);
  EXPECT_TRUE(details.getRequiresPermissions());
}

// A new object already holds an empty name and no highlight, so setting those values emits
// nothing. Setting "a" twice emits once.
TEST(ChatDetailsTest, SettersSignalOnlyAChange) {
  ChatDetails details;
  QSignalSpy name(&details, &ChatDetails::nameChanged);
  details.setName("");
  EXPECT_EQ(name.count(), 0);
  details.setName("a");
  details.setName("a");
  EXPECT_EQ(name.count(), 1);
  QSignalSpy highlight(&details, &ChatDetails::highlightChanged);
  details.setHighlight(false);
  EXPECT_EQ(highlight.count(), 0);
}

TEST(ChatDetailsTest, ATrustChangeAnnouncesBothTrustSignals) {
  // Both signals follow the status, not the flag: in the first row isUntrustworthyChanged is
  // expected once although the flag ends up false.
  const struct {
    TrustStatus from;
    TrustStatus to;
    int signalCount;
    bool untrustworthy;
  } cases[] = {
      {TrustStatus::Unknown, TrustStatus::Trusted, 1, false},
      {TrustStatus::Trusted, TrustStatus::Untrustworthy, 1, true},
      {TrustStatus::Untrustworthy, TrustStatus::Untrustworthy, 0, true},
  };
  for (const auto& c : cases) {
    ChatDetails details;
    // Set before the spies exist, so the step to the starting status isn't counted.
    details.setTrustStatus(c.from);
    QSignalSpy trust(&details, &ChatDetails::trustStatusChanged);
    QSignalSpy untrustworthy(&details, &ChatDetails::isUntrustworthyChanged);
    details.setTrustStatus(c.to);
    EXPECT_EQ(trust.count(), c.signalCount);
    EXPECT_EQ(untrustworthy.count(), c.signalCount);
    EXPECT_EQ(details.getIsUntrustworthy(), c.untrustworthy);
    EXPECT_EQ(details.getTrustStatus(), qlonglong(c.to));
  }
}

}  // namespace
