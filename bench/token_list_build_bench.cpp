// The portal's asset list rebuilt from the wallet's token groups: 5,000 groups with
// tokens on 4 current chains (one in ten holding a community's token) and 500 community
// rows from metadata that the rebuild carries over, beside a model reset of the same
// rows in the same run. Target: at most 2x the reset, and linear from 1,000 to 10,000
// groups.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/messages_new_signal.h"
#include "bench/portal_services.h"
#include "bench/verdict.h"
#include "modules/communities/module.h"
#include "modules/communities/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/token_list_model.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/token/token_events.h"

namespace {

using Json = nlohmann::ordered_json;

// The row check in verdicts() rests on these counts. One group in ten holds a community token, so
// 5,000 groups give 4,500 plain rows and 500 community ones, and the 500 metadata rows bring the
// list to 5,500.
constexpr int kGroups = 5000;
constexpr int kFewGroups = 1000;
constexpr int kManyGroups = 10000;
constexpr int kCommunityRows = 500;
constexpr std::int64_t kChains[] = {1, 10, 137, 42161};

// Adding 100000 keeps the number at six digits for any n below 900000, so each id here has the
// same length: "0x02", 58 times 'c', then for n = 7 "100007".
std::string communityId(int n) { return "0x02" + std::string(58, 'c') + std::to_string(100000 + n); }

// Gives one token per group and chain, so 5,000 groups make 20,000 entries. The four entries of a
// group share their crossChainId and symbol and differ in chainId and address.
Json walletTokens(int groups) {
  Json tokens = Json::array();
  for (int g = 0; g < groups; ++g) {
    const std::string symbol = "T" + std::to_string(g);
    for (const std::int64_t chainId : kChains) {
      // Only the chain 1 token of every tenth group names a community. As g is then a multiple of
      // 10, g % 500 takes 50 values (0, 10, ... 490): among 5,000 groups, ten share each of these
      // community ids.
      const bool community = g % 10 == 0 && chainId == 1;
      tokens.push_back({{"crossChainId", "group-" + std::to_string(g)},
                        {"address", "0x" + std::string(30, 'a') + std::to_string(100000 + g) + std::to_string(chainId)},
                        {"name", "Token " + std::to_string(100000 + g)},
                        {"symbol", symbol},
                        {"decimals", 18},
                        {"chainId", chainId},
                        {"communityData",
                         {{"id", community ? communityId(g % kCommunityRows) : ""}, {"name", ""}, {"color", ""},
                          {"image", ""}}}});
    }
  }
  return tokens;
}

// Polls without sleeping, since processEvents returns as soon as nothing is pending. It also
// returns after 30 seconds with done() still false and does not say so, which is why verdicts()
// checks the row count itself.
void runEventsUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The portal with the wallet's groups loaded and the community rows listed.
class Subject {
 public:
  // The order matters: the chains are scripted before the network service starts, the module is
  // loaded before the metadata events are emitted, and the token reply is scripted before the view
  // asks for the list.
  explicit Subject(int groups)
      : m_networks(std::make_shared<network::Service>(m_services.events, m_settings)),
        m_tokens(std::make_shared<token::Service>(m_services.events, m_services.pool, m_networks, m_settings)),
        m_module(m_services.events, m_services.sections,
                 communities::Module::Services{m_services.community, m_services.chats, m_services.pool, nullptr,
                                               m_networks, nullptr, m_tokens}) {
    Json chains = Json::array();
    for (const std::int64_t chainId : kChains)
      chains.push_back({{"chainId", chainId}, {"isTest", false}, {"isActive", true}, {"enabled", true}});
    // A scripted reply has to be in place before the call that asks for it, here and for the
    // tokens below.
    fake_backend::script("networks_getFlatEthereumChains", chains.dump());
    m_networks->init();
    m_module.load();
    for (int n = 0; n < kCommunityRows; ++n) {
      records::communities::CommunityTokenMetadataArgs metadata;
      metadata.communityId = communityId(n);
      metadata.tokenMetadata.contractAddresses.insertOrAssign(1, "0x" + std::string(34, 'e') + std::to_string(100000 + n));
      metadata.tokenMetadata.symbol = "C" + std::to_string(n);
      metadata.tokenMetadata.name = "Community coin " + std::to_string(n);
      metadata.tokenMetadata.tokenType = records::wallet::TokenType::ERC20;
      m_services.events->emitEvent(records::communities::kCommunityTokenMetadataAdded, metadata);
    }
    fake_backend::script("wallet_getTokensForActiveNetworksMode", walletTokens(groups).dump());
    bool loaded = false;
    // Registered before loadTokenList, so that the event cannot be missed however early it comes.
    // The wait below also needs the view's loading flag to be down, as the event alone does not
    // tell that the view has finished.
    m_services.events->once(token::kAllTokenGroupsLoaded, [&](const Args&) { loaded = true; });
    m_module.view().loadTokenList();
    runEventsUntil([&] { return loaded && !m_module.view().property("tokenListLoading").toBool(); });
    // Keeps a copy of the finished rows, so the baseline resets the very rows that the rebuild
    // produces and later rebuilds leave them alone.
    m_rows = std::vector<bridge::TokenListItem>(rows().items().begin(), rows().items().end());
  }
  // Runs before any member is destroyed, so the token service is shut down while the events, the
  // pool and the module still exist.
  ~Subject() { m_tokens->destroy(); }

