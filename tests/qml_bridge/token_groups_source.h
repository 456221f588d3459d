// A token groups model's data source over a list a test or bench sets: no token details,
// every group visible at the default position, no community descriptions.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "qml_bridge/token_groups_model.h"

namespace bridge_test {

inline bridge::TokenGroupsModelDataSource tokenGroupsSource(
    std::function<const std::vector<bridge::SharedTokenGroup>&()> groups,
    std::function<bool()> marketValuesLoading = [] { return false; }) {
  return {std::move(groups),
          [](const std::string&) { return records::wallet::TokenDetailsDto{}; },
          [](const QString& key) {
            records::wallet::TokenPreferencesDto preferences;
            preferences.key = key.toStdString();
            preferences.visible = true;
            return preferences;
          },
          [](std::int64_t, const std::string&) { return std::string(); },
          [] { return false; },
          std::move(marketValuesLoading)};
}

}  // namespace bridge_test
