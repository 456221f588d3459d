// The section's view: its QML surface in order, the item JSON, the active item, the
// setters' signals, and the forwarding of slots to the module interface.
#include "modules/chat_section/view.h"

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include "modules/chat_section/active_item.h"
#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/module_interface.h"
#include "qml_bridge/user_model.h"
#include "tests/modules/chat_section/chat_section_fixture.h"

using chat_section::ActiveItem;
using chat_section::ChatItem;
using chat_section::View;
using chat_section_test::categoryRow;
using chat_section_test::chatRow;

namespace {

// A module that records the calls it gets and offers only these operations.
struct RecordingModule : chat_section::AccessInterface {
  // One list takes the calls of several operations, so a comparison with it checks their order as
  // well as their arguments.
  QStringList calls;
  // Starts as a word that is no chat id, so a call with an empty id can be told from no call at
  // all.
  QString lastChatId = "unset";
  bool isCommunity() const override { return true; }
  QString getMySectionId() const override { return "0xsection"; }
  QVariant getChatContentModule(const QString& chatId) override {
    lastChatId = chatId;
    // An empty id gives an invalid QVariant, which lets a test see that the view had no chat id
    // left to pass on.
    return chatId.isEmpty() ? QVariant() : QVariant(QStringLiteral("content:") + chatId);
  }
  void acceptContactRequest(const QString& key, const QString& id) override { calls << "accept " + key + "|" + id; }
  void dismissContactRequest(const QString& key, const QString& id) override { calls << "dismiss " + key + "|" + id; }
  void muteChat(const QString& chatId, qlonglong interval) override {
    calls << QStringLiteral("mute %1 %2").arg(chatId).arg(interval);
  }
  void toggleCollapsedCommunityCategoryAsync(const QString& id, bool collapsed) override {
    // The bool is written as a number, so a collapse reads "collapse cat 1".
    calls << QStringLiteral("collapse %1 %2").arg(id).arg(collapsed);
  }
  QString exportCommunity() override { return "0xkey"; }
};

// Sets the public key alone; the other fields keep their defaults, as the request tests compare
// nothing but keys.
std::shared_ptr<bridge::UserItem> person(const QString& key) {
  auto item = std::make_shared<bridge::UserItem>();
  bridge::UserItem::Fields f;
  f.pubKey = key;
  item->initUserItem(std::move(f));
  return item;
}

QStringList methodNames(const QMetaObject& meta, QMetaMethod::MethodType type) {
  QStringList names;
  // Starting at methodOffset leaves out what QObject itself declares. The index order is the order
  // of declaration, which the callers compare. Names come without parameters, so two overloads
  // would give the same name twice.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).methodType() == type) names << QString::fromLatin1(meta.method(i).name());
  return names;
}

}  // namespace

