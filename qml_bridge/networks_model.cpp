/*
 * Ties the fields of NetworkDto to the role names that QML reads, and gives that table to
 * ItemSourceModel together with the caller's source.
 */
#include "qml_bridge/networks_model.h"

namespace bridge {

namespace {

using records::wallet::NetworkDto;

const RoleTable<NetworkDto>& networkRoles() {
  // Built at the first call and then shared by all instances. Roles are numbered by position,
  // chainId 257, layer 258 and so on, so inserting or moving an entry renumbers those after it.
  static const RoleTable<NetworkDto> table{
      role<&NetworkDto::chainId>("chainId"),
      role<&NetworkDto::layer>("layer"),
      role<&NetworkDto::chainName>("chainName"),
      role<&NetworkDto::blockExplorerUrl>("blockExplorerURL"),
      role<&NetworkDto::nativeCurrencyName>("nativeCurrencyName"),
      role<&NetworkDto::nativeCurrencySymbol>("nativeCurrencySymbol"),
      role<&NetworkDto::nativeCurrencyDecimals>("nativeCurrencyDecimals"),
      role<&NetworkDto::isTest>("isTest"),
      role<&NetworkDto::enabled>("isEnabled"),
      role<&NetworkDto::iconUrl>("iconUrl"),
      role<&NetworkDto::chainColor>("chainColor"),
      role<&NetworkDto::shortName>("shortName"),
      role<&NetworkDto::isActive>("isActive"),
      role<&NetworkDto::isDeactivatable>("isDeactivatable"),
      role<&NetworkDto::communitiesSupported>("communitiesSupported"),
  };
  return table;
}

}  // namespace

networks::Model::Model(ItemSource source, QObject* parent)
    : ItemSourceModel(std::move(source), networkRoles(), parent) {}

}  // namespace bridge
