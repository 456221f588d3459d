#include "modules/communities/module.h"

#include <QSet>

#include <utility>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "modules/communities/curated_load.h"
#include "modules/communities/join_requests_view.h"
#include "modules/communities/view.h"
#include "modules/communities/wallet_accounts_view.h"
#include "modules/communities/tokens/module.h"
#include "modules/main_module/io_interface.h"
#include "qml_bridge/curated_community_model.h"
#include "qml_bridge/section_item.h"
#include "qml_bridge/section_model.h"
#include "qml_bridge/token_permissions_model.h"
#include "records/communities/community_event_args.h"
#include "services/community/service.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "records/communities/community_events.h"

namespace communities {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }
std::string ss(const QString& text) { return text.toStdString(); }

using records::communities::CommunitiesArgs;
using records::communities::CommunityArgs;
using records::communities::CommunityDto;
using records::communities::CommunityIdArgs;

// A state of the user in a community's pendingAndBannedMembers that means banned.
bool isBannedState(records::communities::PendingOrBannedState state) {
  using records::communities::PendingOrBannedState;
  return state == PendingOrBannedState::Banned || state == PendingOrBannedState::BannedWithAllMessagesDelete;
}

}  // namespace

Module::Module(std::shared_ptr<EventEmitter> events, main_module::AccessInterface& mainModule, Services services)
    : m_events(std::move(events)),
      m_mainModule(mainModule),
      m_services(std::move(services)),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_walletAccountsView(std::make_unique<WalletAccountsView>([this] { return walletAccountsJson(); })),
      m_joinRequestsView(std::make_unique<JoinRequestsView>([this] { return myPendingRequests(); })),
      m_tokensModule(std::make_unique<tokens::Module>(
          m_events, tokens::Module::Services{m_services.communityTokens, m_services.network, m_services.community,
                                             m_services.transaction})) {
  // The view tells of every change of a pending request: a request sent or failed, and
  // a community changed or added for one answered or taken back.
  View* view = m_view.get();
  JoinRequestsView* requests = m_joinRequestsView.get();
  const auto changed = &JoinRequestsView::myPendingRequestsChanged;
  QObject::connect(view, &View::communityAccessRequested, requests, changed);
  QObject::connect(view, &View::communityAccessFailed, requests, changed);
  QObject::connect(view, &View::communityChanged, requests, changed);
  QObject::connect(view, &View::communityAdded, requests, changed);
}

QStringList Module::myPendingRequests() const {
  QStringList ids;
  if (!m_services.community) return ids;
  for (const auto& known : m_services.community->getAllCommunities()) {
    const QString id = QString::fromStdString(known->id);
    if (m_services.community->isMyCommunityRequestPending(id)) ids.append(id);
  }
  ids.sort();
  return ids;
}

// The handlers go before the view they write to. The engine that showed the view is
// gone by now (the application destroys it first), so nothing is said to it.
Module::~Module() {
  m_tokensModule.reset();
  m_subscriptions.reset();
  m_viewVariant = QVariant();
}

void Module::load() {
  global::setContextProperty("communitiesModule", m_viewVariant);
  global::setContextProperty("communityWalletAccounts",
                             QVariant::fromValue(static_cast<QObject*>(m_walletAccountsView.get())));
  global::setContextProperty("communityJoinRequests",
                             QVariant::fromValue(static_cast<QObject*>(m_joinRequestsView.get())));
  subscribe();
  m_tokensModule->load();
  // The service may have read its data before this module loaded: what it holds is
  // listed now, and its first "communityDataLoaded" lists it again (rows are not doubled).
  fillFromService();
  viewDidLoad();
}

void Module::viewDidLoad() {
  m_moduleLoaded = true;
  m_mainModule.communitiesModuleDidLoad();
}

// The directory is read when the portal is shown, until an answer came: a community
// made after login is in it when the user first looks.
void Module::onActivated() {
  if (m_curatedCommunitiesFetched || !m_services.community) return;
  if (m_events) m_events->emitEvent(records::communities::kCuratedCommunitiesLoading, Args());
  startCuratedCommunitiesLoad(*m_services.community, m_services.threadpool);
}

QString Module::userPublicKey() const { return global::getUserProfile()->getPubKey(); }

