#include "qml_bridge/wallet_token_selector_module.h"

namespace bridge {

namespace {

// A released model may still be read by the view that is letting it go.
void deleteLaterModel(TokenSelectorModel* model) { model->deleteLater(); }

}  // namespace

WalletTokenSelectorModule::WalletTokenSelectorModule(SourcesForKind sourcesForKind,
                                                     FetchAllChainsTokenGroups fetchAllChainsTokenGroups)
    : m_sourcesForKind(std::move(sourcesForKind)), m_fetchAllChainsTokenGroups(std::move(fetchAllChainsTokenGroups)) {}

WalletTokenSelectorModule::~WalletTokenSelectorModule() = default;

WalletTokenSelectorModule::PreparedModel WalletTokenSelectorModule::createModelForKind(qlonglong kind) {
  const bool grouped = kind == 1 || kind == 2 || kind == 3;
  std::unique_ptr<TokenSelectorModel, void (*)(TokenSelectorModel*)> model(new TokenSelectorModel(grouped),
                                                                           &deleteLaterModel);
  if (m_sourcesForKind) model->setSources(m_sourcesForKind(kind));
  const qint64 id = m_nextId++;
  TokenSelectorModel* made = model.get();
  m_prepared.emplace(id, std::move(model));
  made->rebuild();
  if ((kind == 0 || kind == 1 || kind == 3) && m_fetchAllChainsTokenGroups) {
    QStringList keys;
    for (const TokenSelectorItem& item : made->items()) keys.append(item.key);
    m_fetchAllChainsTokenGroups(keys);
  }
  return {id, made};
}

void WalletTokenSelectorModule::releaseModel(qint64 id) { m_prepared.erase(id); }

TokenSelectorModel* WalletTokenSelectorModule::preparedModel(qint64 id) const {
  auto found = m_prepared.find(id);
  return found == m_prepared.end() ? nullptr : found->second.get();
}

}  // namespace bridge