// Pins the view's meta-object, which QML works against by name. Adding, removing or moving a
// property, signal or slot in the class means changing the lists and numbers here.
TEST(ChatSectionViewTest, TwentyPropertiesSeventeenSignalsAndSeventyFiveSlotsInOrderThenThoseOfTheCommunityScreens) {
  const QMetaObject& meta = View::staticMetaObject;
  QStringList properties;
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    properties << meta.property(i).name();
    EXPECT_FALSE(meta.property(i).isWritable()) << meta.property(i).name();
  }
  EXPECT_EQ(properties,
            QStringList({"model", "chatsLoaded", "editCategoryChannelsModel", "contactRequestsModel", "activeItem",
                         "loadingHistoryMessagesInProgress", "permissionsModel", "requiresTokenPermissionToJoin",
                         "amIMember", "allTokenRequirementsMet", "overviewChartData", "permissionsCheckOngoing",
                         "isWaitingOnNewCommunityOwnerToConfirmRequestToRejoin",
                         "allChannelsAreHiddenBecauseNotPermitted", "memberMessagesModel", "requestToJoinState",
                         "communityMemberReevaluationStatus", "membersModel", "permissionSaveInProgress",
                         "errorSavingPermission"}));
  // The 17 of the section's interface, then the one the community screens add.
  EXPECT_EQ(methodNames(meta, QMetaMethod::Signal),
            QStringList({"chatsLoadedChanged", "activeItemChanged", "openNoPermissionsToJoinPopup",
                         "loadingHistoryMessagesInProgressChanged", "requiresTokenPermissionToJoinChanged",
                         "amIMemberChanged", "allTokenRequirementsMetChanged", "overviewChartDataChanged",
                         "permissionsCheckOngoingChanged", "isWaitingOnNewCommunityOwnerToConfirmRequestToRejoinChanged",
                         "allChannelsAreHiddenBecauseNotPermittedChanged", "requestToJoinStateChanged",
                         "communityMemberReevaluationStatusChanged", "membersModelChanged",
                         "permissionSavedSuccessfully", "permissionSaveInProgressChanged",
                         "errorSavingPermissionChanged", "communityStandingChanged"}));
  // The 75 of the section's interface, then the two the community screens add.
  const QStringList slotNames = methodNames(meta, QMetaMethod::Slot);
  // Must stop the test on a mismatch, because the landmarks below index this list up to entry 75.
  ASSERT_EQ(slotNames.size(), 77);
  // Index 75 is the 76th slot, so these are the two that follow the section's own.
  EXPECT_EQ(slotNames.mid(75), (QStringList{"getCommunityStanding", "requestToJoinCommunity"}));
  // Numbers count from 1, so {8, "setActiveItem"} is checked at index 7. A slot inserted between
  // two landmarks shifts every later one, which narrows down where the order broke.
  const std::vector<std::pair<int, const char*>> landmarks{
      {1, "isCommunity"}, {8, "setActiveItem"}, {14, "getItemAsJson"}, {26, "removeCommunityChat"},
      {33, "createGroupChat"}, {36, "createCommunityChannel"}, {45, "shareCommunityToUsers"},
      {51, "toggleCollapsedCommunityCategory"}, {60, "getOverviewChartData"}, {69, "openCommunityChatAndScrollToMessage"},
      {75, "getErrorSavingPermission"}};
  for (const auto& [number, name] : landmarks) EXPECT_EQ(slotNames[number - 1], name) << number;
  // Looks the signal up by its full signature. With other parameter types indexOfSignal gives -1,
  // the method is invalid and its name is empty, so the check fails.
  EXPECT_EQ(QString(meta.method(meta.indexOfSignal("openNoPermissionsToJoinPopup(QString,QString,QString,QString)"))
                        .name()),
            "openNoPermissionsToJoinPopup");
}

TEST(ChatSectionViewTest, GetItemAsJsonWritesThirtyTwoMembersWithEnumNames) {
  RecordingModule module;
  View view(&module);
  // An id that no row has gives an empty string, not an empty JSON object.
  EXPECT_EQ(view.getItemAsJson("nobody"), "");
  ChatItem::Fields c = chatRow("c1", 3);
  c.memberRole = chat_section::MemberRole::ModerateContent;
  c.onlineStatus = chat_section::OnlineStatus::Online;
  // Set so that the text is there to be written; the key list below has no entry for it.
  c.lastMessageText = "not written";
  view.chatsModel().addItem(chat_section::newChatItem(c), false);
  ChatItem::Fields cat = categoryRow("cat", 1);
  cat.memberRole = chat_section::MemberRole::Owner;
  view.chatsModel().addItem(chat_section::newChatItem(cat), false);
  // Changes the stored item directly, after it was added. Row 0 is c1 and row 1 the category, by
  // the order of adding.
  view.chatsModel().items()[0]->trustStatus = chat_section::TrustStatus::Untrustworthy;

  // The ordered type keeps the keys as they stand in the text; the plain json type would sort them
  // and hide a changed order.
  const auto json = nlohmann::ordered_json::parse(view.getItemAsJson("c1").toStdString());
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "itemId", "name", "usesDefaultName", "memberRole", "icon", "color", "colorId", "emoji",
                      "description", "type", "lastMessageTimestamp", "hasUnreadMessages", "notificationsCount",
                      "muted", "blocked", "active", "position", "categoryId", "categoryPosition", "highlight",
                      "categoryOpened", "trustStatus", "onlineStatus", "loaderActive", "locked",
                      "requiresPermissions", "canPost", "canView", "canPostReactions", "viewersCanPostReactions",
                      "hideIfPermissionsNotMet", "permissionsCheckOngoing"}));
  EXPECT_EQ(json["memberRole"], "ModerateContent");
  EXPECT_EQ(json["trustStatus"], "Untrustworthy");
  EXPECT_EQ(json["onlineStatus"], "Online");
  EXPECT_EQ(json["position"], 3);
  // Compares the JSON type, since a 0 or 1 in place of true or false would reach QML as a number.
  EXPECT_TRUE(json["categoryOpened"].is_boolean());
  // Compact text.
  EXPECT_FALSE(view.getItemAsJson("c1").contains(' '));

  const auto categoryJson = nlohmann::ordered_json::parse(view.getItemAsJson("cat").toStdString());
  EXPECT_EQ(categoryJson["type"], -1);
  EXPECT_EQ(categoryJson["memberRole"], "Owner");
  // 9 is cast in as a role without a name here; such a value is written as an empty string and the
  // rest of the JSON still parses.
  view.chatsModel().items()[1]->memberRole = static_cast<chat_section::MemberRole>(9);
  EXPECT_EQ(nlohmann::ordered_json::parse(view.getItemAsJson("cat").toStdString())["memberRole"], "");
}

