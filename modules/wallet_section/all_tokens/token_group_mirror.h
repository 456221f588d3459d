// The token service's groups as the token group models read them. A row views the
// group's texts, made into QStrings only when read, and holds what keeps them alive; the
// tokens themselves are shared, never copied; a group whose record and tokens did not
// change keeps its row object, so a refresh over an unchanged list tells the views
// nothing. A new group's row is the one made with the service's list, off the main
// thread, when the service made one; otherwise it is made here.
#pragma once

#include <QHash>
#include <QString>

#include <vector>

#include "qml_bridge/token_groups_model.h"
#include "services/token/token_group.h"

namespace all_tokens {

class TokenGroupMirror {
 public:
  // Brings the mirrored list in line with the service's list, in its order.
  void update(const std::vector<token::TokenGroup>& groups);
  const std::vector<bridge::SharedTokenGroup>& groups() const { return m_groups; }

 private:
  std::vector<bridge::SharedTokenGroup> m_groups;
};

}  // namespace all_tokens
