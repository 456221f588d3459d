// A profile made with a password on the local backend, as the onboarding makes one,
// so that the backend checks the password where a flow asks for it; and the logged-in
// window on such a profile, for the settings pages that ask for the password.
#pragma once

#include <gtest/gtest.h>

#include <QQuickItem>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/utils/keccak.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/veltrix_backend.h"
#include "records/accounts/account_dto.h"
#include "services/accounts/service.h"
#include "services/settings/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/platform/backend/local/logged_in_profile_fixture.h"
#include "tests/support/eventually.h"
#include "tests/ui/logged_in_window_fixture.h"

namespace ui_test {

// Logs out, creates the profile "Ada" in `dir` with the password and waits for its
// login; its key UID, or "" after a failed check.
inline std::string createPasswordProfile(const std::filesystem::path& dir, const std::string& password) {
  using json = nlohmann::ordered_json;
  using local_backend_test::take;
  take(Logout());
  std::string request = json{{"rootDataDir", dir.string() + "/"},
                             {"kdfIterations", 4000},
                             {"deviceName", ""},
                             {"displayName", "Ada"},
                             {"password", hashPassword(password)},
                             {"customizationColor", "primary"},
                             {"thirdpartyServicesEnabled", false}}
                            .dump();
  EXPECT_EQ(take(CreateAccountAndLogin(request.data())), R"({"error":""})");
  const bool loggedIn = runEventsUntil(
      [] { return json::parse(local_backend::Backend::instance().activeAccount()).contains("key-uid"); });
  EXPECT_TRUE(loggedIn);
  if (!loggedIn) return {};
  return json::parse(local_backend::Backend::instance().activeAccount())["key-uid"].get<std::string>();
}

// The logged-in window on a profile made with `password`, with the settings and
// accounts services every settings page uses.
class PasswordSettingsWindow : public LoggedInWindow {
 protected:
  PasswordSettingsWindow(std::string folder, std::string keyUid, QString settingsFile, std::string password)
      : LoggedInWindow(std::move(folder), std::move(keyUid), std::move(settingsFile)), m_password(std::move(password)) {}

  void beforeStart() override {
    m_keyUid = createPasswordProfile(m_dir, m_password);
    ASSERT_FALSE(m_keyUid.empty());
  }

  void addServices(main_module::Services& services) override {
    using json = nlohmann::ordered_json;
    m_settings = std::make_shared<settings::Service>(m_events);
    m_settings->init();
    m_accounts = std::make_shared<accounts::Service>(m_events, m_pool);
    m_accounts->setLoggedInAccount(
        records::accounts::toAccountDto(json::parse(local_backend::Backend::instance().activeAccount())));
    services.settings = m_settings;
    services.accounts = m_accounts;
  }

  // Settings open on the page of the entry "settingsPageEntry_<page>", once the item
  // `ready` of the page shows.
  void showSettingsPage(const QString& page, const QString& ready) {
    showSettings(m_settings.get());
    QQuickItem* entry = waitFor("settingsPageEntry_" + page);
    ASSERT_NE(entry, nullptr);
    click(entry);
    ASSERT_EVENTUALLY(entry->property("highlighted").toBool());
    ASSERT_NE(waitFor(ready), nullptr);
  }

  // A value of the profile's settings as the backend keeps it.
  static nlohmann::ordered_json storedSetting(const char* key) {
    return callPrivateRPC("settings_getSettings", nlohmann::ordered_json::array())
        .result.value(key, nlohmann::ordered_json());
  }

  std::string m_password;
  std::shared_ptr<settings::Service> m_settings;
  std::shared_ptr<accounts::Service> m_accounts;
};

}  // namespace ui_test
