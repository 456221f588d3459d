/*
 * Turns the source collectibles into the two row lists of a selector in one pass of stages:
 * filter, sort, then cut into groups. The filter works in one of two modes, a pinned collectible
 * or the account, chain and privilege tests. The grouping depends on the sort, because it only
 * joins neighbouring rows with the same grouping key. The functions keep no state between calls,
 * so the result follows from the arguments alone.
 */
#include "qml_bridge/collectibles_selector_build.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace bridge {

namespace {

// Changes A to Z only, whatever the locale: "0xAB" becomes "0xab", while letters outside ASCII
// stay as they are.
QString asciiLower(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
  return out;
}

qlonglong saturatingAdd(qlonglong a, qlonglong b) {
  qlonglong sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum can overflow only when both numbers have the same sign, so the sign of b alone tells
  // which limit was passed.
  return b > 0 ? std::numeric_limits<qlonglong>::max() : std::numeric_limits<qlonglong>::min();
}

// UTF-8 order is code point order, which QString's own UTF-16 comparison does not give: U+FF01
// comes before U+1F600 here, but after its surrogate pair (D83D DE00) in UTF-16.
int compareBytes(const QString& a, const QString& b) {
  const QByteArray x = a.toUtf8();
  const QByteArray y = b.toUtf8();
  return x < y ? -1 : (y < x ? 1 : 0);
}

// The decimal integer of the whole text, or 0.
qlonglong chainOfText(const QString& text) {
  if (text.isEmpty()) return 0;
  qlonglong value = 0;
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
    // "42" goes 0, 4, 42. A value beyond 64 bits gives 0 like any other unusable text, instead of
    // a wrapped number; a sign or a space has already given 0 above.
    if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, c.unicode() - '0', &value)) return 0;
  }
  return value;
}

}  // namespace

qlonglong balanceForAccount(const CollectiblesSelectorSourceItem& item, const QString& accountLower) {
  qlonglong sum = 0;
  // An address listed more than once adds each of its balances.
  for (const auto& owner : item.ownership)
    if (accountLower.isEmpty() || asciiLower(owner.accountAddress) == accountLower)
      sum = saturatingAdd(sum, owner.balance);
  return sum;
}

QString collectibleIcon(const CollectiblesSelectorSourceItem& item) {
  if (!item.thumbnailUrl.isEmpty()) return item.thumbnailUrl;
  if (!item.imageUrl.isEmpty()) return item.imageUrl;
  return item.mediaUrl;
}

int compareFlatItems(const CollectiblesSelectorFlatItem& a, const CollectiblesSelectorFlatItem& b) {
  // The swapped arguments make the order descending. An empty id is the smallest text, so
  // collectibles without a community come last: "c2", "c1", "".
  if (a.communityId != b.communityId) return compareBytes(b.communityId, a.communityId);
  return compareBytes(a.collectionUid, b.collectionUid);
}

