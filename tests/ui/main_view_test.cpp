// The logged-in window's view offscreen with the real main module: the sections bar
// lists the enabled sections, switches by click, keyboard and Ctrl+number, shows
// badges and banners, and loads without a single QML warning.
#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QResource>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <mutex>
#include <sstream>

#include "app/qml_views/root_views.h"
#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "modules/main_module/delegate.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/module.h"
#include "modules/main_module/view.h"
#include "qml_bridge/section_model.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "tests/ui/qml_problems.h"
#include "tests/support/eventually.h"

namespace {

struct NoTasks : main_module::Delegate {
  void mainDidLoad() override {}
  void quitWithFailure(const QString&) override {}
};

class MainViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_temp.isValid());
    static const bool resources =
        QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
    ASSERT_TRUE(resources);
    std::ostringstream out;
    startup::releaseProcessState();
    startup::initProcessState({"-d=" + m_temp.path().toStdString() + "/data"},
                              config::MapEnvironment({}, "/tmp"), {"veltrix", out});
    global::destroyLocalAccountSensitiveSettings();
    global::getLocalAccountSensitiveSettings()->setFileName("0x04ab");
    m_module = std::make_unique<main_module::Module>(m_delegate, nullptr, nullptr, main_module::Services{});
    m_module->load();
    ui_test::QmlProblems::install();
    m_window = std::make_unique<QQuickView>();
    m_views = std::make_unique<qml_views::RootViews>(*m_window->engine(), true);
    m_window->setInitialProperties(
        {{"mainModule", QVariant::fromValue(static_cast<QObject*>(m_module->view()))},
         {"views", QVariant::fromValue(static_cast<QObject*>(m_views.get()))}});
    m_window->setResizeMode(QQuickView::SizeRootObjectToView);
    m_window->resize(900, 600);
    m_window->setSource(QUrl(QStringLiteral("qrc:/main_module/MainView.qml")));
    ASSERT_EQ(m_window->status(), QQuickView::Ready) << m_window->errors().value(0).toString().toStdString();
    m_window->show();
    m_window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    // Shortcuts and keys go to the active window only; the activation comes as an event.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
  }
  void TearDown() override {
    m_window.reset();
    ui_test::QmlProblems::uninstall();
    m_module.reset();
    global::destroyLocalAccountSensitiveSettings();
    global::destroyEngine();
    const QStringList problems = ui_test::QmlProblems::take();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
  }

  // Repeater rows are found through the visual tree.
  QQuickItem* item(const QString& objectName) { return ui_test::findItem(m_window->rootObject(), objectName); }
  // Every button the sections bar made: its object name and whether it shows.
  QList<std::pair<QString, bool>> barButtons() {
    QList<std::pair<QString, bool>> buttons;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* from) {
      if (QString(from->metaObject()->className()).startsWith("SectionButton"))
        buttons.push_back({from->objectName(), from->isVisible()});
      for (QQuickItem* child : from->childItems()) walk(child);
    };
    walk(item("sectionsBar"));
    return buttons;
  }
  QString activeId() { return m_module->getActiveSectionId(); }

  QTemporaryDir m_temp;
  NoTasks m_delegate;
  std::unique_ptr<main_module::Module> m_module;
  // What the program hands the window, over the window's engine; it outlives the window.
  std::unique_ptr<qml_views::RootViews> m_views;
  std::unique_ptr<QQuickView> m_window;
};

