// The wallet section module on the fake backend's wallet (the accounts of the wallet
// account service's fixture) with sub-modules that record, in one shared log, every
// call the section makes of them; the main module counts its did-load reports.
#pragma once

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

#include "modules/main_module/io_interface.h"
#include "modules/wallet_section/filter.h"
#include "modules/wallet_section/module.h"
#include "modules/wallet_section/overview/module.h"
#include "modules/wallet_section/overview/view.h"
#include "modules/wallet_section/sub_module_factory.h"
#include "modules/wallet_section/view.h"
#include "services/global/qml_engine.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"

namespace wallet_section_test {

using namespace wallet_account_test;

class MainModuleStub : public main_module::AccessInterface {
 public:
  // Counts every report, so that a test can tell one did-load report from a repeated one.
  void walletSectionDidLoad() override { ++loadedReports; }
  int loadedReports = 0;
};

using Log = std::vector<std::string>;

// Puts a comma before each text once something has been written: {"a", "b"} gives "a,b" and an
// empty list gives "". A leading empty text leaves no trace, so {"", "b"} gives "b".
inline std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const auto& t : texts) out += (out.empty() ? "" : ",") + t;
  return out;
}

// Loads (and reports, unless held back) like a stand-in, and writes "name:call" for
// each filter hook the section calls.
class RecordingSubModule : public wallet_section::StandInSubModule {
 public:
  // A held-back module passes a null report to the base in place of its own; tokenSelector and
  // assetsView have a null report in either case.
  RecordingSubModule(wallet_section::AccessInterface& section, Report report, std::string name,
                     std::shared_ptr<Log> log, bool holdBack)
      : StandInSubModule(section, holdBack ? nullptr : report), m_name(std::move(name)), m_log(std::move(log)),
        m_holdBack(holdBack) {}
  // When held back, the base's load is skipped altogether, so the module neither reports nor
  // becomes loaded in the base's sense.
  void load() override {
    if (!m_holdBack) StandInSubModule::load();
  }
  // The release flag counts beside the base's own state. Setting it sends no report, so a test
  // that needs the section to react has to bring that about itself.
  bool isLoaded() const override { return m_released || StandInSubModule::isLoaded(); }
  // Lets a held-back module count as loaded.
  void release() { m_released = true; }

  // What each sub-module of the name reads of the filter.
  void filterChanged(const wallet_section::Filter& filter) override {
    const auto& addresses = filter.addresses();
    // The name given in makeSection picks the part of the filter that is logged. With chains 1 and
    // 10, "accounts" writes "accounts:chains=1,10".
    if (m_name == "accounts") {
      std::vector<std::string> ids;
      for (auto id : filter.chainIds()) ids.push_back(std::to_string(id));
      write("chains=" + joined(ids));
    } else if (m_name == "allTokens") {
      write("addresses=" + joined(addresses));
    } else if (m_name == "assetsView") {
      write("both=" + joined(addresses));
    } else if (m_name == "send") {
      // The suffix shows the filter's changed flag, so the same addresses give two different
      // entries depending on it.
      write("send=" + joined(addresses) + (filter.changed() ? " changed" : ""));
    } else {
      // Every other module notes only that the hook ran; here "changed" does not depend on
      // filter.changed().
      write("changed");
    }
  }
  void loadAllWalletAccounts() override { write("loadAll"); }
  void setSelectedAccount(const std::string& address) override { write("selected=" + address); }
  void refreshWalletAccounts() override { write("refresh"); }

 private:
  void write(const std::string& call) { m_log->push_back(m_name + ":" + call); }
  std::string m_name;
  // Shared with the fixture and the other sub-modules, so the entries stand in the order of the
  // calls across all of them.
  std::shared_ptr<Log> m_log;
  bool m_holdBack;
  bool m_released = false;
};

class WalletSectionTest : public WalletAccountTest {
 protected:
  // The base comes first because the services used here are its members. The section is not made
  // yet: a test scripts the backend as it needs and then calls makeSection.
  void SetUp() override {
    WalletAccountTest::SetUp();
    records::settings::SettingsDto dto;
    dto.currency = "usd";
    settings->setSettings(std::move(dto));
    networks->fetchNetworks();
    start();
  }
  // The section goes before the engine and before the base's services, which it was given. A test
  // that never called makeSection has no section to destroy.
  void TearDown() override {
    if (section) section->destroy();
    section.reset();
    global::destroyEngine();
    WalletAccountTest::TearDown();
  }

  // The section with recording sub-modules; the one named in holdBack loads without
  // reporting and counts as not loaded until released.
  void makeSection(const std::string& holdBack = "") {
    using wallet_section::AccessInterface;
    // The returned factory copies name, report and holdBack, so it holds no reference to
    // makeSection's locals if it is run later.
    auto maker = [&](const char* name, wallet_section::StandInSubModule::Report report) {
      return [this, name, report, holdBack](AccessInterface& s, const wallet_section::Services&) {
        auto sub = std::make_unique<RecordingSubModule>(s, report, name, log, holdBack == name);
        // The pointer is noted before the move, which leaves sub null. Ownership passes to the
        // caller of the factory, and the map only observes.
        subs[name] = sub.get();
        return std::unique_ptr<wallet_section::SubModule>(std::move(sub));
      };
    };
    wallet_section::SubModuleFactory f;
    f.accounts = maker("accounts", &AccessInterface::accountsModuleDidLoad);
    f.allTokens = maker("allTokens", &AccessInterface::allTokensModuleDidLoad);
    f.tokenSelector = maker("tokenSelector", nullptr);
    // The names used for the log, subs and holdBack are these strings, not the factory's fields:
    // "collectibles" holds this module back, while "allCollectibles" matches none.
    f.allCollectibles = maker("collectibles", &AccessInterface::allCollectiblesModuleDidLoad);
    f.assets = maker("assets", &AccessInterface::assetsModuleDidLoad);
    f.assetsView = maker("assetsView", nullptr);
    f.send = maker("send", &AccessInterface::sendModuleDidLoad);
    // Both send modules report through the same sendModuleDidLoad.
    f.sendNew = maker("sendNew", &AccessInterface::sendModuleDidLoad);
    f.savedAddresses = maker("saved", &AccessInterface::savedAddressesModuleDidLoad);
    f.followingAddresses = maker("following", &AccessInterface::followingAddressesModuleDidLoad);
    f.buySellCrypto = maker("buySell", &AccessInterface::buySellCryptoModuleDidLoad);
    f.networks = maker("networks", &AccessInterface::networksModuleDidLoad);
    wallet_section::Services services;
    services.events = events;
    services.walletAccount = service;
    services.settings = settings;
    services.network = networks;
    services.threadpool = pool;
    section = std::make_unique<wallet_section::Module>(mainModule, services, f);
  }

  // Like overview(), usable only after makeSection, since section is null until then.
  wallet_section::View& view() const { return *section->view(); }
  wallet_overview::View& overview() const { return section->overviewModule()->view(); }

  MainModuleStub mainModule;
  std::shared_ptr<Log> log = std::make_shared<Log>();
  // Not owning: the entries are valid only while the section keeps its sub-modules.
  std::map<std::string, RecordingSubModule*> subs;
  std::unique_ptr<wallet_section::Module> section;
};

}  // namespace wallet_section_test