CollectiblesSelectorItems buildSelectorItems(const std::vector<CollectiblesSelectorSourceItem>& sourceItems,
                                             const std::vector<CollectiblesSelectorNetwork>& networks,
                                             const CollectiblesSelectorFilter& filter) {
  QHash<qlonglong, CollectiblesSelectorNetwork> networkOf;
  for (const auto& network : networks) networkOf.insert(network.chainId, network);  // the later one wins
  const QString accountLower = asciiLower(filter.accountKey);
  // An empty set means no chain filter, not that no chain passes.
  const QSet<qlonglong> chains(filter.enabledChainIds.begin(), filter.enabledChainIds.end());
  const bool pinned = !filter.pinnedKey.isEmpty();
  const QString pinnedLower = asciiLower(filter.pinnedKey);

  CollectiblesSelectorItems out;
  for (const auto& item : sourceItems) {
    qlonglong balance = 0;
    if (pinned) {
      // A pinned collectible is matched by uid alone, without regard to ASCII case; the chain and
      // privilege filters do not apply to it.
      if (asciiLower(item.uid) != pinnedLower) continue;
      balance = balanceForAccount(item, accountLower);
      // When the account holds none, the total of all owners is shown instead. The row stays even
      // if that is 0, unlike in the other mode.
      if (balance <= 0) balance = balanceForAccount(item, QString());
    } else {
      // Both tests apply to unpinned rows only. The cast in the privilege test turns a negative
      // level into a huge number, so -1 is not below 2 and the collectible stays; only levels 0
      // and 1 are dropped.
      if (!chains.isEmpty() && !chains.contains(item.chainId)) continue;
      // Privilege levels 0 and 1 are the owner and master tokens.
      if (filter.filterCommunityOwnerAndMasterTokens && !item.communityId.isEmpty() &&
          static_cast<unsigned long long>(item.communityPrivilegesLevel) < 2)
        continue;
      balance = balanceForAccount(item, accountLower);
      if (balance < 1) continue;
    }
    // An unknown chain id gives a default-constructed network, so the row is still shown, just
    // without network details.
    const CollectiblesSelectorNetwork network = networkOf.value(item.chainId);
    CollectiblesSelectorFlatItem flat;
    // The pinned key keeps the spelling the filter gave it, which may differ from the uid in
    // letter case.
    flat.key = pinned ? filter.pinnedKey : item.uid;
    flat.chainId = item.chainId;
    flat.collectionUid = item.collectionUid;
    flat.contractAddress = item.contractAddress;
    flat.tokenId = item.tokenId;
    flat.tokenType = item.tokenType;
    flat.name = item.name;
    flat.collectionName = item.collectionName;
    flat.mediaUrl = item.mediaUrl;
    flat.imageUrl = item.imageUrl;
    flat.thumbnailUrl = item.thumbnailUrl;
    flat.icon = collectibleIcon(item);
    flat.iconUrl = network.iconUrl;
    flat.chainName = network.chainName;
    flat.communityId = item.communityId;
    flat.communityName = item.communityName;
    flat.communityImage = item.communityImage;
    flat.communityPrivilegesLevel = item.communityPrivilegesLevel;
    flat.balance = balance;
    flat.groupingKey = item.communityId.isEmpty() ? item.collectionUid : item.communityId;
    out.flat.push_back(std::move(flat));
  }

  // A pinned collectible the source does not hold shows what its key tells.
  if (pinned && out.flat.empty()) {
    // "1-0xabc-7" gives chain 1, contract "0xabc" and token "7". A key with fewer than three parts
    // gives no row, and parts after the third are ignored.
    const QStringList parts = filter.pinnedKey.split(QLatin1Char('-'));
    if (parts.size() >= 3) {
      CollectiblesSelectorFlatItem flat;
      flat.key = filter.pinnedKey;
      flat.chainId = chainOfText(parts[0]);
      flat.contractAddress = parts[1];
      flat.tokenId = parts[2];
      flat.tokenType = 2;  // ERC721
      flat.name = filter.pinnedName;
      flat.imageUrl = filter.pinnedIcon;
      flat.icon = filter.pinnedIcon;
      const CollectiblesSelectorNetwork network = networkOf.value(flat.chainId);
      flat.iconUrl = network.iconUrl;
      flat.chainName = network.chainName;
      flat.balance = 1;
      out.flat.push_back(std::move(flat));
    }
  }

  // Stable, so rows that compare equal (same community and collection) keep the order of the
  // source.
  std::stable_sort(out.flat.begin(), out.flat.end(),
                   [](const auto& a, const auto& b) { return compareFlatItems(a, b) < 0; });

  // Each turn takes the run of rows from start up to, but not including, end. With grouping keys
  // A, A, B the runs are 0 to 2 and 2 to 3.
  for (std::size_t start = 0; start < out.flat.size();) {
    std::size_t end = start + 1;
    while (end < out.flat.size() && out.flat[end].groupingKey == out.flat[start].groupingKey) ++end;
    // The first row of the run in sorted order supplies the group's names and images. The
    // reference stays valid because the flat rows no longer change here.
    const CollectiblesSelectorFlatItem& first = out.flat[start];
    CollectiblesSelectorItem group;
    group.key = first.groupingKey;
    const bool community = !first.communityId.isEmpty();
    group.type = community ? QStringLiteral("community") : QStringLiteral("other");
    group.groupName = community && !first.communityName.isEmpty() ? first.communityName : first.collectionName;
    group.icon = community ? first.communityImage : first.icon;
    group.iconUrl = first.iconUrl;
    group.thumbnailUrl = first.thumbnailUrl;
    group.imageUrl = first.imageUrl;
    group.mediaUrl = first.mediaUrl;
    if (community) {
      // One subitem per collection, counting its collectibles.
      for (std::size_t i = start; i < end; ++i) {
        const auto& row = out.flat[i];
        auto known = std::find_if(group.subitems.begin(), group.subitems.end(),
                                  [&](const CollectiblesSelectorSubitem& s) { return s.key == row.collectionUid; });
        if (known != group.subitems.end()) {
          // The balance of a community's subitem counts rows, not holdings: three collectibles of
          // one collection with balances 5, 1 and 2 give 3.
          known->balance = saturatingAdd(known->balance, 1);
        } else {
          group.subitems.push_back({row.collectionUid, row.collectionName, 1, row.icon, row.iconUrl});
        }
      }
    } else {
      for (std::size_t i = start; i < end; ++i) {
        const auto& row = out.flat[i];
        // Outside a community each collectible is its own subitem and carries the balance actually
        // held.
        group.subitems.push_back({row.key, row.name, row.balance, row.icon, row.iconUrl});
      }
    }
    out.groups.push_back(std::move(group));
    start = end;
  }
  return out;
}

}  // namespace bridge
