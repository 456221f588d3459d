// What QML delegates of a message list see (offscreen engine): the neighbour roles stay
// current as rows go in and out above them and as the new-messages marker moves, and a
// row's reactions, link previews and transaction data are reachable through their roles.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

#include "bridge_fixture.h"
#include "qml_warnings_fixture.h"
#include "qml_bridge/message_list_item.h"
#include "qml_bridge/message_reaction_model.h"
#include "qml_bridge/messages_model.h"

using bridge::MessageListItem;
using bridge::MessagesModel;

namespace {

// Every required property is filled from the role of the same name, so a renamed role breaks
// delegate creation. reactionCount and tx call into the role values: a reactions value without
// rowCount(), or transaction text that is not JSON, raises a QML warning, which TearDown turns
// into a failure.
const char* kQml = R"(
import QtQuick
Item {
  Repeater {
    id: rows
    objectName: "rows"
    model: messages
    delegate: Item {
      required property var model
      property string messageId: model.id
      required property int prevMsgIndex
      required property int nextMsgIndex
      required property int prevMsgContentType
      required property string prevMsgSenderId
      required property var reactions
      required property var linkPreviewModel
      required property string transactionParameters
      property int reactionCount: reactions.rowCount()
      property string tx: JSON.parse(transactionParameters).id
    }
  }
  function at(row) { return rows.itemAt(row) }
}
)";

std::shared_ptr<MessageListItem> message(const QString& id, std::int64_t clock, const QString& sender) {
  MessageListItem::Fields f;
  f.id = id;
  f.senderId = sender;
  f.clock = clock;
  f.timestamp = clock;
  f.contentType = ContentType::Message;
  return bridge::newMessageListItem(std::move(f));
}

class MessagesModelQml : public ::testing::Test {
 protected:
  void SetUp() override {
    // Collecting starts before the component is created, so warnings from the first bindings count
    // too. The context property also has to exist by then, since the Repeater resolves `messages`
    // while it is built.
    warnings = std::make_unique<bridge_test::QmlWarnings>();
    model.insertItems({message("a", 30, "0xa"), message("b", 20, "0xb"), message("c", 10, "0xc")});
    engine.rootContext()->setContextProperty("messages", &model);
    QQmlComponent component(&engine);
    component.setData(kQml, QUrl("qrc:/messages.qml"));
    root.reset(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
  }
  void TearDown() override {
    // The item tree goes first, so warnings raised while delegates are torn down are still in the
    // list compared next.
    root.reset();
    EXPECT_EQ(warnings->lines(), QStringList());
    warnings.reset();
  }

  // The delegate of a row, by the row's id, with its shown neighbour values.
  QObject* delegateOf(const QString& id) {
    QObject* rows = root->findChild<QObject*>("rows");
    const int count = rows->property("count").toInt();
    for (int row = 0; row < count; ++row) {
      QVariant item;
      // The QML function has no type annotations, so its argument and result both travel as
      // QVariant; other types in the call would not match its signature.
      QMetaObject::invokeMethod(root.get(), "at", Q_RETURN_ARG(QVariant, item), Q_ARG(QVariant, row));
      QObject* object = item.value<QObject*>();
      if (object && object->property("messageId").toString() == id) return object;
    }
    return nullptr;
  }
  void expectShown(const QString& id, int prev, int next) {
    QObject* d = delegateOf(id);
    ASSERT_NE(d, nullptr) << id.toStdString();
    EXPECT_EQ(d->property("prevMsgIndex").toInt(), prev) << id.toStdString();
    EXPECT_EQ(d->property("nextMsgIndex").toInt(), next) << id.toStdString();
  }

  // Members are destroyed in reverse order: the engine, whose context holds a plain pointer to the
  // model, is gone before the model is.
  MessagesModel model;
  QQmlEngine engine;
  std::unique_ptr<QObject> root;
  std::unique_ptr<bridge_test::QmlWarnings> warnings;
};

}  // namespace

TEST_F(MessagesModelQml, DelegatesFollowRowsThatMoveAboveAndBelowThem) {
  // "prev" means the older row below and "next" the newer one above: c at row 2 shows 2 + 1 = 3
  // and 2 - 1 = 1.
  expectShown("c", 3, 1);
  model.insertItems({message("new1", 50, "0xn"), message("new2", 40, "0xn")});
  expectShown("a", 3, 1);
  expectShown("b", 4, 2);
  expectShown("c", 5, 3);

  // Rows are new1, new2, a, b, c. The marker enters at row 3, so b moves from 3 to 4 and shows 5
  // and 3, while a now has the marker, content type -3, as its older neighbour.
  model.setFirstUnseenMessageId("a");
  model.resetNewMessagesMarker();  // below "a": b and c move down
  expectShown("b", 5, 3);
  expectShown("c", 6, 4);
  EXPECT_EQ(delegateOf("a")->property("prevMsgContentType").toInt(), -3);

  model.removeItem("new1");
  expectShown("c", 5, 3);
  model.setFirstUnseenMessageId("");
  model.resetNewMessagesMarker();
  expectShown("b", 3, 1);
  EXPECT_EQ(delegateOf("a")->property("prevMsgSenderId").toString(), "0xb");
}

TEST_F(MessagesModelQml, ARowsObjectsAreReachable) {
  model.addReaction("b", "👍", false, "0xa", "Ann", "r1");
  QObject* b = delegateOf("b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->property("reactions").value<QObject*>(), static_cast<const QObject*>(&model.items()[1]->reactionModel()));
  EXPECT_NE(b->property("linkPreviewModel").value<QObject*>(), nullptr);
  // The row has no transaction, yet its role must hold JSON with an id. A failed parse would leave
  // tx empty as well; the warning check in TearDown tells the two apart.
  EXPECT_EQ(b->property("tx").toString(), "");
}