// A portal row: the community as listed, without the per-section state (notifications,
// activity, ban, pinning rights, members and tokens) that only its own section keeps.
bridge::SectionItem Module::sectionItemOf(const CommunityDto& community) const {
  return bridge::initSectionItem(
      qs(community.id), bridge::SectionType::Community, qs(community.name), community.memberRole,
      community.isControlNode, qs(community.description), qs(community.introMessage), qs(community.outroMessage),
      qs(community.images.thumbnail), qs(community.images.banner), {}, qs(community.color), qs(community.tags), false,
      0, false, true, community.joined, community.canJoin, community.spectated, community.canManageUsers,
      community.canRequestAccess, community.isMember, false, community.permissions.access,
      community.permissions.ensOnly, community.muted, {}, std::int64_t(community.members.size()),
      community.settings.historyArchiveSupportEnabled, false, community.encrypted, {},
      community.activeMembersCount);
}

// Every community the service knows has a row; a known one is left as it is.
void Module::communityAdded(const CommunityDto& community) {
  if (community.id.empty()) return;
  m_view->addItem(sectionItemOf(community));
}

// The row of the community takes its new fields; communityChanged follows in any case.
void Module::communityEdited(const CommunityDto& community) {
  const bridge::SectionItem item = sectionItemOf(community);
  m_view->sectionModel().editItem(item);
  emit m_view->communityChanged(item.id);
}

// Joins, spectates and edits reach the row of a community known or not yet known.
void Module::addOrUpdateCommunity(const CommunityDto& community) {
  if (community.id.empty()) return;
  if (m_view->sectionModel().hasItem(qs(community.id)))
    communityEdited(community);
  else
    communityAdded(community);
}

void Module::addOrUpdateCurated(const CommunityDto& community, bool keepFeatured) {
  bridge::CuratedCommunityModel& curated = m_view->curatedModel();
  const QString id = qs(community.id);
  bridge::CuratedCommunityItem item;
  item.id = id;
  item.name = qs(community.name);
  item.description = qs(community.description);
  item.available = !community.name.empty() && !community.description.empty();
  item.icon = qs(community.images.thumbnail);
  item.banner = qs(community.images.banner);
  item.color = qs(community.color);
  item.tags = qs(community.tags);
  item.members = qlonglong(community.members.size());
  item.activeMembers = community.activeMembersCount;
  item.featured = community.featured;
  const qlonglong row = curated.findIndexById(id);
  if (keepFeatured && row >= 0) item.featured = curated.items()[row].featured;
  item.permissionsModel = bridge::makeCuratedPermissionsModel();
  if (const auto permissions = permissionItemsOf(community, nullptr); !permissions.empty())
    item.permissionsModel->setItems(permissions);
  const auto own = community.pendingAndBannedMembers.find(ss(userPublicKey()));
  item.amIBanned = own != community.pendingAndBannedMembers.end() && isBannedState(own->second);
  item.joined = community.joined;
  item.encrypted = community.encrypted;
  curated.addOrUpdateItem(item);
}

void Module::fillFromService() {
  if (!m_services.community) return;
  m_view->setTags(qs(m_services.community->getCommunityTags()));
  const auto all = m_services.community->getAllCommunities();
  std::vector<const CommunityDto*> communities;
  std::vector<bridge::SectionItem> items;
  communities.reserve(all.size());
  items.reserve(all.size());
  // The ids that have a row, or will have one from this load: a community whose id is
  // among them is not listed again. Looked up in a set, as a load of thousands of
  // communities would otherwise compare each id with every row before it.
  QSet<QString> taken;
  taken.reserve(qsizetype(m_view->sectionModel().items().size() + all.size()));
  for (const bridge::SectionItem& row : m_view->sectionModel().items()) taken.insert(row.id);
  for (const auto& community : all) {
    communities.push_back(community.get());
    if (community->id.empty()) continue;
    const qsizetype before = taken.size();
    taken.insert(qs(community->id));
    if (taken.size() != before) items.push_back(sectionItemOf(*community));
  }
  // One insertion for all of them.
  if (!items.empty()) m_view->sectionModel().addItems(items);
  addCommunityTokensToLists(communities);
}