TEST_F(MainViewTest, TheBarListsTheEnabledSectionsAndSwitchesThem) {
  bridge::SectionModel& model = m_module->view()->viewModel();
  QStringList enabled;
  for (const bridge::SectionItem& section : model.items()) {
    if (section.enabled) enabled << section.id;
  }
  ASSERT_GE(enabled.size(), 3);
  // The bar makes a button for each enabled section and for nothing else: no hidden
  // button stands in for a disabled section or for a section of another group.
  auto shownIds = [&] {
    QStringList ids;
    for (const auto& [name, shown] : barButtons())
      ids << (shown ? name.mid(QString("sectionButton_").size()) : "hidden:" + name);
    std::sort(ids.begin(), ids.end());
    return ids.join(' ').toStdString();
  };
  QStringList sortedIds = enabled;
  std::sort(sortedIds.begin(), sortedIds.end());
  const std::string sortedEnabled = sortedIds.join(' ').toStdString();
  ASSERT_EVENTUALLY_EQ(shownIds(), sortedEnabled);
  EXPECT_EQ(item("sectionTitle")->property("text").toString(), model.getSectionNameById(activeId()));

  // The bar shows the personal chats first (none here), then the communities, then the
  // fixed sections, and the settings last; the model keeps its own order. The keys and the
  // buttons below follow the order shown.
  // Once the bar is laid out, no two buttons share a place.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    QSet<qreal> places;
    for (const QString& id : enabled) places.insert(item("sectionButton_" + id)->mapToScene(QPointF()).y());
    return places.size() == enabled.size();
  }));
  std::stable_sort(enabled.begin(), enabled.end(), [&](const QString& a, const QString& b) {
    return item("sectionButton_" + a)->mapToScene(QPointF()).y() < item("sectionButton_" + b)->mapToScene(QPointF()).y();
  });
  auto group = [&](const QString& id) {
    const int type = int(model.getSectionItemById(id).sectionType);
    return type == 2 ? 0 : type == 3 ? 1 : type == 4 ? 3 : 2;
  };
  for (int i = 1; i < enabled.size(); ++i)
    EXPECT_LE(group(enabled[i - 1]), group(enabled[i])) << enabled[i - 1].toStdString() << " before " << enabled[i].toStdString();
  EXPECT_EQ(int(model.getSectionItemById(enabled.last()).sectionType), 4);

  // A click through the button's own signal, as the mouse gives it.
  QMetaObject::invokeMethod(item("sectionButton_" + enabled[0]), "clicked");
  EXPECT_EQ(activeId(), enabled[0]);
  ASSERT_EVENTUALLY_EQ(item("sectionTitle")->property("text").toString(), model.getSectionNameById(enabled[0]));

  // Ctrl+2 is the second section the bar shows.
  QTest::keyClick(m_window.get(), Qt::Key_2, Qt::ControlModifier);
  EXPECT_EQ(activeId(), enabled[1]);

  // Enter on a focused button.
  item("sectionButton_" + enabled[2])->forceActiveFocus();
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  EXPECT_EQ(activeId(), enabled[2]);
  // Tab goes on to the next button the bar shows.
  ASSERT_GE(enabled.size(), 4);
  QTest::keyClick(m_window.get(), Qt::Key_Tab);
  ASSERT_EVENTUALLY(m_window->activeFocusItem() && m_window->activeFocusItem()->objectName() == "sectionButton_" + enabled[3]);

  // A section enabled later gets its button, and loses it when disabled again.
  const bool browserOn = model.getItemEnabledBySectionType(qlonglong(bridge::SectionType::Browser));
  model.setBrowserSectionEnabled(!browserOn);
  QStringList toggled = sortedIds;
  if (browserOn) toggled.removeAll("browser");
  else toggled << "browser";
  std::sort(toggled.begin(), toggled.end());
  ASSERT_EVENTUALLY_EQ(shownIds(), toggled.join(' ').toStdString());
  model.setBrowserSectionEnabled(browserOn);
  ASSERT_EVENTUALLY_EQ(shownIds(), sortedEnabled);
}

TEST_F(MainViewTest, BadgesAndBannersShowOtherPeoplesTextsAsPlainText) {
  bridge::SectionModel& model = m_module->view()->viewModel();
  model.updateNotifications("wallet", true, 4);
  ASSERT_EVENTUALLY(item("sectionBadge_wallet")->isVisible());
  EXPECT_TRUE(item("sectionBadge_browser") == nullptr || !item("sectionBadge_browser")->isVisible());

  m_module->view()->displayEphemeralNotification("<b>Ada</b>", "<i>hi</i>", "", "", "", false, 0, 0, "", "");
  QQuickItem* title = nullptr;
  ASSERT_EVENTUALLY((title = item("bannerTitle")) != nullptr);
  EXPECT_EQ(title->property("textFormat").toInt(), 0);  // Text.PlainText
  EXPECT_EQ(title->property("text").toString(), "<b>Ada</b>");

  // Escape on the focused banner closes it.
  QQuickItem* banner = title->parentItem();
  while (banner && !banner->objectName().startsWith("banner_")) banner = banner->parentItem();
  ASSERT_NE(banner, nullptr);
  banner->forceActiveFocus();
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY_EQ(m_module->view()->viewEphemeralNotificationModel().rowCount(), 0);
}

}  // namespace