// Follows one item from holding to clearing. Two signals belong to holding a chat,
// activeItemChanged and changed, while idChanged stays silent until the clear.
TEST(ChatSectionViewTest, TheActiveItemReadsTheRowsItemAndSignalsOnlyAClear) {
  RecordingModule module;
  View view(&module);
  ActiveItem& active = view.activeItem();
  // Before any chat: defaults.
  EXPECT_EQ(active.getId(), "");
  EXPECT_EQ(active.getType(), 0);
  EXPECT_FALSE(active.getHasUnreadMessages());
  EXPECT_FALSE(active.getMuted());
  EXPECT_EQ(active.getNotificationCount(), 0);

  QSignalSpy idChanged(&active, &ActiveItem::idChanged);
  QSignalSpy activeItemChanged(&view, &View::activeItemChanged);
  QSignalSpy changed(&active, &ActiveItem::changed);
  view.chatsModel().addItem(chat_section::newChatItem(chatRow("c1", 0)), false);
  const auto item = view.chatsModel().getItemById("c1");
  view.updateActiveItem(item);
  // The chat already held, given again, is announced again.
  view.updateActiveItem(item);
  // Two updates give two announcements, though the second brought the same item.
  EXPECT_EQ(activeItemChanged.count(), 2);
  EXPECT_EQ(changed.count(), 2);
  // The id went from empty to "c1" without its own signal. A binding on section.activeItem.id is
  // refreshed through activeItemChanged, and a second signal would make it read twice.
  EXPECT_EQ(idChanged.count(), 0);

  // Read from QML: the view's activeItem property is the same object every time.
  QQmlEngine engine;
  // The name must be in the context before create(), since the component's bindings look up
  // "section" as they are first evaluated. The view is declared before the engine and so is
  // destroyed after it.
  engine.rootContext()->setContextProperty("section", &view);
  QQmlComponent component(&engine);
  component.setData("import QtQml\nQtObject { property var a: section.activeItem; property string n: a.getName() }",
                    QUrl());
  std::unique_ptr<QObject> root(component.create());
  // A QML error makes create() return null; the test stops here with the error text before root is
  // used.
  ASSERT_TRUE(root) << component.errorString().toStdString();
  EXPECT_EQ(root->property("a").value<QObject*>(), &active);
  EXPECT_EQ(root->property("n").toString(), "name-c1");

  // The model's change shows at once, without a signal.
  item->name = "renamed";
  // The name was written to the shared item and not through the model, so the active item must
  // read the item itself and keep no copy of its fields.
  EXPECT_EQ(active.property("name").toString(), "renamed");
  // The removed row's item stays readable.
  view.chatsModel().removeItem(0);
  // Removing row 0 does not clear the active item; that takes the explicit call below.
  EXPECT_EQ(active.getId(), "c1");

  active.clear();
  EXPECT_EQ(idChanged.count(), 1);
  EXPECT_EQ(active.getId(), "");
  EXPECT_EQ(active.getType(), 0);
  // Still the two from the updates: a clear is told through the item's own signals, not the
  // view's.
  EXPECT_EQ(activeItemChanged.count(), 2);
}