void Module::subscribe() {
  if (!m_events || m_subscriptions) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  EventSubscriptions& on = *m_subscriptions;
  using namespace records::communities;
  // Only the service's first load is listed here; later rows come one by one, and a row
  // one of them already gave is not listed twice.
  on.once(kCommunityDataLoaded, [this](const Args&) { fillFromService(); });
  for (const auto event : {kCommunityCreated, kCommunityAdded})
    on.on(event, [this](const CommunityArgs& args) { communityAdded(args.community); });
  // A community joined or spectated that no "communityAdded" announced (spectating one
  // the service did not hold) needs its row, which the update alone would not make.
  for (const auto event : {kCommunityJoined, kCommunitySpectated})
    on.on(event, [this](const CommunityArgs& args) { addOrUpdateCommunity(args.community); });
  on.on(kCommunityImported, [this](const CommunityArgs& args) {
    if (args.error.empty()) {
      addOrUpdateCommunity(args.community);
      return;
    }
    const std::string& id = args.community.id.empty() ? args.communityId : args.community.id;
    emit m_view->importingCommunityStateChanged(qs(id), 2, qs(args.error));
  });
  on.on(kCommunityUpdated, [this](const CommunitiesArgs& args) {
    for (const CommunityDto& community : args.communities) {
      communityEdited(community);
      if (m_view->curatedModel().findIndexById(qs(community.id)) >= 0) addOrUpdateCurated(community, true);
    }
  });
  on.on(kCommunityMuted, [this](const CommunityMutedArgs& args) {
    m_view->sectionModel().setMuted(qs(args.communityId), args.muted);
  });
  on.on(kCommunityHistoryArchivesDownloadStarted,
        [this](const CommunityIdArgs&) { m_view->setDownloadingCommunityHistoryArchives(true); });
  on.on(kCommunityHistoryArchivesDownloadFinished,
        [this](const CommunityIdArgs&) { m_view->setDownloadingCommunityHistoryArchives(false); });
  on.on(kCuratedCommunitiesLoading, [this](const Args&) { m_view->setCuratedCommunitiesLoading(true); });
  on.on(kCuratedCommunitiesLoaded, [this](const CommunitiesArgs& args) {
    m_curatedCommunitiesFetched = true;
    for (const CommunityDto& community : args.communities) addOrUpdateCurated(community, false);
    m_view->setCuratedCommunitiesLoading(false);
  });
  on.on(kCuratedCommunitiesLoadingFailed, [this](const Args&) {
    m_curatedCommunitiesFetched = true;
    m_view->setCuratedCommunitiesLoading(false);
  });
  on.on(kCuratedCommunityFound, [this](const CommunityArgs& args) { addOrUpdateCurated(args.community, false); });
  on.on(kCuratedCommunitiesUpdated, [this](const CommunitiesArgs& args) {
    for (const CommunityDto& community : args.communities)
      if (m_view->curatedModel().findIndexById(qs(community.id)) >= 0) addOrUpdateCurated(community, true);
  });
  on.on(kCommunityDataImported, [this](const CommunityArgs& args) {
    communityAdded(args.community);
    addCommunityTokensToLists({&args.community});
    onCommunityDataImported(qs(args.community.id));
  });
  on.on(kCommunityLoadDataFailed, [this](const CommunityArgs& args) {
    onCommunityInfoRequestFailed(qs(args.communityId), qs(args.error));
  });
  subscribeJoining(on);
  subscribeDiscord(on);
  subscribeTokenLists(on);
}

std::string Module::spectateCommunity(const QString& communityId) {
  if (!m_services.community) return {};
  return m_services.community->spectateCommunity(ss(communityId));
}

void Module::navigateToCommunity(const QString& communityId) {
  const bridge::SectionItem item = m_view->sectionModel().getSectionItemById(communityId);
  if (!item.id.isEmpty() && (item.joined || item.spectated)) {
    m_mainModule.setActiveSectionById(communityId);
    return;
  }
  spectateCommunity(communityId);
}

bool Module::isUserMemberOfCommunity(const QString& communityId) const {
  if (!m_services.community) return false;
  const auto community = m_services.community->getCommunityById(ss(communityId));
  if (community->id.empty() || community->id != ss(communityId) || !community->joined) return false;
  return community->isMember;
}

bool Module::isMyCommunityRequestPending(const QString& communityId) const {
  return m_services.community && m_services.community->isMyCommunityRequestPending(communityId);
}

void Module::requestCommunityInfo(const QString& communityId, bool importing) {
  if (m_services.community)
    m_services.community->requestCommunityInfo(ss(communityId), importing, true, std::chrono::milliseconds(0));
}

void Module::createCommunity(const QString& name, const QString& description, const QString& introMessage,
                             const QString& outroMessage, qlonglong access, const QString& color, const QString& tags,
                             const QString& imagePath, qlonglong aX, qlonglong aY, qlonglong bX, qlonglong bY,
                             bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled,
                             const QString& bannerJson) {
  if (!m_services.community) return;
  m_services.community->createCommunity(ss(name), ss(description), ss(introMessage), ss(outroMessage), access,
                                        ss(color), tags.isEmpty() ? "[]" : ss(tags), ss(imagePath), aX, aY, bX, bY,
                                        historyArchiveSupportEnabled, pinMessageAllMembersEnabled, ss(bannerJson));
}

}  // namespace communities
