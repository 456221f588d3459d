// The token selector module of the wallet section, as far as its view sees it: it makes
// one TokenSelectorModel per token picker on screen, numbers them (0, 1, ...; a number is
// never given twice), keeps them until the picker gives its list back and then deletes
// the list. What a list of a kind is fed with is the concrete module's (prepareList).
#pragma once

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

#include "qml_bridge/token_selector_model.h"

namespace bridge {

class WalletTokenSelectorModule {
 public:
  WalletTokenSelectorModule() = default;
  virtual ~WalletTokenSelectorModule();
  WalletTokenSelectorModule(const WalletTokenSelectorModule&) = delete;
  WalletTokenSelectorModule& operator=(const WalletTokenSelectorModule&) = delete;

  struct PreparedModel {
    qint64 id;
    TokenSelectorModel* model;  // owned by the module
  };

  // A new list of `kind` (kinds 1, 2 and 3 also offer the catalogue's groups), given its
  // data source and first content by prepareList, kept under the next id.
  PreparedModel createModelForKind(qlonglong kind);
  // Moves the list of that id to the released lists; an unknown or released id does nothing.
  void releaseModel(qint64 id);
  TokenSelectorModel* preparedModel(qint64 id) const;
  const std::map<qint64, std::unique_ptr<TokenSelectorModel, void (*)(TokenSelectorModel*)>>& models() const {
    return m_models;
  }
  virtual void viewDidLoad() {}

 protected:
  virtual void prepareList(qlonglong kind, TokenSelectorModel& model) = 0;

 private:
  qint64 m_nextModelId = 0;
  std::map<qint64, std::unique_ptr<TokenSelectorModel, void (*)(TokenSelectorModel*)>> m_models;
  std::vector<std::unique_ptr<TokenSelectorModel, void (*)(TokenSelectorModel*)>> m_releasedModels;
};

}  // namespace bridge
