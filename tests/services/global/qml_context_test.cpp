// The process-wide objects seen from QML offscreen: each root context property
// answers its properties and slots by name.
#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <sstream>

#include "core/config/environment.h"
#include "core/config/feature_flags.h"
#include "core/events/event_emitter.h"
#include "core/config/process_state.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/local_account_settings.h"
#include "services/global/local_app_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "services/global/utils.h"
#include "services/settings/service.h"

namespace {

// Builds the global objects over a temporary data folder and a scripted backend, publishes them as
// root context properties, and lets small inline QML documents read and write them. The first test
// compares what QML saw with the C++ side and the settings file; the second records a value while
// the engine is being destroyed. Both set up process state before asking for the global objects
// and finish by releasing them. The helper here wraps a QObject pointer in the QVariant that
// setContextProperty is given.
QVariant object(QObject* o) { return QVariant::fromValue(o); }

// Outlives the engine: takes what interface code reports while it is torn down.
class Probe : public QObject {
  Q_OBJECT
 public:
  QVariantList values;
  // Q_INVOKABLE is what lets QML call this by name.
  Q_INVOKABLE void record(const QVariant& value) { values << value; }
};

TEST(QmlContext, RootContextObjectsAnswerByName) {
  QTemporaryDir temp;
  std::ostringstream out;
  // The -d argument puts the data folder in the temporary directory, so settings files land there.
  // Only the market flag is set, to "0"; the dapps flag is left alone and is expected to read true
  // below.
  startup::initProcessState({"-d=" + temp.path().toStdString()}, config::MapEnvironment({{"FLAG_MARKET_ENABLED", "0"}}, "/tmp"),
                            {"veltrix", out});
  fake_backend::reset();
  // The scripted reply "35" is what appSettings.volume must later show as the number 35.
  fake_backend::script("settings_notificationsGetVolume", "35");

  // This shared pointer keeps the service alive while QML holds only a raw pointer to it, so it is
  // reset after the engine is released.
  auto settingsService = std::make_shared<settings::Service>(std::make_shared<EventEmitter>());
  global::getLocalAccountSettings()->setFileName("Ann", "0x01");
  global::getLocalAccountSensitiveSettings()->setFileName("0x04aa");
  global::UserProfile* profile = global::getUserProfile();
  profile->setFixedData("Brave Otter", "0x01", "0x04aa", false, true);
  // From here the name QML reads is "Ann", not the "Brave Otter" given just before.
  profile->setDisplayName("Ann");

  QQmlApplicationEngine& engine = global::getEngine();
  // The names must be in the root context before the component is created, since its bindings look
  // them up then.
  global::setContextProperty("globalUtils", object(global::getUtils()));
  global::setContextProperty("userProfile", object(profile));
  global::setContextProperty("appSettings", object(settingsService.get()));
  global::setContextProperty("localAppSettings", object(global::getLocalAppSettings()));
  global::setContextProperty("localAccountSettings", object(global::getLocalAccountSettings()));
  global::setContextProperty("localAccountSensitiveSettings", object(global::getLocalAccountSensitiveSettings()));
  global::setContextProperty("featureFlagsRootContextProperty", object(global::getFeatureFlags()));

  QQmlComponent component(&engine);
  component.setData(R"(
    import QtQuick
    QtObject {
      property string hex: globalUtils.ascii2Hex("Hi")
      property string qr: globalUtils.qrCode("veltrix")
      property string name: userProfile.name
      property bool dek: userProfile.migratedToDEKEncryption
      property int volume: appSettings.volume
      property int visibility: localAppSettings.visibility
      property string keychain: localAccountSettings.storeToKeychainValue
      property bool expand: localAccountSensitiveSettings.expandUsersList
      property bool market: featureFlagsRootContextProperty.marketEnabled
      property bool dapps: featureFlagsRootContextProperty.dappsEnabled
      Component.onCompleted: {
        localAppSettings.language = "fr"
        localAccountSensitiveSettings.setActiveSection("wallet")
      }
    })",
                    QUrl("qrc:/qml_context_test.qml"));
  // The caller owns what create returns. Bindings and Component.onCompleted have run by the time
  // it returns, so the checks below can look at the written values at once.
  std::unique_ptr<QObject> root(component.create());
  ASSERT_NE(root, nullptr) << component.errorString().toStdString();
  // 'H' is 0x48 and 'i' is 0x69, hence "0x4869".
  EXPECT_EQ(root->property("hex").toString(), "0x4869");
  EXPECT_TRUE(root->property("qr").toString().startsWith("data:image/svg+xml;utf8,"));
  EXPECT_EQ(root->property("name").toString(), "Ann");
  EXPECT_TRUE(root->property("dek").toBool());
  EXPECT_EQ(root->property("volume").toInt(), 35);
  // Nothing in this test sets the visibility, so 2 is the default.
  EXPECT_EQ(root->property("visibility").toInt(), 2);
  EXPECT_EQ(root->property("keychain").toString(), "");
  EXPECT_TRUE(root->property("expand").toBool());
  EXPECT_FALSE(root->property("market").toBool());
  EXPECT_TRUE(root->property("dapps").toBool());

  // The local setting written from QML is in the data folder's "qt/global" file.
  EXPECT_EQ(QSettings(temp.path() + "/qt/global", QSettings::IniFormat).value("global/language").toString(), "fr");
  // QML set this through a slot; reading it with the C++ getter shows both sides use the same
  // object.
  EXPECT_EQ(global::getLocalAccountSensitiveSettings()->getActiveSection(), "wallet");

  // At the end the engine goes first, then the objects it showed.
  root.reset();
  // The QML root object is already gone here, as it must not outlive its engine.
  global::releaseGlobalObjects();
  settingsService.reset();
  fake_backend::reset();
}

// The engine goes before the objects it shows: interface code that runs while its
// objects are destroyed still reaches the local application settings.
TEST(QmlContext, TheEngineIsReleasedBeforeTheObjectsItShows) {
  QTemporaryDir temp;
  std::ostringstream out;
  startup::initProcessState({"-d=" + temp.path().toStdString()}, config::MapEnvironment({}, "/tmp"),
                            {"veltrix", out});
  Probe probe;
  QQmlApplicationEngine& engine = global::getEngine();
  global::setContextProperty("probe", object(&probe));
  global::setContextProperty("localAppSettings", object(global::getLocalAppSettings()));
  // 4 differs from both the default 2 and the -1 fallback in the QML below, so recording it proves
  // the live object was read.
  global::getLocalAppSettings()->setVisibility(4);
  // The engine owns objects made by loadData, so their destruction handler runs when the engine is
  // destroyed.
  engine.loadData(R"(
    import QtQuick
    QtObject {
      Component.onDestruction: probe.record(localAppSettings ? localAppSettings.visibility : -1)
    })",
                  QUrl("qrc:/quit_order_test.qml"));
  // Without a root object no handler would ever run, so the test stops here if loading failed.
  ASSERT_EQ(engine.rootObjects().size(), 1);
  global::releaseGlobalObjects();
  // Exactly one record means the handler ran once; stopping otherwise also protects the index
  // below.
  ASSERT_EQ(probe.values.size(), 1);
  EXPECT_EQ(probe.values[0].toLongLong(), 4);
}

}  // namespace

#include "qml_context_test.moc"
