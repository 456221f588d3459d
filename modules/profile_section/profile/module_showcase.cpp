// The profile page's showcase: the five lists refilled from the loaded preferences, the
// save of what QML sends, and the backend's limits.
#include <utility>

#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/log/log.h"
#include "modules/profile_section/profile/held_contracts.h"
#include "modules/profile_section/profile/module.h"
#include "modules/profile_section/profile/showcase_changes.h"
#include "modules/profile_section/profile/showcase_preferences_models.h"
#include "records/profile/profile_events.h"
#include "records/wallet/wallet_event_args.h"
#include "services/profile/service.h"
#include "services/wallet_account/service.h"

namespace profile_section::profile {

namespace {

const vlog::Logger kLog{"profile-section-profile-module"};
namespace rp = records::profile;

// The records hold std::string texts, the models QString ones.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// Turns one preference list into model rows. The four kinds share visibility and order and differ
// only in the key, which the caller's function builds; null entries give no row, so there may be
// fewer rows than entries.
template <class Preference, class Key>
std::vector<ShowcasePreferencesGenericItem> rows(const rp::ShowcaseList<Preference>& list, Key key) {
  std::vector<ShowcasePreferencesGenericItem> items;
  for (const auto& entry : list)
    if (entry) items.push_back({qs(key(*entry)), std::uint8_t(entry->showcaseVisibility), entry->order});
  return items;
}

}  // namespace

// Called from subscribe() once m_subscriptions exists. The handlers capture `this`, and
// unsubscribe() drops them along with the bio one.
void Module::subscribeToShowcase() {
  m_subscriptions->on(rp::kProfileShowcasePreferencesSaveSucceeded,
                      [this](const Args&) { onProfileShowcasePreferencesSaveSucceeded(); });
  m_subscriptions->on(rp::kProfileShowcasePreferencesSaveFailed,
                      [this](const Args&) { onProfileShowcasePreferencesSaveFailed(); });
  m_subscriptions->on<rp::ProfileShowcasePreferencesArgs>(
      rp::kProfileShowcasePreferencesLoaded, [this](const rp::ProfileShowcasePreferencesArgs& args) {
        // A loaded event without preferences leaves the lists and both flags as they were.
        if (args.preferences) loadProfileShowcasePreferences(*args.preferences);
      });
  // The page offers to load again when a load failed.
  m_subscriptions->on(rp::kProfileShowcasePreferencesLoadFailed,
                      [this](const Args&) { onProfileShowcasePreferencesLoadFailed(); });
}

// Fills the lists first and touches the flags after, so that whoever reacts to a flag's signal
// finds the new rows in place.
void Module::loadProfileShowcasePreferences(const rp::ProfileShowcasePreferencesDto& p) {
  // Returns before the flags too: without a view nothing was filled, so the showcase must not
  // count as loaded.
  if (!view()) return;
  view()->communitiesModel().setItems(rows(p.communities, [](const auto& e) { return e.communityId; }));
  view()->accountsModel().setItems(rows(p.accounts, [](const auto& e) { return e.address; }));
  // Chain 1, contract "0xab" and token "7" give "1+0xab+7", the form decodeShowcaseToSave splits
  // again when the page sends the key back.
  view()->collectiblesModel().setItems(rows(p.collectibles, [](const auto& e) {
    return std::to_string(e.chainId) + "+" + e.contractAddress + "+" + e.tokenId;
  }));
  // Both token kinds share one model: the listed ones go by symbol and come first, the others
  // follow as "<chain>+<contract>". Rows are not sorted by position here; each carries its own.
  auto assets = rows(p.verifiedTokens, [](const auto& e) { return e.symbol; });
  for (auto& row : rows(p.unverifiedTokens, [](const auto& e) { return std::to_string(e.chainId) + "+" + e.contractAddress; }))
    assets.push_back(std::move(row));
  view()->assetsModel().setItems(std::move(assets));
  // A link's visibility is not shown; the page sends one with every link it saves.
  std::vector<ShowcasePreferencesSocialLinkItem> links;
  for (const auto& link : p.socialLinks)
    if (link) links.push_back({qs(link->url), qs(link->text), link->order});
  view()->socialLinksModel().setItems(std::move(links));
  // A load that succeeds takes back an earlier failure.
  setShowcaseLoadFailed(false);
  // Later loads refill the lists without a signal, since the flag does not change again.
  if (m_showcaseLoaded) return;
  m_showcaseLoaded = true;
  emit view()->showcasePreferencesLoadedChanged();
}

// A text that does not decode raises out of here: nothing is started or announced. The
// accounts a save shows are announced at once, also when there are none.
void Module::saveProfileShowcasePreferences(const std::string& showcaseJson) {
  // Decoding comes first because it may raise; past this line the save and the announcement go
  // ahead.
  ShowcaseToSave save = decodeShowcaseToSave(showcaseJson);
  // Entries left out do not stop the save; the rest is still sent.
  for (const std::string& reason : save.leftOut) kLog.error(reason);
  if (m_profileService) m_profileService->saveProfileShowcasePreferences(save.preferences);
  records::wallet::WalletAddressesArgs args;
  // The save above reads only the preferences, so the addresses can be moved out here.
  args.addresses = std::move(save.shownAddresses);
  // Does not wait for the save's outcome, which arrives later through the succeeded or failed
  // event.
  if (m_events) m_events->emitEvent(records::wallet::kMarkWalletAddressesAsShownEvent, args);
}

void Module::onProfileShowcasePreferencesSaveSucceeded() {
  if (view()) emit view()->profileShowcasePreferencesSaveSucceeded();
}

void Module::onProfileShowcasePreferencesSaveFailed() {
  if (view()) emit view()->profileShowcasePreferencesSaveFailed();
}

// Without a profile service both limits read as 0.
std::int64_t Module::getProfileShowcaseSocialLinksLimit() const {
  return m_profileService ? m_profileService->getProfileShowcaseSocialLinksLimit() : 0;
}

std::int64_t Module::getProfileShowcaseEntriesLimit() const {
  return m_profileService ? m_profileService->getProfileShowcaseEntriesLimit() : 0;
}

void Module::requestProfileShowcasePreferences() {
  // Cleared before the request, so a failure reported while the request is being made is not wiped
  // by this line.
  setShowcaseLoadFailed(false);
  if (m_profileService) m_profileService->requestProfileShowcasePreferences();
}

void Module::onProfileShowcasePreferencesLoadFailed() { setShowcaseLoadFailed(true); }

// The only place that changes the failure flag. It signals on a real change only: two failures
// with no request between them emit once.
void Module::setShowcaseLoadFailed(bool failed) {
  if (failed == m_showcaseLoadFailed) return;
  m_showcaseLoadFailed = failed;
  if (view()) emit view()->showcasePreferencesLoadFailedChanged();
}

std::vector<std::string> Module::communityTokenShowcaseKeys(const std::string& groupKey) const {
  // No wallet service is a normal case, as the constructor lets it default to null; the page then
  // gets no keys.
  if (!m_walletAccountService) return {};
  return heldContractKeys(m_walletAccountService->groupedTokenBalances(), groupKey);
}

}  // namespace profile_section::profile
