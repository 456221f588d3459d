// A QML engine (offscreen) reaches the program's objects by their names: a view's
// properties, slots and signals, a derived view's inherited slots, and a model's roles,
// which it also edits. A slot that fails prints one boundary line, returns undefined, and
// runs normally the next time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QJSEngine>
#include <QJSValue>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

#include "bridge_fixture.h"
#include "qml_warnings_fixture.h"
#include "qml_bridge/discord_file_list_model.h"

using bridge_test::GuardedView;

namespace {

// run() gathers its readings into one JS object, so a single call from C++ brings them all back.
// typeof view.Add yields the string "undefined" for an absent member, where calling it would throw
// and end run() early. toggle() writes through model.selected because assigning isSelected would
// only replace that property's binding and leave the model as it was.
const char* kQml = R"(
import QtQuick
Item {
  id: root
  property int nameChanges: 0
  property string pinged: ""
  property int edits: 0
  Connections {
    target: view
    function onNameChanged() { root.nameChanges++ }
    function onPinged(text, number) { root.pinged = text + ":" + number }
  }
  Repeater {
    id: rows
    model: files
    delegate: Item {
      property string path: filePath
      property string error: errorMessage
      property int code: errorCode
      property bool isSelected: selected
      property bool isValidated: validated
      function toggle() { model.selected = !model.selected }
    }
  }
  function run() {
    view.name = "alice"
    view.name = "alice"
    view.ping("hey")
    var model = view.getModel()
    return {
      name: view.name,
      nameChanges: root.nameChanges,
      pinged: root.pinged,
      sum: view.add(2, 40),
      described: view.describe(true, 1.5, "v"),
      extra: derived.extra(),
      inherited: derived.add(1, 1),
      noSuchSlot: typeof view.Add,
      rows: rows.count,
      path1: rows.itemAt(1).path,
      error1: rows.itemAt(1).error,
      code1: rows.itemAt(1).code,
      selected0: rows.itemAt(0).isSelected,
      modelRows: model.rowCount()
    }
  }
  function toggleFirst() { rows.itemAt(0).toggle(); return rows.itemAt(0).isSelected }
  function callFail(text) {
    var value = view.fail(text)
    return value === undefined ? "undefined" : String(value)
  }
}
)";

// Member order matters here: members are destroyed in reverse, so root goes before the engine, and
// the engine before files, derived and view, to which its context holds plain pointers. Moving the
// engine above them would leave it pointing at destroyed objects.
class QmlReach : public ::testing::Test {
 protected:
  void SetUp() override {
    // The collector comes first so that warnings from loading the QML are counted too.
    warnings = std::make_unique<bridge_test::QmlWarnings>();
    files.setItems({{"a.json", "", 0, false, true}, {"b.json", "bad file", 3, true, false}});
    auto owned = std::make_unique<bridge::DiscordFileListModel>();
    handed = owned.get();
    view.model = std::move(owned);
    // The three names must be set before create(), since the bindings and the Connections target
    // look them up while the tree is built.
    engine.rootContext()->setContextProperty("view", &view);
    engine.rootContext()->setContextProperty("derived", &derived);
    engine.rootContext()->setContextProperty("files", &files);
    QQmlComponent component(&engine);
    component.setData(kQml, QUrl("qrc:/reach.qml"));
    root.reset(component.create());
    // create() returns null when the QML fails to compile or build, and errorString() then carries
    // the reason into the test output.
    ASSERT_TRUE(root) << component.errorString().toStdString();
  }

  void TearDown() override {
    // The tree is deleted while the collector still listens, so a warning raised by bindings
    // during destruction also fails the test.
    root.reset();
    EXPECT_EQ(warnings->lines(), QStringList());
    warnings.reset();
  }

