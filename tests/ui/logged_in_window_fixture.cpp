#include "tests/ui/logged_in_window_fixture.h"

#include <QLineF>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QResource>
#include <QTest>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/qml_views/root_views.h"
#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/signals/signal_receivers.h"
#include "modules/chat_section/module.h"
#include "modules/main_module/chat_section_adapter.h"
#include "modules/main_module/view.h"
#include "platform/backend/local/backend.h"
#include "platform/keykit/curve.h"
#include "platform/keykit/key_texts.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "tests/core/tasks/run_events.h"
#include "tests/ui/interface_settled.h"
#include "tests/ui/qml_problems.h"
#include "tests/support/environment.h"
#include "tests/support/window_shot.h"

namespace ui_test {

namespace {

// A chat key on the curve, of a fixed private key: the sections compress it, hash it
// into emoji and name the personal section after it, and a key off the curve took
// their fallbacks and error lines.
const std::string& selfChatKey() {
  static const std::string key = [] {
    const keykit::Bytes privateKey(32, 0x11);
    const auto point = keykit::publicKeyOf(privateKey);
    return point ? keykit::publicKeyText(*point) : std::string();
  }();
  return key;
}

}  // namespace

LoggedInWindow::LoggedInWindow(std::string folder, std::string keyUid, QString settingsFile)
    : LoggedInProfile(std::move(folder), std::move(keyUid)), m_settingsFile(std::move(settingsFile)) {}

void LoggedInWindow::SetUp() {
  using json = nlohmann::ordered_json;
  static const bool resources =
      QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
  ASSERT_TRUE(resources);
  m_speed = qgetenv("VELTRIX_STANDIN_SPEED");
  LoggedInProfile::SetUp();
  beforeStart();
  std::ostringstream out;
  startup::releaseProcessState();
  std::vector<std::string> arguments{"-d=" + (m_dir / "app").string()};
  for (auto& option : startOptions()) arguments.push_back(std::move(option));
  startup::initProcessState(std::move(arguments), config::MapEnvironment({}, "/tmp"), {"veltrix", out});
  installBackendCallbacks();
  const json settings = callPrivateRPC("settings_getSettings", json::array()).result;
  m_self = QString::fromStdString(settings.value("public-key", std::string()));
  // A profile stored this way has no chat key in its settings; the sections need one,
  // and the backend signs the user's messages with it.
  if (m_self.isEmpty()) {
    m_self = QString::fromStdString(selfChatKey());
    local_backend::Backend::instance().activeProfile().saveSetting("public-key", m_self.toStdString());
  }
  ASSERT_TRUE(keykit::pointFromText(m_self.toStdString())) << "the chat key is no point of the curve: "
                                                           << m_self.toStdString();
  global::getUserProfile()->setFixedData("Calm Red Heron", QString::fromStdString(m_keyUid), m_self, false, false);
  global::destroyLocalAccountSensitiveSettings();
  global::getLocalAccountSensitiveSettings()->setFileName(m_settingsFile);

  setSignalReceivers(&m_manager, nullptr);
  // As in the program: the main module loads, then the services load their data, and
  // the chat sections are built once chats, contacts and communities are in.
  startMainModule();
  m_contacts->init();
  m_chat->init();
  m_messages->init();
  m_community->init();
  ASSERT_TRUE(runEventsUntil([&] { return m_module->chatsLoaded() && m_module->personalChatSection() != nullptr; }));
  beforeWindow();
  ui_test::QmlProblems::install();
  openWindow();
}

LoggedInWindow::~LoggedInWindow() = default;

void LoggedInWindow::startMainModule() {
  main_module::Services services;
  services.chat = m_chat;
  services.contacts = m_contacts;
  services.messages = m_messages;
  services.community = m_community;
  addServices(services);
  m_module = std::make_unique<main_module::Module>(m_delegate, m_events, nullptr, services);
  m_module->load();
}

void LoggedInWindow::openWindow() {
  m_window = std::make_unique<QQuickView>();
  addContextProperties(*m_window->rootContext());
  m_views = std::make_unique<qml_views::RootViews>(*m_window->engine(), true);
  m_window->setInitialProperties({{"mainModule", QVariant::fromValue(static_cast<QObject*>(m_module->view()))},
                                  {"views", QVariant::fromValue(static_cast<QObject*>(m_views.get()))}});
  m_window->setResizeMode(QQuickView::SizeRootObjectToView);
  m_window->resize(m_windowSize);
  m_window->setSource(QUrl(QStringLiteral("qrc:/main_module/MainView.qml")));
  ASSERT_EQ(m_window->status(), QQuickView::Ready) << m_window->errors().value(0).toString().toStdString();
  m_window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
}

void LoggedInWindow::TearDown() {
  // A window that goes while its engine still makes items warns of each.
  if (m_window) ui_test::waitUntilNothingIncubates(*m_window->engine());
  m_window.reset();
  ui_test::QmlProblems::uninstall();
  if (m_module) m_module->destroy();
  m_module.reset();
  clearSignalReceivers();
  m_community->destroy();
  m_messages->destroy();
  m_chat->destroy();
  m_contacts->destroy();
  m_pool->shutdown();
  global::destroyLocalAccountSensitiveSettings();
  global::destroyEngine();
  LoggedInProfile::TearDown();
  if (m_speed.isNull()) test_env::clear("VELTRIX_STANDIN_SPEED");
  else test_env::set("VELTRIX_STANDIN_SPEED", m_speed.constData());
  const QStringList problems = ui_test::QmlProblems::take();
  EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

QQuickItem* LoggedInWindow::item(const QString& objectName) {
  return ui_test::findItem(m_window->contentItem(), objectName);
}

QQuickItem* LoggedInWindow::waitFor(const QString& objectName) {
  QQuickItem* found = nullptr;
  runEventsUntil([&] { return (found = item(objectName)) != nullptr && (found->isVisible() || ui_test::folded(found)); });
  return found;
}

void LoggedInWindow::showSettings(QObject* appSettings) {
  m_window->resize(1024, 720);
  QQmlContext* root = m_window->rootContext();
  root->setContextProperty("appSettings", QVariant::fromValue(appSettings));
  root->setContextProperty("profileSectionModule",
                           global::getEngine().rootContext()->contextProperty("profileSectionModule"));
  m_module->view()->setActiveSectionById("profileSettings");
}

bool LoggedInWindow::centredInWindow(const QString& objectName) {
  // A popup's item sits right below the window's overlay.
  QQuickItem* popup = item(objectName);
  while (popup && popup->parentItem() && !popup->parentItem()->inherits("QQuickOverlay")) popup = popup->parentItem();
  if (!popup || !popup->parentItem()) return false;
  const QPointF centre = popup->mapToScene(QPointF(popup->width() / 2, popup->height() / 2));
  const QPointF windowCentre(m_window->width() / 2.0, m_window->height() / 2.0);
  return QLineF(centre, windowCentre).length() <= 2.0;
}

bool LoggedInWindow::drawn(const QString& objectName) {
  QQuickItem* found = item(objectName);
  return found && ((found->isVisible() && found->height() > 0) || ui_test::folded(found));
}

namespace {

// Why an item is not clickable, for a failure's message: its own state and the first
// ancestor that hides it.
std::string hiddenBy(const QPointer<QQuickItem>& item) {
  if (item.isNull()) return {};
  std::string why = " (enabled " + std::to_string(item->isEnabled()) + ", visible " +
                    std::to_string(item->isVisible());
  for (QQuickItem* up = item; up; up = up->parentItem())
    if (!up->isVisible() && (!up->parentItem() || up->parentItem()->isVisible())) {
      why += ", hidden by " + up->objectName().toStdString() + " (" + up->metaObject()->className() + ")";
      break;
    }
  return why + ")";
}

}  // namespace

void LoggedInWindow::click(QQuickItem* target, Qt::MouseButton button) {
  ASSERT_NE(target, nullptr);
  // A bar lays its buttons out anew as the window's width changes.
  if (!target->isVisible() && target->parentItem()) settled(target->parentItem());
  if (ui_test::folded(target)) {
    // Through the bar's More menu, whose entry does what the button does.
    const QString name = target->objectName() + "MenuEntry";
    click(ui_test::moreButtonOf(target));
    if (HasFatalFailure()) return;
    target = waitFor(name);
    ASSERT_NE(target, nullptr) << name.toStdString() << " does not show in the More menu";
  }
  const QPointer<QQuickItem> guard(target);
  const std::string name = target->objectName().toStdString();
  // Rows and dialogs take their places after a change: the click waits until nothing is
  // being made and the item kept its place over two drawn frames, as a person clicks only
  // what the screen has shown. A press that comes before a just-opened popup was first
  // drawn can go nowhere (the sticker picker's first tab click was lost so on a fast machine).
  ASSERT_TRUE(settled(target)) << name << " does not settle";
  ASSERT_FALSE(guard.isNull()) << "the item went before the click";
  // A control that has just come up may not take clicks yet (a button enables once
  // what it needs is in); a click on a disabled one would go nowhere.
  ASSERT_TRUE(runEventsUntil([&] { return guard.isNull() || (guard->isEnabled() && guard->isVisible()); }))
      << name << " stays disabled or hidden" << hiddenBy(guard);
  ASSERT_FALSE(guard.isNull()) << "the item went before the click";
  clickNow(target, button);
}

// Held over two drawn frames: a list that moves lays out when it draws, and a pointer
// brought to a row that has not finished moving hovers something else a frame later.
bool LoggedInWindow::settled(QQuickItem* target) { return waitUntilDrawnStill(*m_window->engine(), target); }

void LoggedInWindow::clickNow(QQuickItem* target, Qt::MouseButton button) {
  ASSERT_NE(target, nullptr);
  const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
  QTest::mouseClick(m_window.get(), button, Qt::NoModifier, centre.toPoint());
}

void LoggedInWindow::typeInto(const QString& field, const QString& text) {
  QQuickItem* input = waitFor(field);
  ASSERT_NE(input, nullptr) << field.toStdString();
  input->forceActiveFocus();
  input->setProperty("text", text);
}

void LoggedInWindow::shot(const QString& name) {
  keepShot(*m_window, name, 50);
}

void LoggedInWindow::pickFromOpeningMenu(QObject* menu, const QString& entry) {
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return menu->property("opened").toBool(); }));
  QQuickItem* menuItem = waitFor(entry);
  ASSERT_NE(menuItem, nullptr) << entry.toStdString();
  ASSERT_TRUE(waitUntilDrawnStill(*m_window->engine(), menuItem)) << entry.toStdString() << " does not settle";
  click(menuItem);
  ASSERT_TRUE(runEventsUntil([&] { return !menu->property("opened").toBool(); }));
}


chat_section::Module* LoggedInWindow::personalSection() const { return m_module->personalChatSection(); }

chat_section::Module* LoggedInWindow::communitySection(const QString& id) const {
  auto* adapter = dynamic_cast<main_module::ChatSectionAdapter*>(m_module->chatSectionModule(id));
  return adapter ? &adapter->module() : nullptr;
}

}  // namespace ui_test
