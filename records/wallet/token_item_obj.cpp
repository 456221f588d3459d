/*
 * Builds, copies, moves and compares token items whose seven texts lie end to end in one character
 * buffer, told apart by an array of end offsets. The constructor from TokenItemFields lays the
 * buffer out and fields() copies the texts back out, so a changed text takes a trip through both.
 * Buffer and offsets have to stay in step: copying duplicates both, and moving hands over both and
 * zeroes the source's offsets. Community data sits in an allocation of its own, made only when one
 * of its texts is non-empty.
 */
#include "records/wallet/token_item_obj.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace records::wallet {

namespace {

// One non-empty text is enough, so a community with only a color is still kept.
bool hasCommunityData(const CommunityDataDto& data) {
  return !data.id.empty() || !data.name.empty() || !data.color.empty() || !data.image.empty();
}

}  // namespace

TokenItemObj::TokenItemObj(const TokenItemFields& fields)
    : decimals(fields.decimals),
      chainId(fields.chainId),
      customToken(fields.customToken),
      soulbound(fields.soulbound),
      privilegesLevel(fields.privilegesLevel),
      type(fields.type) {
  // The order has to match the enum Text, because the end of texts[i] goes to m_ends[i] and the
  // accessors look it up by enumerator. With name and symbol swapped here, name() would return the
  // symbol.
  const std::string* texts[kTextCount] = {&fields.key,     &fields.groupKey, &fields.crossChainId, &fields.address,
                                          &fields.name,    &fields.symbol,   &fields.logoUri};
  std::size_t total = 0;
  for (std::size_t at = 0; at < kTextCount; ++at) {
    total += texts[at]->size();
    // Offsets are stored in 32 bits, so a running total above 4294967295 bytes is refused before
    // the cast could cut it short.
    if (total > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("token item texts too long");
    // Texts "ab", "" and "xyz" give the ends 2, 2 and 5: the second text runs from 2 to 2 and is
    // empty, the third starts at 2 and has 3 bytes.
    m_ends[at] = static_cast<std::uint32_t>(total);
  }
  if (total > 0) {
    // The bytes start out uninitialized; the loop fills each one, since the sizes it copies add up
    // to total. No terminator is stored, so a view's data() must not be used as a C string.
    m_texts = std::make_unique_for_overwrite<char[]>(total);
    std::size_t from = 0;
    for (const std::string* text : texts) {
      if (!text->empty()) std::memcpy(m_texts.get() + from, text->data(), text->size());
      from += text->size();
    }
  }
  if (hasCommunityData(fields.communityData))
    m_communityData = std::make_unique<const CommunityDataDto>(fields.communityData);
}

TokenItemObj::TokenItemObj(const TokenItemObj& other)
    : decimals(other.decimals),
      chainId(other.chainId),
      customToken(other.customToken),
      soulbound(other.soulbound),
      privilegesLevel(other.privilegesLevel),
      type(other.type),
      m_ends(other.m_ends) {
  // The last end offset is the length of the whole buffer.
  const std::size_t total = m_ends[kTextCount - 1];
  if (total > 0) {
    m_texts = std::make_unique_for_overwrite<char[]>(total);
    std::memcpy(m_texts.get(), other.m_texts.get(), total);
  }
  if (other.m_communityData) m_communityData = std::make_unique<const CommunityDataDto>(*other.m_communityData);
}

TokenItemObj& TokenItemObj::operator=(const TokenItemObj& other) {
  // The copy is made in a temporary and then move-assigned. If an allocation throws, this item has
  // not been touched yet.
  if (this != &other) *this = TokenItemObj(other);
  return *this;
}

// The end offsets are zeroed in the source because its buffer pointer becomes null; old offsets
// would give views of non-zero length on a null pointer. The numbers and flags are merely copied
// and stay in the source.
TokenItemObj::TokenItemObj(TokenItemObj&& other) noexcept
    : decimals(other.decimals),
      chainId(other.chainId),
      customToken(other.customToken),
      soulbound(other.soulbound),
      privilegesLevel(other.privilegesLevel),
      type(other.type),
      m_texts(std::move(other.m_texts)),
      m_ends(std::exchange(other.m_ends, {})),
      m_communityData(std::move(other.m_communityData)) {}

TokenItemObj& TokenItemObj::operator=(TokenItemObj&& other) noexcept {
  if (this == &other) return *this;
  decimals = other.decimals;
  chainId = other.chainId;
  customToken = other.customToken;
  soulbound = other.soulbound;
  privilegesLevel = other.privilegesLevel;
  type = other.type;
  // This frees the target's previous buffer, so views taken from the target before the assignment
  // must no longer be used.
  m_texts = std::move(other.m_texts);
  m_ends = std::exchange(other.m_ends, {});
  m_communityData = std::move(other.m_communityData);
  return *this;
}

const CommunityDataDto& TokenItemObj::communityData() const {
  // One empty record shared by all items without community data, so the function can return a
  // reference without allocating.
  static const CommunityDataDto kNone;
  return m_communityData ? *m_communityData : kNone;
}

// A field added to the item is added here as in fields().
bool operator==(const TokenItemObj& a, const TokenItemObj& b) {
  const std::size_t total = a.m_ends[TokenItemObj::kTextCount - 1];
  // The ends are compared first: "ab","c" and "a","bc" have the same bytes but the ends 2, 3 and
  // 1, 3. Equal ends also mean equal totals, so memcmp stays inside both buffers. With a total of
  // 0 the pointers are null and the bytes are not compared.
  if (a.m_ends != b.m_ends || (total > 0 && std::memcmp(a.m_texts.get(), b.m_texts.get(), total) != 0)) return false;
  const CommunityDataDto& ac = a.communityData();
  const CommunityDataDto& bc = b.communityData();
  return a.decimals == b.decimals && a.chainId == b.chainId && a.customToken == b.customToken &&
         a.soulbound == b.soulbound && a.privilegesLevel == b.privilegesLevel && a.type == b.type && ac.id == bc.id &&
         ac.name == bc.name && ac.color == bc.color && ac.image == bc.image;
}

// An item built from the result equals this one. The JSON codec writes items through this
// function, so a field left out here would also go missing from the written record.
TokenItemFields TokenItemObj::fields() const {
  TokenItemFields fields;
  fields.key = key();
  fields.groupKey = groupKey();
  fields.crossChainId = crossChainId();
  fields.address = address();
  fields.name = name();
  fields.symbol = symbol();
  fields.decimals = decimals;
  fields.chainId = chainId;
  fields.logoUri = logoUri();
  fields.customToken = customToken;
  fields.communityData = communityData();
  fields.soulbound = soulbound;
  fields.privilegesLevel = privilegesLevel;
  fields.type = type;
  return fields;
}

}  // namespace records::wallet
