#include "qml_bridge/wallet_token_selector_module.h"

namespace bridge {

namespace {

// A list may still be unwinding a call from the view when the module goes.
void deleteLaterModel(TokenSelectorModel* model) { model->deleteLater(); }

}  // namespace

WalletTokenSelectorModule::~WalletTokenSelectorModule() = default;

WalletTokenSelectorModule::PreparedModel WalletTokenSelectorModule::createModelForKind(qlonglong kind) {
  const bool listsSourceGroups = kind == 1 || kind == 2 || kind == 3;
  std::unique_ptr<TokenSelectorModel, void (*)(TokenSelectorModel*)> model(new TokenSelectorModel(listsSourceGroups),
                                                                           &deleteLaterModel);
  TokenSelectorModel* made = model.get();
  const qint64 id = m_nextModelId++;
  m_models.emplace(id, std::move(model));
  prepareList(kind, *made);
  return {id, made};
}

// A list given back stays with the module, neither refreshed nor deleted, until the module
// goes: QML may still hold it after it gave its id back.
void WalletTokenSelectorModule::releaseModel(qint64 id) {
  auto found = m_models.find(id);
  if (found == m_models.end()) return;
  m_releasedModels.push_back(std::move(found->second));
  m_models.erase(found);
}

TokenSelectorModel* WalletTokenSelectorModule::preparedModel(qint64 id) const {
  auto found = m_models.find(id);
  return found == m_models.end() ? nullptr : found->second.get();
}

}  // namespace bridge
