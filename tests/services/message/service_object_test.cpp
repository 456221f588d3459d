// The messages service's QObject face: its class, its fourteen result slots in
// order with their argument names, no signals or properties, every slot under the
// boundary guard, and results posted to it by the task machinery.
#include "tests/services/message/message_service_fixture.h"

#include <QMetaMethod>

#include "core/tasks/task_receivers.h"
#include "qml_bridge/guard_check.h"
#include "records/messages/message_event_args.h"
#include "records/messages/message_events.h"

namespace {

// Checks the service through Qt's meta-object system, by which the task machinery reaches it:
// results are posted to a receiver handle together with a slot's name. The first test walks the
// declared methods and compares their kind, parameter, return type, names and order with a fixed
// list, so renaming or reordering a slot shows up here. The second posts results by name and sees
// what arrives as an event.
TEST_F(MessageServiceTest, TheQObjectHasTheFourteenResultSlots) {
  const QMetaObject& meta = *service->metaObject();
  EXPECT_STREQ(meta.className(), "message::Service");
  // propertyCount includes inherited properties and propertyOffset is the number of those, so
  // equal values mean the class adds none.
  EXPECT_EQ(meta.propertyCount(), meta.propertyOffset());
  QStringList slotsDeclared;
  // Starting at the offset leaves out the methods inherited from the base class.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    ASSERT_EQ(method.methodType(), QMetaMethod::Slot) << method.methodSignature().toStdString();
    ASSERT_EQ(method.parameterCount(), 1);
    EXPECT_EQ(method.parameterType(0), QMetaType::QString);
    EXPECT_EQ(method.returnType(), QMetaType::Void);
    slotsDeclared << QString::fromLatin1(method.name() + "(" + method.parameterNames().join(",") + ")");
  }
  EXPECT_EQ(slotsDeclared, (QStringList{
                               "onAsyncLoadReactionsForMessage(response)",
                               "onAsyncLoadPinnedMessagesForChat(response)",
                               "onAsyncLoadMoreMessagesForChat(response)",
                               "onAsyncLoadCommunityMemberAllMessages(response)",
                               "onAsyncAddReaction(response)",
                               "onAsyncRemoveReaction(response)",
                               "onAsyncGetMessageById(response)",
                               "onAsyncSearchMessages(response)",
                               "onMarkAllMessagesRead(response)",
                               "onAsyncMarkMessageAsUnread(response)",
                               "onMarkCertainMessagesRead(response)",
                               "onGetFirstUnseenMessageIdFor(response)",
                               "onAsyncGetTextURLsToUnfurl(responseString)",
                               "onAsyncUnfurlUrlsFinished(response)",
                           }));
  // Comparing with an empty list makes a failure print the entries that lack the guard.
  EXPECT_EQ(bridge::unguardedEntries(*service), QStringList());
}

TEST_F(MessageServiceTest, APostedResultReachesItsSlotAndAnUnknownSlotNothing) {
  auto loaded = record<records::messages::FirstUnseenMessageLoadedArgs>(records::messages::kFirstUnseenMessageLoaded);
  const std::uint64_t handle = taskReceiverHandle(service.get());
  postToTaskReceiver(handle, "onGetFirstUnseenMessageIdFor", R"({"chatId":"c","messageId":"m","error":""})");
  // Posted after the valid result, a name that matches no slot must neither disturb that result
  // nor add an event.
  postToTaskReceiver(handle, "onNothing", "{}");
  ASSERT_TRUE(runEventsUntil([&] { return loaded->size() == 1; }));
  EXPECT_EQ((*loaded)[0].messageId, "m");
}

}  // namespace
