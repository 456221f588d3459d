// What QML delegates of the token permissions see (offscreen engine): a row's criteria and
// channels through their roles, and the same sub-model objects, refreshed in place, after
// the permission is updated; belongsToChat answers QML.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

#include "bridge_fixture.h"
#include "qml_warnings_fixture.h"
#include "qml_bridge/token_permissions_model.h"

namespace {

// The required properties are filled from the roles of the same names, so a renamed role makes the
// delegate fail to load its value. The two counts are bindings and follow the sub-models' own
// count signals. inGeneral calls a method with the key, and a method's result is not tracked, so
// the test reads it before the update.
const char* kQml = R"(
import QtQuick
Item {
  Repeater {
    id: rows
    model: permissions
    delegate: Item {
      required property string key
      required property var holdingsListModel
      required property var channelsListModel
      required property bool tokenCriteriaMet
      property int holdings: holdingsListModel.count
      property int channels: channelsListModel.count
      property bool inGeneral: permissions.belongsToChat(key, "c1")
      Repeater {
        id: criteria
        model: parent.holdingsListModel
        delegate: Item { required property string shortName; required property bool available }
      }
      function criterion(i) { return criteria.itemAt(i) }
    }
  }
  function at(row) { return rows.itemAt(row) }
}
)";

// One flag sets both the criterion's available value and the permission's own met state, so a
// single update changes the row and its sub-model together.
bridge::TokenPermissionItem item(const char* id, bool met, std::vector<bridge::TokenPermissionChatListItem> chats) {
  return bridge::initTokenPermissionItem(id, 1, {bridge::initTokenCriteriaItem("SNT", "Token", "10", 1, "", met, {})},
                                         chats, false, met, 0);
}

TEST(TokenPermissionsModelQml, DelegatesKeepTheirSubModelsAcrossAnUpdate) {
  // Declared first, so that it is listening before the engine exists. The model comes before the
  // engine and the root after it, so the QML objects go first and never outlive the model they
  // show.
  bridge_test::QmlWarnings warnings;
  bridge::TokenPermissionsModel model;
  model.setItems({item("p1", false, {{"c1", "general"}, {"c2", "news"}})});
  QQmlEngine engine;
  engine.rootContext()->setContextProperty("permissions", &model);
  QQmlComponent component(&engine);
  component.setData(kQml, QUrl("qrc:/permissions.qml"));
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();

  // Asks the Repeater afresh on each call, so comparing two results tells whether the delegate was
  // kept or built again.
  auto row = [&] {
    QVariant value;
    QMetaObject::invokeMethod(root.get(), "at", Q_RETURN_ARG(QVariant, value), Q_ARG(QVariant, 0));
    return value.value<QObject*>();
  };
  QObject* shown = row();
  ASSERT_NE(shown, nullptr);
  QObject* holdings = shown->property("holdingsListModel").value<QObject*>();
  EXPECT_EQ(shown->property("holdings").toInt(), 1);
  EXPECT_EQ(shown->property("channels").toInt(), 2);
  EXPECT_TRUE(shown->property("inGeneral").toBool());
  EXPECT_FALSE(shown->property("tokenCriteriaMet").toBool());

  // The check is met and the permission leaves #general; the delegate stays and reads
  // the refreshed sub-models.
  model.updateItem("p1", item("p1", true, {{"c2", "news"}}));
  EXPECT_EQ(row(), shown);
  // Had the update put in new sub-models, the pointer would differ and the inner Repeater would
  // rebuild its delegates.
  EXPECT_EQ(shown->property("holdingsListModel").value<QObject*>(), holdings);
  EXPECT_EQ(shown->property("channels").toInt(), 1);
  EXPECT_TRUE(shown->property("tokenCriteriaMet").toBool());
  QVariant criterion;
  QMetaObject::invokeMethod(shown, "criterion", Q_RETURN_ARG(QVariant, criterion), Q_ARG(QVariant, 0));
  ASSERT_NE(criterion.value<QObject*>(), nullptr);
  EXPECT_TRUE(criterion.value<QObject*>()->property("available").toBool());
  EXPECT_EQ(criterion.value<QObject*>()->property("shortName").toString(), "SNT");
  // The engine must not own a sub-model handed to QML, or its garbage collector could delete it
  // while the row still uses it.
  EXPECT_TRUE(QQmlEngine::objectOwnership(holdings) == QQmlEngine::CppOwnership);

  // The QML tree is destroyed before the warnings are read, so that warnings from its teardown
  // count as well.
  root.reset();
  EXPECT_EQ(warnings.lines(), QStringList());
}

}  // namespace