  // An untyped QML function returns a QVariant, and a JS object arrives in it wrapped as a
  // QJSValue. toVariant() unwraps it into a map keyed by the property names in run(). A failed
  // call is recorded with EXPECT because ASSERT needs a void function.
  QVariantMap run() {
    QVariant result;
    EXPECT_TRUE(QMetaObject::invokeMethod(root.get(), "run", Q_RETURN_ARG(QVariant, result)));
    return result.value<QJSValue>().toVariant().toMap();
  }
  // Arguments go in as QVariant for the same reason that results come out as one: the QML
  // function's parameters have no declared type.
  QString call(const char* function, const QString& text) {
    QVariant result;
    EXPECT_TRUE(QMetaObject::invokeMethod(root.get(), function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, text)));
    return result.toString();
  }

  GuardedView view;
  bridge_test::DerivedView derived;
  bridge::DiscordFileListModel files;
  // A plain pointer to the model that view owns, kept so that a test can compare it after QML has
  // held the object.
  bridge::DiscordFileListModel* handed = nullptr;
  QQmlEngine engine;
  std::unique_ptr<QObject> root;
  std::unique_ptr<bridge_test::QmlWarnings> warnings;
};

}  // namespace

TEST_F(QmlReach, PropertiesSlotsSignalsAndRolesByName) {
  const QVariantMap r = run();
  EXPECT_EQ(r["name"].toString(), "alice");
  EXPECT_EQ(r["nameChanges"].toInt(), 1);  // the second, equal write changes nothing
  EXPECT_EQ(r["pinged"].toString(), "hey:3");
  EXPECT_EQ(r["sum"].toLongLong(), 42);
  EXPECT_EQ(r["described"].toString(), "yes 1.5 v");
  EXPECT_EQ(r["extra"].toString(), "extra of ");
  EXPECT_EQ(r["inherited"].toLongLong(), 2);
  EXPECT_EQ(r["noSuchSlot"].toString(), "undefined");  // names are case-sensitive
  EXPECT_EQ(r["rows"].toInt(), 2);
  EXPECT_EQ(r["path1"].toString(), "b.json");
  EXPECT_EQ(r["error1"].toString(), "bad file");
  EXPECT_EQ(r["code1"].toInt(), 3);
  EXPECT_EQ(r["selected0"].toBool(), false);
  // getModel() gives the view's own model, which SetUp left empty, and not files with its two
  // rows.
  EXPECT_EQ(r["modelRows"].toInt(), 0);
  EXPECT_EQ(view.getName(), "alice");
}

TEST_F(QmlReach, RoleEditsFromQmlReachTheModel) {
  int selectedCountChanged = 0;
  QObject::connect(&files, &bridge::DiscordFileListModel::selectedCountChanged, [&] { ++selectedCountChanged; });
  QVariant selected;
  ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "toggleFirst", Q_RETURN_ARG(QVariant, selected)));
  // The value is read from the delegate after the write, so true means that the edit went into the
  // model and its change notice came back to the binding.
  EXPECT_TRUE(selected.toBool());
  EXPECT_TRUE(files.items()[0].selected);
  EXPECT_EQ(selectedCountChanged, 1);
}

TEST_F(QmlReach, AFailingSlotPrintsOneLineReturnsUndefinedAndRunsNextTime) {
  bridge_test::StderrCapture capture;
  // Set once and not reset before the second call, which succeeds. TearDown still expects no Qt
  // warnings, so the boundary line must reach stderr without passing the message handler at
  // warning level.
  view.failure = 1;
  EXPECT_EQ(call("callFail", "x"), "undefined");
  EXPECT_EQ(capture.boundaryLines().size(), 1);
  EXPECT_EQ(call("callFail", "y"), "ok y");
  EXPECT_EQ(capture.boundaryLines().size(), 1);
}

TEST_F(QmlReach, ObjectsHandedToQmlStayOwnedByCpp) {
  run();  // hands the view's model to QML
  // An object without a parent that an invokable method returns may be taken over by the QML
  // engine and deleted on collection. Such a deletion is posted as a DeferredDelete event, which
  // processEvents() alone does not deliver here, hence the explicit sendPostedEvents().
  engine.collectGarbage();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(QJSEngine::objectOwnership(handed), QJSEngine::CppOwnership);
  EXPECT_EQ(QJSEngine::objectOwnership(&view), QJSEngine::CppOwnership);
  EXPECT_EQ(view.model.get(), handed);
  QPointer<QObject> alive(handed);
  EXPECT_TRUE(alive);
}
