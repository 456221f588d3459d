// The settings section: it makes its thirteen submodules, loads them in field order,
// tells the main module each time a report finds all of them loaded, hands QML the
// same view object per page, and deletes every submodule at shut-down.
#include "modules/profile_section/module.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QVariant>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/main_module/io_interface.h"
#include "modules/profile_section/view.h"
#include "services/contacts/service.h"

namespace {

using profile_section::AccessInterface;
using profile_section::Report;
using profile_section::SubModule;
using profile_section::SubModuleFactory;

struct MainModuleProbe : main_module::AccessInterface {
  int sectionLoaded = 0;
  void profileSectionDidLoad() override { ++sectionLoaded; }
};

const std::vector<std::string> kNames = {"profile", "contacts",      "privacy",     "about",       "advanced",
                                         "devices", "sync",          "network",     "notifications", "ens",
                                         "communities", "quillet",   "wallet"};

// A submodule whose load only records itself; `finish` marks it loaded and reports,
// as a submodule whose view loads later would. Its view is one object of its own.
class Probe : public SubModule {
 public:
  Probe(AccessInterface& section, Report report, std::string name, std::vector<std::string>& log)
      : m_section(section), m_report(report), m_name(std::move(name)), m_log(log),
        m_view(std::make_unique<QObject>()) {
    m_view->setObjectName(QString::fromStdString(m_name));
  }
  void load() override { m_log.push_back("load " + m_name); }
  bool isLoaded() const override {
    m_log.push_back("asked " + m_name);
    return m_loaded;
  }
  void destroy() override {
    m_log.push_back("delete " + m_name);
    m_view.reset();
  }
  QVariant getModuleAsVariant() const override { return QVariant::fromValue(m_view.get()); }
  void finish() {
    m_loaded = true;
    (m_section.*m_report)();
  }

 private:
  AccessInterface& m_section;
  Report m_report;
  std::string m_name;
  std::vector<std::string>& m_log;
  std::unique_ptr<QObject> m_view;
  bool m_loaded = false;
};

class ProfileSectionTest : public ::testing::Test {
 protected:
  ProfileSectionTest() {
    using A = AccessInterface;
    const Report reports[] = {&A::profileModuleDidLoad,       &A::contactsModuleDidLoad,  &A::privacyModuleDidLoad,
                              &A::aboutModuleDidLoad,         &A::advancedModuleDidLoad,  &A::devicesModuleDidLoad,
                              &A::syncModuleDidLoad,          &A::orvaneNetworkModuleDidLoad,
                              &A::notificationsModuleDidLoad, &A::ensUsernamesModuleDidLoad,
                              &A::communitiesModuleDidLoad,   &A::quilletNewModuleDidLoad, &A::walletModuleDidLoad};
    SubModuleFactory::Maker* makers[] = {&m_factory.profile,       &m_factory.contacts,   &m_factory.privacy,
                                         &m_factory.about,         &m_factory.advanced,   &m_factory.devices,
                                         &m_factory.sync,          &m_factory.orvaneNetwork,
                                         &m_factory.notifications, &m_factory.ensUsernames,
                                         &m_factory.communities,   &m_factory.quilletNew, &m_factory.wallet};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      *makers[i] = [this, i, report = reports[i]](AccessInterface& section,
                                                   const profile_section::Services&) -> std::unique_ptr<SubModule> {
        auto probe = std::make_unique<Probe>(section, report, kNames[i], m_log);
        m_probes.push_back(probe.get());
        return probe;
      };
    }
  }

  std::vector<std::string> take() {
    std::vector<std::string> log;
    log.swap(m_log);
    return log;
  }

  MainModuleProbe m_main;
  SubModuleFactory m_factory;
  std::vector<std::string> m_log;
  std::vector<Probe*> m_probes;
};

