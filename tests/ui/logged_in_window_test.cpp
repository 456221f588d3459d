// The whole program on the local backend, offscreen: a new profile is created through
// the onboarding screens, and in the logged-in window every enabled section is opened
// in turn, the shared dialogs' modules are prepared and released, and a few links are
// followed; every slot QML can reach runs inside the boundary guard, and not a single
// QML warning or error is printed.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QResource>
#include <QTemporaryDir>

#include <functional>
#include <sstream>

#include "app/app_controller/app_controller.h"
#include "app/app_controller/urls_manager.h"
#include "app/foundation/app_foundation.h"
#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/signals/signal_receivers.h"
#include "qml_bridge/guard_check.h"
#include "services/global/qml_engine.h"
#include "services/quillet/service.h"
#include "services/signals/signals_manager.h"
#include "tests/ui/qml_problems.h"

namespace {

// Lets the event loop run until `done` holds or the time is up.
bool eventually(const std::function<bool()>& done, int ms = 20000) {
  const QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

QObject* windowChild(const char* name) {
  const QList<QObject*> roots = global::getEngine().rootObjects();
  if (roots.isEmpty()) return nullptr;
  return roots.front()->findChild<QObject*>(QString::fromLatin1(name));
}

void press(const char* name) {
  QObject* button = nullptr;
  ASSERT_TRUE(eventually([&] { return (button = windowChild(name)) != nullptr; }, 5000)) << name;
  QMetaObject::invokeMethod(button, "clicked");
}

// Starts the program's controller with the backend's signals wired and creates a new
// profile through the onboarding screens, up to the logged-in window.
void startAndCreateProfile(AppFoundation& foundation, AppController& controller) {
  setSignalReceivers(foundation.signalsManager.get(), controller.quilletService().get());
  installBackendCallbacks();
  controller.start();
  press("createProfileButton");
  for (const char* field : {"newPasswordField", "confirmPasswordField"}) {
    QObject* input = nullptr;
    ASSERT_TRUE(eventually([&] { return (input = windowChild(field)) != nullptr; }, 5000)) << field;
    input->setProperty("text", QStringLiteral("sections are 42 fine"));
  }
  press("createButton");
  ASSERT_TRUE(eventually([] { return windowChild("mainView") != nullptr; }));
}

TEST(LoggedInWindow, EverySectionOpensWithoutAWarning) {
  ASSERT_TRUE(QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc")));
  QTemporaryDir data;
  std::ostringstream out;
  startup::initProcessState({"-d=" + data.path().toStdString()}, config::MapEnvironment({}, "/tmp"),
                            {"veltrix", out});
  ui_test::QmlProblems::install();
  {
    std::shared_ptr<AppFoundation> foundation = newAppFoundation();
    std::shared_ptr<AppController> controller = newAppController(foundation);
    ASSERT_NO_FATAL_FAILURE(startAndCreateProfile(*foundation, *controller));

    QObject* mainModule = global::getEngine().rootContext()->contextProperty("mainModule").value<QObject*>();
    ASSERT_NE(mainModule, nullptr);
    QObject* sections = mainModule->property("sectionsModel").value<QObject*>();
    ASSERT_NE(sections, nullptr);
    const auto* model = qobject_cast<QAbstractItemModel*>(sections);
    ASSERT_NE(model, nullptr);
    const int idRole = model->roleNames().key("id");
    const int enabledRole = model->roleNames().key("enabled");
    // A fresh profile: the fixed sections, then Messages in place of the loading row
    // once the chats are in, and the wallet active.
    const auto rowIds = [&] {
      QStringList ids;
      for (int row = 0; row < model->rowCount(); ++row) ids << model->data(model->index(row, 0), idRole).toString();
      return ids;
    };
    ASSERT_TRUE(eventually([&] { return !rowIds().contains("loadingSection"); })) << rowIds().join(' ').toStdString();
    const QStringList ids = rowIds();
    ASSERT_EQ(ids.size(), 8) << ids.join(' ').toStdString();
    EXPECT_EQ(ids.mid(0, 7), (QStringList{"homePage", "communitiesPortal", "wallet", "browser", "qrScannerDialog",
                                          "profileSettings", "market"}))
        << ids.join(' ').toStdString();
    EXPECT_TRUE(ids[7].startsWith("0x04")) << "Messages goes by the user's chat key: " << ids[7].toStdString();
    EXPECT_EQ(mainModule->property("activeSection").value<QObject*>()->property("id").toString(), "wallet");
    int opened = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row, 0);
      if (!model->data(index, enabledRole).toBool()) continue;
      const QString id = model->data(index, idRole).toString();
      QMetaObject::invokeMethod(mainModule, "setActiveSectionById", Q_ARG(QString, id));
      QObject* active = mainModule->property("activeSection").value<QObject*>();
      EXPECT_TRUE(eventually([&] { return active->property("id").toString() == id; }, 2000)) << id.toStdString();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      ++opened;
    }
    EXPECT_GE(opened, 5);

    for (const char* dialog : {"Authentication", "Signing", "QuilletManagement"}) {
      QMetaObject::invokeMethod(mainModule, QByteArray("prepare") + dialog + "Module");
    }
    for (const char* link : {"veltrix-app://contact-requests", "ftp://files.example/a"})
      QMetaObject::invokeMethod(mainModule, "activateVeltrixDeepLink", Q_ARG(QString, QString::fromLatin1(link)));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Every QML-facing object alive now, the dialogs' views among them, runs guarded.
    EXPECT_EQ(bridge::unguardedEntriesOfLiveObjects(), QStringList());
    for (const char* dialog : {"Authentication", "Signing", "QuilletManagement"})
      QMetaObject::invokeMethod(mainModule, QByteArray("destroy") + dialog + "Module");

    clearSignalReceivers();
    controller->destroy();
    controller.reset();
    deleteAppFoundation(*foundation);
  }
  ui_test::QmlProblems::uninstall();
  const QStringList problems = ui_test::QmlProblems::take();
  EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

// A link given at start ("--uri") waits for the chats; once they are in, Messages is
// the active section. The same link from a second instance, handed over later, opens
// Messages again.
TEST(LoggedInWindow, AStartLinkToTheChatsOpensMessagesOnceTheyHaveLoaded) {
  QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
  QTemporaryDir data;
  std::ostringstream out;
  startup::initProcessState({"-d=" + data.path().toStdString(), "--uri=veltrix-app://chats"},
                            config::MapEnvironment({}, "/tmp"), {"veltrix", out});
  {
    std::shared_ptr<AppFoundation> foundation = newAppFoundation();
    installUrlsManager(*foundation, nullptr, nullptr, QString::fromStdString(startup::appConfig().uri));
    std::shared_ptr<AppController> controller = newAppController(foundation);
    ASSERT_NO_FATAL_FAILURE(startAndCreateProfile(*foundation, *controller));

    QObject* mainModule = global::getEngine().rootContext()->contextProperty("mainModule").value<QObject*>();
    ASSERT_NE(mainModule, nullptr);
    const auto* model = qobject_cast<QAbstractItemModel*>(mainModule->property("sectionsModel").value<QObject*>());
    ASSERT_NE(model, nullptr);
    const int idRole = model->roleNames().key("id");
    const int typeRole = model->roleNames().key("sectionType");
    constexpr int kChatSection = 2;  // Messages, the personal chats
    QString messages;
    ASSERT_TRUE(eventually([&] {
      for (int row = 0; row < model->rowCount(); ++row)
        if (model->data(model->index(row, 0), typeRole).toInt() == kChatSection)
          messages = model->data(model->index(row, 0), idRole).toString();
      return !messages.isEmpty();
    }));
    QObject* active = mainModule->property("activeSection").value<QObject*>();
    ASSERT_NE(active, nullptr);
    ASSERT_NE(messages, "wallet");
    EXPECT_TRUE(eventually([&] { return active->property("id").toString() == messages; }, 5000))
        << active->property("id").toString().toStdString();

    QMetaObject::invokeMethod(mainModule, "setActiveSectionById", Q_ARG(QString, QStringLiteral("wallet")));
    ASSERT_TRUE(eventually([&] { return active->property("id").toString() == "wallet"; }, 2000));
    foundation->urlsManager->onUrlActivated(QStringLiteral("veltrix-app://chats"));
    EXPECT_TRUE(eventually([&] { return active->property("id").toString() == messages; }, 5000));

    clearSignalReceivers();
    controller->destroy();
    controller.reset();
    deleteAppFoundation(*foundation);
  }
}

}  // namespace
