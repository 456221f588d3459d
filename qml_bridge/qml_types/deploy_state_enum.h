// Where a community token's deployment stands, and the token's rank, as QML names them
// (import Veltrix.Chat, then DeployState.Deployed, PrivilegesLevel.Owner), with the values
// of community_tokens::DeployState and PrivilegesLevel that the token rows carry.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "records/community_tokens/community_token_types.h"

namespace qml_types {

namespace DeployStates {
Q_NAMESPACE
QML_NAMED_ELEMENT(DeployState)

enum Value {
  Failed = int(community_tokens::DeployState::Failed),
  InProgress = int(community_tokens::DeployState::InProgress),
  Deployed = int(community_tokens::DeployState::Deployed),
};
Q_ENUM_NS(Value)

}  // namespace DeployStates

namespace PrivilegesLevels {
Q_NAMESPACE
QML_NAMED_ELEMENT(PrivilegesLevel)

enum Value {
  Owner = int(community_tokens::PrivilegesLevel::Owner),
  TokenMaster = int(community_tokens::PrivilegesLevel::TokenMaster),
  Community = int(community_tokens::PrivilegesLevel::Community),
};
Q_ENUM_NS(Value)

}  // namespace PrivilegesLevels

}  // namespace qml_types
