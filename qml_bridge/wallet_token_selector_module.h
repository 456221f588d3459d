// The token selector module of the wallet section, as far as its view needs it: it makes one
// TokenSelectorModel per token picker on screen, numbers them and keeps them until the
// picker gives its model back.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

#include "qml_bridge/token_selector_model.h"

namespace bridge {

class WalletTokenSelectorModule {
 public:
  // The sources of a new model of a kind (the binding of the kind to the token group
  // models of the all-tokens module); absent: a model without sources.
  using SourcesForKind = std::function<TokenSelectorSources(qlonglong kind)>;
  // Asks for the token groups of all chains, including those of the given keys.
  using FetchAllChainsTokenGroups = std::function<void(const QStringList& keys)>;

  WalletTokenSelectorModule() = default;
  WalletTokenSelectorModule(SourcesForKind sourcesForKind, FetchAllChainsTokenGroups fetchAllChainsTokenGroups);
  virtual ~WalletTokenSelectorModule();

  struct PreparedModel {
    qint64 id;
    TokenSelectorModel* model;  // owned by the module until released
  };

  // Makes a model for a picker of `kind` (grouped for kinds 1, 2 and 3), gives it its
  // sources and first content, and keeps it under the next identity (0, 1, ...; never
  // reused). For kinds 0, 1 and 3 it then asks for the token groups of all chains for the
  // keys of that first content.
  PreparedModel createModelForKind(qlonglong kind);
  // Drops the model of that identity; an unknown identity does nothing.
  void releaseModel(qint64 id);
  TokenSelectorModel* preparedModel(qint64 id) const;

 private:
  SourcesForKind m_sourcesForKind;
  FetchAllChainsTokenGroups m_fetchAllChainsTokenGroups;
  qint64 m_nextId = 0;
  std::map<qint64, std::unique_ptr<TokenSelectorModel, void (*)(TokenSelectorModel*)>> m_prepared;
};

}  // namespace bridge