  bridge::TokenListModel& rows() { return m_module.view().tokenListModel(); }
  std::size_t rowCount() const { return m_rows.size(); }
  // What the token service's "tokensListUpdated" makes the portal do: the whole rebuild.
  void rebuild() { m_services.events->emitEvent(token::kTokensListUpdated, Args()); }
  // The same rows handed to a model in one reset.
  void resetBaseline() { m_baseline.setItems(m_rows); }

 private:
  // Members are initialised in this order, whatever the constructor's list says: the services come
  // first because the later ones take their events and pool, and the module comes after the
  // network and token services it is given. Moving a line here can hand over an empty pointer.
  bench::PortalServices m_services{2};
  std::shared_ptr<settings::Service> m_settings = std::make_shared<settings::Service>(m_services.events);
  std::shared_ptr<network::Service> m_networks;
  std::shared_ptr<token::Service> m_tokens;
  communities::Module m_module;
  std::vector<bridge::TokenListItem> m_rows;
  bridge::TokenListModel m_baseline;
};

// Makes the group count part of the type, because bench::shared is given a type and no constructor
// arguments. The 1,000, 5,000 and 10,000 group subjects are thus three distinct types.
template <int kCount>
struct SubjectOf : Subject {
  SubjectOf() : Subject(kCount) {}
};

// The subject is fetched before the loop, so loading its groups is not part of the measured time.
void BuildTokenList(benchmark::State& state) {
  bench::quietLines();
  auto& subject = bench::shared<SubjectOf<kGroups>>();
  for (auto _ : state) subject.rebuild();
}
BENCHMARK(BuildTokenList)->Unit(benchmark::kMillisecond);

// Uses the same subject type as BuildTokenList, so both cases work on equal rows. The baseline
// model is private to Subject and never handed out, so no view reacts to its reset.
void ResetSameRows(benchmark::State& state) {
  bench::quietLines();
  auto& subject = bench::shared<SubjectOf<kGroups>>();
  for (auto _ : state) subject.resetBaseline();
}
BENCHMARK(ResetSameRows)->Unit(benchmark::kMillisecond);

void verdicts() {
  bench::quietLines();
  auto& subject = bench::shared<SubjectOf<kGroups>>();
  auto& few = bench::shared<SubjectOf<kFewGroups>>();
  auto& many = bench::shared<SubjectOf<kManyGroups>>();
  // 4,500 group rows, 500 of community tokens and the 500 carried community rows.
  const bool filled = subject.rowCount() == std::size_t(kGroups + kCommunityRows);
  // The medians come back in the order of this list: 0 the rebuild, 1 the reset, 2 the rebuild of
  // 1,000 groups, 3 that of 10,000. A run added anywhere but at the end shifts the indices used
  // below.
  const auto medians = bench::interleavedMedians({bench::repeated([&] { subject.rebuild(); }),
                                                  bench::repeated([&] { subject.resetBaseline(); }),
                                                  bench::repeated([&] { few.rebuild(); }),
                                                  bench::repeated([&] { many.rebuild(); })},
                                                 15);
  // If the list did not reach 5,500 rows, a rebuild would look cheap for having done less. The
  // time is then replaced by 1e18 ns, which against a reset of 5 ms gives a ratio of 2e11 and
  // fails the limit of 2.
  bench::ratioVerdict(std::string("buildTokenList over 5,000 token groups on 4 chains with 500 community rows "
                                  "within 2x of a model reset of the same rows") +
                          (filled ? "" : " (rows missing)"),
                      "buildTokenList", filled ? medians[0] : 1e18, "model reset", medians[1], 2.0);
  // Ten times the groups: a rebuild with time in proportion to them measures about 10x, a
  // quadratic one about 100x.
  const bench::Growth growth = bench::judgeGrowth(kFewGroups, medians[2], kManyGroups, medians[3]);
  bench::verdict("buildTokenList linear from 1,000 to 10,000 token groups", growth.met, bench::describeGrowth(growth));
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before QGuiApplication, which picks its platform plugin when constructed. A platform
  // already set in the environment is kept; an empty value counts as unset.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