TEST_F(ProfileSectionTest, LoadsInFieldOrderAndTellsTheMainModuleAtEveryCompleteCheck) {
  profile_section::Module section(m_main, {std::make_shared<EventEmitter>()}, m_factory);
  ASSERT_EQ(m_probes.size(), 13u);
  section.load();
  // The view's own report comes first and stops at the first submodule; then each loads.
  std::vector<std::string> expected = {"asked profile"};
  for (const std::string& name : kNames) expected.push_back("load " + name);
  EXPECT_EQ(take(), expected);
  EXPECT_FALSE(section.isLoaded());

  // Reports while some are missing: the check stops at the first one not loaded.
  m_probes[2]->finish();
  EXPECT_EQ(take(), (std::vector<std::string>{"asked profile"}));
  m_probes[0]->finish();
  m_probes[1]->finish();
  EXPECT_EQ(take(), (std::vector<std::string>{"asked profile", "asked contacts", "asked profile", "asked contacts",
                                              "asked privacy", "asked about"}));
  for (std::size_t i = 3; i + 1 < m_probes.size(); ++i) m_probes[i]->finish();
  EXPECT_EQ(m_main.sectionLoaded, 0);
  EXPECT_FALSE(section.isLoaded());

  // The last report completes the set; every later one tells the main module again.
  m_probes.back()->finish();
  EXPECT_TRUE(section.isLoaded());
  EXPECT_EQ(m_main.sectionLoaded, 1);
  section.privacyModuleDidLoad();
  EXPECT_EQ(m_main.sectionLoaded, 2);
  EXPECT_TRUE(section.isLoaded());
}

TEST_F(ProfileSectionTest, EveryPagePropertyIsItsSubmodulesOneViewAndDeleteReachesAllThirteen) {
  profile_section::Module section(m_main, {std::make_shared<EventEmitter>()}, m_factory);
  QObject* view = section.view();
  ASSERT_NE(view, nullptr);
  const struct {
    const char* property;
    const char* page;
  } pages[] = {{"contactsModule", "contacts"},       {"profileModule", "profile"},
               {"advancedModule", "advanced"},       {"devicesModule", "devices"},
               {"syncModule", "sync"},               {"orvaneNetworkModule", "network"},
               {"notificationsModule", "notifications"}, {"privacyModule", "privacy"},
               {"ensUsernamesModule", "ens"},        {"communitiesModule", "communities"},
               {"quilletNewModule", "quillet"},      {"walletModule", "wallet"}};
  for (const auto& page : pages) {
    QObject* first = view->property(page.property).value<QObject*>();
    ASSERT_NE(first, nullptr) << page.property;
    EXPECT_EQ(first->objectName().toStdString(), page.page) << page.property;
    EXPECT_EQ(view->property(page.property).value<QObject*>(), first) << page.property;
  }
  EXPECT_EQ(view->metaObject()->propertyCount() - view->metaObject()->propertyOffset(), 12);

  take();
  section.destroy();
  std::vector<std::string> expected;
  for (const std::string& name : kNames) expected.push_back("delete " + name);
  EXPECT_EQ(take(), expected);
  EXPECT_EQ(section.view(), nullptr);
  section.destroy();  // a second run is harmless
}

// The program's own makers: the pages not built yet report at once, so the section
// completes on its load, and QML reaches the privacy, notifications, contacts and
// profile pages.
TEST(ProfileSectionDefaults, TheSectionCompletesOnItsLoad) {
  MainModuleProbe main;
  auto events = std::make_shared<EventEmitter>();
  auto pool = std::make_shared<ThreadPool>(1);
  profile_section::Services services{events};
  services.contacts = std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  profile_section::Module section(main, services);
  EXPECT_FALSE(section.isLoaded());
  section.load();
  EXPECT_TRUE(section.isLoaded());
  EXPECT_GE(main.sectionLoaded, 1);
  for (const char* page : {"contactsModule", "profileModule", "privacyModule", "notificationsModule"})
    EXPECT_NE(section.view()->property(page).value<QObject*>(), nullptr) << page;
  section.destroy();
  services.contacts->destroy();
  pool->shutdown();
}

}  // namespace