// Every property of the active item says when it may read otherwise: another chat held,
// a cleared one, or the model's change of the held row (and of no other row).
TEST(ChatSectionViewTest, TheActiveItemSignalsItsChangesAndTheModelHandlesNeverChange) {
  RecordingModule module;
  View view(&module);
  ActiveItem& active = view.activeItem();
  const QMetaObject& meta = ActiveItem::staticMetaObject;
  // A property without a notify signal would leave QML bindings on it stale after a switch.
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
    EXPECT_TRUE(meta.property(i).hasNotifySignal()) << meta.property(i).name();
  // The id has a signal of its own, and name shares the general one. This is why a switch, which
  // emits just the general one, does not refresh an id binding directly.
  EXPECT_EQ(meta.property(meta.indexOfProperty("id")).notifySignal().name(), "idChanged");
  EXPECT_EQ(meta.property(meta.indexOfProperty("name")).notifySignal().name(), "changed");
  // A constant property needs no notify signal, as its object stays the same while the rows inside
  // it change.
  for (const char* handle : {"model", "editCategoryChannelsModel", "contactRequestsModel", "permissionsModel",
                             "memberMessagesModel"})
    EXPECT_TRUE(View::staticMetaObject.property(View::staticMetaObject.indexOfProperty(handle)).isConstant()) << handle;

  QSignalSpy changed(&active, &ActiveItem::changed);
  view.chatsModel().addItem(chat_section::newChatItem(chatRow("c1", 0)), false);
  view.chatsModel().addItem(chat_section::newChatItem(chatRow("c2", 1)), false);
  view.updateActiveItem(view.chatsModel().getItemById("c1"));
  EXPECT_EQ(changed.count(), 1);
  // The row turning active (or no longer active) on a switch shows nothing new: the
  // switch has read the item already.
  QSignalSpy rowChanges(&view.chatsModel(), &QAbstractItemModel::dataChanged);
  view.chatsModel().setActiveItem("c1");
  view.chatsModel().setActiveItem("c2");
  view.chatsModel().setActiveItem("c1");
  // The first call changes one row, c1 turning active. Each later call changes two, the old row
  // and the new one: 1 + 2 + 2 = 5.
  EXPECT_EQ(rowChanges.count(), 5);
  // Still the 1 from updateActiveItem. Were the row's active flag passed on, each switch would
  // make QML read every bound field a second time.
  EXPECT_EQ(changed.count(), 1);
  // A change of the active row is one of the active item; another row's is not.
  view.chatsModel().setHasUnreadMessages("c1", true);
  EXPECT_EQ(changed.count(), 2);
  EXPECT_TRUE(active.property("hasUnreadMessages").toBool());
  view.chatsModel().setHasUnreadMessages("c2", true);
  // The c2 change is dropped because c1 is held; without that test of the row the count would be 3
  // here.
  EXPECT_EQ(changed.count(), 2);
  view.chatsModel().setLocked("c1", true);
  EXPECT_EQ(changed.count(), 3);
  EXPECT_TRUE(active.property("locked").toBool());
  active.clear();
  // The four are the update, the unread flag, the lock and this clear.
  EXPECT_EQ(changed.count(), 4);
  // The item c1 is still locked in the model; the cleared active item answers with its default
  // instead.
  EXPECT_FALSE(active.property("locked").toBool());
}

// QML bound to the active chat as the section's view binds to it (the one object taken
// by its getter, the id through the property) reads each field once per switch.
TEST(ChatSectionViewTest, ASwitchOfTheActiveChatIsReadOnceByQml) {
  RecordingModule module;
  View view(&module);
  view.chatsModel().addItem(chat_section::newChatItem(chatRow("c1", 0)), false);
  view.chatsModel().addItem(chat_section::newChatItem(chatRow("c2", 1)), false);
  QQmlEngine engine;
  engine.rootContext()->setContextProperty("section", &view);
  QQmlComponent component(&engine);
  // The counters sit inside one plain script object, so raising them sends no change signal and
  // cannot run the bindings again. activeItem comes from a method call and is fetched once, so
  // activeName depends on the object's changed signal, while activeId follows the view's
  // activeItemChanged.
  component.setData("import QtQml\nQtObject {\n"
                    "  property var reads: ({ name: 0, id: 0 })\n"
                    "  readonly property var activeItem: section.getActiveItem()\n"
                    "  readonly property string activeName: { reads.name++; return activeItem ? activeItem.name : '' }\n"
                    "  readonly property string activeId: { reads.id++; return section.activeItem ? section.activeItem.id : '' }\n"
                    "}",
                    QUrl());
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();
  // Takes the counters from the QML object afresh on each call, so it shows the state at that
  // moment.
  const auto reads = [&](const char* field) { return root->property("reads").toMap().value(field).toInt(); };
  // Creating the component already ran each binding, so the checks compare with these starting
  // values and not with zero.
  const int nameBefore = reads("name");
  const int idBefore = reads("id");
  view.updateActiveItem(view.chatsModel().getItemById("c1"));
  EXPECT_EQ(root->property("activeName").toString(), "name-c1");
  EXPECT_EQ(root->property("activeId").toString(), "c1");
  EXPECT_EQ(reads("name") - nameBefore, 1);
  EXPECT_EQ(reads("id") - idBefore, 1);
  view.updateActiveItem(view.chatsModel().getItemById("c2"));
  EXPECT_EQ(root->property("activeName").toString(), "name-c2");
  // Counted from the same start as before: two switches, two reads. A 3 or 4 would mean that one
  // switch reached the binding by two signals.
  EXPECT_EQ(reads("name") - nameBefore, 2);
  EXPECT_EQ(reads("id") - idBefore, 2);
}

