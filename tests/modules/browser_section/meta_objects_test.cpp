// The meta objects QML sees of the bookmarks: the view's and the list model's signals,
// slots and properties in their order and with their signatures, counted from the
// bridge's own base, so that members the window needs beyond them come last.
#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QStringList>

#include "modules/browser_section/bookmarks/model.h"
#include "modules/browser_section/bookmarks/view.h"
#include "qml_bridge/bridge_list_model.h"
#include "qml_bridge/bridge_object.h"
#include "tests/support/qt_printers.h"

namespace {

struct Declared {
  QStringList signalSignatures;
  QStringList slotSignatures;  // "returnType name(parameters)"
  QStringList properties;      // "name/notify"; no notify leaves it empty
};

// Everything declared below `base` in the class chain, in the order QML finds it.
Declared declared(const QMetaObject& meta, const QMetaObject& base) {
  Declared out;
  for (int i = base.methodCount(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    const QString signature = QString::fromLatin1(method.methodSignature());
    if (method.methodType() == QMetaMethod::Signal)
      out.signalSignatures << signature;
    else
      out.slotSignatures << QString::fromLatin1(method.typeName()) + " " + signature;
  }
  for (int i = base.propertyCount(); i < meta.propertyCount(); ++i) {
    const QMetaProperty property = meta.property(i);
    EXPECT_FALSE(property.isWritable()) << property.name();
    out.properties << QString::fromLatin1(property.name()) + "/" +
                          QString::fromLatin1(property.hasNotifySignal() ? property.notifySignal().name() : "");
  }
  return out;
}

TEST(BookmarksMetaObjects, SignalsSlotsAndPropertiesInTheirOrder) {
  using namespace browser_section;
  const QMetaObject& object = bridge::BridgeObject::staticMetaObject;
  const QMetaObject& list = bridge::BridgeListModel::staticMetaObject;
  struct Case {
    const char* name;
    const QMetaObject* meta;
    const QMetaObject* base;
    Declared expected;
  };
  const Case cases[] = {
      // `urls` is the window's (whether the open page has a bookmark), after the model's slot.
      {"bookmarks model",
       &bookmarks::Model::staticMetaObject,
       &list,
       {{"urlsChanged()"}, {"qlonglong getBookmarkIndexByUrl(QString)", "QStringList urls()"}, {"urls/urlsChanged"}}},
      {"bookmarks view",
       &bookmarks::View::staticMetaObject,
       &object,
       {{"modelChanged()"},
        {"QVariant getModel()", "void addBookmark(QString,QString)", "void deleteBookmark(QString)",
         "void updateBookmark(QString,QString,QString)"},
        {"model/modelChanged"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Declared got = declared(*c.meta, *c.base);
    EXPECT_EQ(got.signalSignatures, c.expected.signalSignatures);
    EXPECT_EQ(got.slotSignatures, c.expected.slotSignatures);
    EXPECT_EQ(got.properties, c.expected.properties);
  }
}

}  // namespace
