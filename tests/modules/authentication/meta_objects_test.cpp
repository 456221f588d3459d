// The two card dialogs' views as QML reads them: each lists its own result signals
// before the shared change signals, and its card slots among the shared slots, in one
// meta object per view with nothing declared above it.
#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QStringList>

#include "modules/authentication/view.h"
#include "modules/signing/view.h"
#include "tests/support/qt_printers.h"

namespace {

// Lists what a view's meta object adds to the bridge object, as plain strings, and compares the
// lists with literal ones for two views. A single helper walks the methods and properties by
// index, and one test runs it over a table with a row per view. QStringList equality is ordered,
// so moving a signal, slot or property within a view breaks the test as surely as renaming it.
struct Declared {
  QStringList signalNames;
  QStringList slotSignatures;
  QStringList properties;  // "name/notify"
};

// From the bridge object down: a member declared in a class between it and the view
// would come first and show here.
Declared declared(const QMetaObject& meta) {
  Declared out;
  // methodCount() includes inherited methods, so the bridge object's count is the index of the
  // first method declared below it. Starting at 0 would mix in the bridge object's and QObject's
  // own members.
  for (int i = bridge::BridgeObject::staticMetaObject.methodCount(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    // A signal is kept by name alone, so a change to its parameters does not show here. Anything
    // else keeps its return type and signature, for example "bool verifyPassword(QString)".
    if (method.methodType() == QMetaMethod::Signal)
      out.signalNames << QString::fromLatin1(method.name());
    else
      out.slotSignatures << QString::fromLatin1(method.typeName()) + " " + QString::fromLatin1(method.methodSignature());
  }
  for (int i = bridge::BridgeObject::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i) {
    const QMetaProperty property = meta.property(i);
    // QML may only read these properties. The check does not stop the loop, so the lists are still
    // filled and compared after a failure.
    EXPECT_FALSE(property.isWritable()) << property.name();
    // A property without a notify signal would be listed with nothing after the slash, such as
    // "quilletUid/", and so fail the comparison.
    out.properties << QString::fromLatin1(property.name()) + "/" + QString::fromLatin1(property.notifySignal().name());
  }
  return out;
}

TEST(CardDialogMetaObjects, SignalsSlotsAndPropertiesInTheirOrder) {
  // Both views must end their signals with these four, and their slots with the getters below, in
  // the same order. A member added to the shared part therefore needs one edit here, not one per
  // view.
  const QStringList changes{"quilletStateChanged", "quilletUidChanged", "remainingPinAttemptsChanged",
                            "keyPairForProcessingChanged"};
  const QStringList getters{"QString getQuilletState()", "QString getQuilletUid()",
                            "qlonglong getRemainingPinAttempts()", "QVariant getKeyPairForProcessingVariant()"};
  const QStringList properties{"quilletState/quilletStateChanged", "quilletUid/quilletUidChanged",
                               "remainingPinAttempts/remainingPinAttemptsChanged",
                               "keyPairForProcessing/keyPairForProcessingChanged"};
  const struct {
    const char* name;
    const QMetaObject* meta;
    Declared expected;
  } cases[] = {
      {"authentication",
       &authentication::View::staticMetaObject,
       {QStringList{"quilletAuthSuccess", "quilletAuthError"} + changes,
        QStringList{"void passwordProvided(QString,QString)", "bool verifyPassword(QString)",
                    "bool isKeypairMigratedToColdWallet(QString)", "void buildKeyPairForProcessing(QString)",
                    "void startQuilletAuthentication(QString,QString,bool,QString)",
                    "void stopQuilletAuthentication()"} +
            getters,
        properties}},
      {"signing",
       &signing::View::staticMetaObject,
       {QStringList{"quilletSignSuccess", "quilletSignError"} + changes,
        QStringList{"void passwordProvided(QString,QString)", "bool verifyPassword(QString)",
                    "QString signMessage(QString,QString,QString)", "bool isKeypairMigratedToColdWallet(QString)",
                    "QString getAccountNameByAddress(QString)", "void buildKeyPairForProcessing(QString)",
                    "void startQuilletSigning(QString,QString,QString,QString,QString)", "void stopQuilletSigning()"} +
            getters,
        properties}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The meta object's class name carries the namespace, so the first row expects
    // "authentication::View".
    EXPECT_STREQ(c.meta->className(), (std::string(c.name) + "::View").c_str());
    const Declared got = declared(*c.meta);
    EXPECT_EQ(got.signalNames, c.expected.signalNames);
    EXPECT_EQ(got.slotSignatures, c.expected.slotSignatures);
    EXPECT_EQ(got.properties, c.expected.properties);
  }
}

}  // namespace