// The chat list's drawn rows, and a channel's moves, which only a community's channel
// makes, to its neighbour's rank.
TEST(ChatSectionViewTest, TheListsShownRowsAndAChannelsMovesComeFromTheRows) {
  // RecordingModule does not offer reordering, so this test adds it. It records the request and
  // leaves the rows where they are.
  struct MovingModule : RecordingModule {
    void reorderCommunityChat(const QString& categoryId, const QString& chatId, qlonglong position) override {
      // The first arg call fills %1 and %2 together, so a '%' in an id could not be taken for a
      // place marker.
      calls << QStringLiteral("reorder %1 %2 %3").arg(categoryId, chatId).arg(position);
    }
  } module;
  View view(&module);
  // Positions 3 and 7 leave a gap on purpose of the check: ranks are places in the list, 0 and 1,
  // not the stored positions.
  view.chatsModel().addItem(chat_section::newChatItem(chatRow("a", 3)), false);
  view.chatsModel().addItem(chat_section::newChatItem(chatRow("b", 7)), false);
  QObject* shown = view.getShownChatsModel().value<QObject*>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->property("count").toInt(), 2);
  EXPECT_EQ(view.channelPlace("b"), (QVariantMap{{"categoryId", ""}, {"rank", 1}, {"count", 2}}));
  // b has rank 1 of 2, so -1 asks for rank 0, and +1 would pass the end and makes no call. a has
  // rank 0, so -1 makes no call and +1 asks for rank 1. The rows do not move between the calls.
  view.moveChannel("b", -1);
  view.moveChannel("b", 1);
  view.moveChannel("a", -1);
  view.moveChannel("a", 1);
  // The two blanks stand around the empty category id.
  EXPECT_EQ(module.calls, QStringList({"reorder  b 0", "reorder  a 1"}));
}

TEST(ChatSectionViewTest, SettersSignalOnChangeExceptTheAlwaysSignallingOnes) {
  RecordingModule module;
  View view(&module);
  QSignalSpy loaded(&view, &View::chatsLoadedChanged);
  QSignalSpy metrics(&view, &View::overviewChartDataChanged);
  QSignalSpy member(&view, &View::amIMemberChanged);
  QSignalSpy state(&view, &View::requestToJoinStateChanged);
  QSignalSpy error(&view, &View::errorSavingPermissionChanged);
  // Before any metrics arrive the chart data is an empty JSON array, which a reader can parse like
  // real data.
  EXPECT_EQ(view.getOverviewChartData().toString(), "[]");
  // Each setter is called twice with one value: a count of 1 means the repeat was ignored, a count
  // of 2 that it was announced again.
  view.setChatsLoaded();
  view.setChatsLoaded();
  view.setCommunityMetrics("[1]");
  view.setCommunityMetrics("[1]");
  view.setAmIMember(true);
  view.setAmIMember(true);
  view.setRequestToJoinState(2);
  view.setRequestToJoinState(2);
  view.setErrorSavingPermission("boom");
  view.setErrorSavingPermission("boom");
  EXPECT_EQ(loaded.count(), 1);
  // Equal metrics are signalled again, unlike the other four values here.
  EXPECT_EQ(metrics.count(), 2);
  EXPECT_EQ(member.count(), 1);
  EXPECT_EQ(state.count(), 1);
  EXPECT_EQ(error.count(), 1);
  EXPECT_TRUE(view.property("chatsLoaded").toBool());
  EXPECT_EQ(view.property("requestToJoinState").toLongLong(), 2);
  // Saving a permission starts a save and clears the last error first.
  view.createOrEditCommunityTokenPermission("p", 1, "[]", "", false);
  EXPECT_TRUE(view.getPermissionSaveInProgress());
  // The setters above left "boom" as the error, so empty text here shows that starting a save
  // cleared it.
  EXPECT_EQ(view.getErrorSavingPermission(), "");
}

