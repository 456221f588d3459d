// The profile showcase of the contact the page shows: asked unvalidated first, shown,
// then asked validated and shown again; the collectibles of the showcased accounts on
// the enabled chains; the look-up of showcase accounts by address.
#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/utils/int_lists.h"
#include "modules/profile_section/contacts/controller.h"
#include "modules/profile_section/contacts/module.h"
#include "modules/profile_section/contacts/showcase_contact_account_model.h"
#include "modules/profile_section/contacts/showcase_contact_generic_model.h"
#include "modules/profile_section/contacts/showcase_contact_social_link_model.h"
#include "modules/profile_section/contacts/view.h"
#include "modules/wallet_section/collectibles/collectibles_controller.h"
#include "records/contacts/profile_showcase_dto.h"

namespace profile_contacts {

namespace {

const vlog::Logger kLog{"profile-section-contacts-module"};

QString qs(const std::string& text) { return QString::fromStdString(text); }

// "<chain>+<contract>" and "<chain>+<contract>+<token>": the keys of collectibles and
// unverified tokens.
QString chainKey(std::int64_t chainId, const std::string& contractAddress) {
  return QString::number(chainId) + QLatin1Char('+') + qs(contractAddress);
}

}  // namespace

void Module::setShowcaseLoading(bool loading) {
  // The flag changes before the signal, so a handler that reads `isShowcaseForAContactLoading()`
  // sees the new value. The signal goes out even when the value is the same as before.
  m_showcaseForAContactLoading = loading;
  if (m_view) emit m_view->showcaseForAContactLoadingChanged();
}

void Module::requestProfileShowcase(const QString& publicKey) {
  if (!m_view) return;
  // Asking again for the same contact keeps the rows on show until the answer replaces them. For
  // another contact they are cleared first, so that one person's showcase never stands under
  // another's key. The key is stored before the request because `loadProfileShowcase` compares
  // each answer with it.
  if (publicKey != m_showcasePublicKey) {
    m_view->clearShowcaseModels();
    m_showcasePublicKey = publicKey;
  }
  setShowcaseLoading(true);
  attempt("requestProfileShowcase", publicKey, [&] {
    try {
      m_controller->requestProfileShowcaseForContact(publicKey.toStdString(), false);
    } catch (...) {
      // Nothing was asked, so nothing will clear the flag.
      setShowcaseLoading(false);
      // Passed on so that `attempt` logs the error and tells QML.
      throw;
    }
  });
}

void Module::onProfileShowcaseUpdated(const QString& publicKey) {
  // The stored key is empty until a showcase has been asked for, so an empty key would match it;
  // the second test stops that.
  if (publicKey != m_showcasePublicKey || publicKey.isEmpty()) return;
  attempt("onProfileShowcaseUpdated", publicKey,
          [&] { m_controller->requestProfileShowcaseForContact(publicKey.toStdString(), true); });
}

void Module::onProfileShowcaseLoadFailed(const QString& publicKey) {
  // A failure for a contact no longer shown must not end the loading state of the current one.
  if (publicKey == m_showcasePublicKey && m_showcaseForAContactLoading) setShowcaseLoading(false);
}

void Module::loadProfileShowcase(const records::contacts::ProfileShowcaseDto& showcase, bool validated) {
  if (!m_view) return;
  // An answer can arrive after the page has moved on to another contact; it is dropped before any
  // model is touched.
  if (qs(showcase.contactId) != m_showcasePublicKey) {
    kLog.warn("Got profile showcase for wrong contact id");
    return;
  }
  std::vector<ShowcaseContactGenericItem> communities;
  // The unvalidated pass shows every community, the validated one only those with membership
  // status 1. With statuses 1 and 0, both appear at first and the second then goes.
  for (const auto& community : showcase.communities)
    if (community && (!validated || community->membershipStatus == 1))
      communities.push_back({qs(community->communityId), community->order});
  m_view->showcaseContactCommunitiesModel().setItems(std::move(communities));

  std::vector<ShowcaseContactAccountItem> accounts;
  // Kept apart from the rows, which are moved into the model, because the collectibles filter
  // below needs the addresses.
  std::vector<std::string> addresses;
  for (const auto& account : showcase.accounts) {
    if (!account) continue;
    accounts.push_back({qs(account->address), qs(account->name), qs(account->emoji), qs(account->colorId), account->order});
    addresses.push_back(account->address);
  }
  m_view->showcaseContactAccountsModel().setItems(std::move(accounts));

  std::vector<ShowcaseContactGenericItem> collectibles;
  std::vector<std::int64_t> chainIds;
  for (const auto& collectible : showcase.collectibles) {
    if (!collectible) continue;
    // Chain 10, contract "0xab" and token "7" give the key "10+0xab+7".
    collectibles.push_back(
        {chainKey(collectible->chainId, collectible->contractAddress) + QLatin1Char('+') + qs(collectible->tokenId),
         collectible->order});
    // Each chain is kept once, in order of first appearance: 1, 10, 1 becomes 1, 10.
    if (std::find(chainIds.begin(), chainIds.end(), collectible->chainId) == chainIds.end())
      chainIds.push_back(collectible->chainId);
  }
  m_view->showcaseContactCollectiblesModel().setItems(std::move(collectibles));

  // One model holds both kinds of token: verified ones are keyed by symbol, unverified ones by
  // chain and contract.
  std::vector<ShowcaseContactGenericItem> assets;
  for (const auto& token : showcase.verifiedTokens)
    if (token) assets.push_back({qs(token->symbol), token->order});
  for (const auto& token : showcase.unverifiedTokens)
    if (token) assets.push_back({chainKey(token->chainId, token->contractAddress), token->order});
  m_view->showcaseContactAssetsModel().setItems(std::move(assets));

  std::vector<ShowcaseContactSocialLinkItem> links;
  for (const auto& link : showcase.socialLinks)
    if (link) links.push_back({qs(link->url), qs(link->text), link->order});
  m_view->showcaseContactSocialLinksModel().setItems(std::move(links));

  // The validated answer ends the sequence. Without this return it would ask for another validated
  // showcase, whose answer would do the same, without end.
  if (validated) {
    setShowcaseLoading(false);
    return;
  }
  // A copy, because `attempt` holds its key by reference and the member may change while the
  // operation runs.
  const QString publicKey = m_showcasePublicKey;
  attempt("loadProfileShowcase", publicKey, [&] {
    // Only chains that are both showcased and enabled are asked for: showcased 1 and 10 with
    // enabled 10 and 137 leave 10.
    m_collectiblesController->setFilterAddressesAndChains(addresses,
                                                          intersectInts(chainIds, m_controller->getEnabledChainIds()));
    try {
      m_controller->requestProfileShowcaseForContact(publicKey.toStdString(), true);
    } catch (...) {
      // No validated answer will come to lower the flag; the unvalidated rows stay on show.
      setShowcaseLoading(false);
      throw;
    }
  });
}

void Module::fetchProfileShowcaseAccountsByAddress(const QString& address) {
  // The look-up is by address and concerns no known person, so a failure is reported with an empty
  // key.
  attempt("fetchProfileShowcaseAccountsByAddress", QString(),
          [&] { m_controller->fetchProfileShowcaseAccountsByAddress(address.toStdString()); });
}

void Module::onProfileShowcaseAccountsByAddressFetched(
    const std::vector<std::shared_ptr<records::contacts::ProfileShowcaseAccount>>& accounts) {
  if (!m_view) return;
  // Made an array explicitly, so that no accounts give "[]" and not "null".
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& account : accounts) {
    if (!account) continue;
    list.push_back({{"contactId", account->contactId},
                    {"address", account->address},
                    {"name", account->name},
                    {"colorId", account->colorId},
                    {"emoji", account->emoji},
                    {"order", account->order}});
  }
  emit m_view->profileShowcaseAccountsByAddressFetched(qs(list.dump()));
}

QVariant Module::getShowcaseCollectiblesModel() { return m_collectiblesController->getModelAsVariant(); }

bool Module::isShowcaseForAContactLoading() const { return m_showcaseForAContactLoading; }

}  // namespace profile_contacts