TEST(ChatSectionViewTest, SlotsForwardToTheModuleAndTheContentIdServesOneCall) {
  RecordingModule module;
  View view(&module);
  EXPECT_TRUE(view.isCommunity());
  EXPECT_EQ(view.getMySectionId(), "0xsection");
  // The id is kept in the view until the next getChatContentModule call, which uses it up. Each
  // read therefore needs its own prepare call just before it.
  view.prepareChatContentModuleForChatId("c1");
  EXPECT_EQ(view.getChatContentModule().toString(), "content:c1");
  EXPECT_FALSE(view.getChatContentModule().isValid());
  // The second read still reached the module, with an empty id; "unset" or "c1" would mean
  // something else happened.
  EXPECT_EQ(module.lastChatId, "");

  view.muteChat("c1", 3);
  EXPECT_EQ(view.exportCommunity(), "0xkey");

  // Accept all walks a snapshot of the requests, with empty request ids.
  view.contactRequestsModel().addItems({person("0x1"), person("0x2")});
  // The recording module removes no request, so the dismissal that follows finds the same two
  // people.
  view.acceptAllContactRequests();
  view.dismissAllContactRequests();
  // Requests go out one by one in list order, all acceptances before the dismissals. The blank
  // after '|' is the empty request id.
  EXPECT_EQ(module.calls, QStringList({"mute c1 3", "accept 0x1|", "accept 0x2|", "dismiss 0x1|", "dismiss 0x2|"}));
  // Emptied so that the next checks see just the calls made after this point.
  module.calls.clear();
  view.contactRequestsModel().removeItemById("0x1");
  view.contactRequestsModel().removeItemById("0x2");
  view.acceptAllContactRequests();
  EXPECT_TRUE(module.calls.isEmpty());

  // Collapsing: the model first, then the module.
  view.chatsModel().addItem(chat_section::newChatItem(categoryRow("cat", 0)), false);
  view.toggleCollapsedCommunityCategory("cat", true);
  // Collapsed and opened are opposites: passing true closes the category in the model.
  EXPECT_FALSE(view.chatsModel().items()[0]->categoryOpened());
  EXPECT_EQ(module.calls, QStringList({"collapse cat 1"}));

  // An operation the module does not offer: "No implementation available", stopped at
  // the boundary, the slot answers its default.
  view.leaveChat("c1");
  EXPECT_EQ(view.shareCommunityToUsers("[]", "hi"), "");
  EXPECT_FALSE(view.openCommunityChatAndScrollToMessage("c1", "m1"));
}

// Compares addresses, not contents. QML keeps the object it was given, so a getter that made a new
// model on each read would leave views on an old one.
TEST(ChatSectionViewTest, ModelsAreTheSameObjectsOnEveryRead) {
  RecordingModule module;
  View view(&module);
  EXPECT_EQ(view.getModel().value<QObject*>(), &view.chatsModel());
  EXPECT_EQ(view.property("model").value<QObject*>(), &view.chatsModel());
  EXPECT_EQ(view.property("editCategoryChannelsModel").value<QObject*>(), &view.editCategoryChannelsModel());
  // Both are lists of chats, yet they must be two objects, or edits of a category's channels would
  // show in the main list.
  EXPECT_NE(&view.chatsModel(), &view.editCategoryChannelsModel());
  EXPECT_NE(view.property("contactRequestsModel").value<QObject*>(), nullptr);
  EXPECT_NE(view.property("permissionsModel").value<QObject*>(), nullptr);
  EXPECT_NE(view.property("memberMessagesModel").value<QObject*>(), nullptr);
}
