// Sticker packs and their stickers as the stickers service's market and install
// tasks hand them back: the program's own text between its tasks and the service
// (the backend's replies use other keys and are read elsewhere).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/enum_text.h"
#include "core/utils/uint256.h"
#include "core/json/field_table.h"
#include "core/json/uint256_codec.h"

namespace records::stickers {

enum class StickerPackStatus : std::int32_t { Unknown = -1, Available = 0, Installed = 1, Pending = 2, Purchased = 3 };

}  // namespace records::stickers

template <>
struct EnumTexts<records::stickers::StickerPackStatus> {
  static constexpr int kFirst = -1;
  static constexpr std::string_view kName = "StickerPackStatus";
  static constexpr std::array<std::string_view, 5> kTexts{"Unknown", "Available", "Installed", "Pending",
                                                          "Purchased"};
};

namespace records::stickers {

struct StickerDto {
  std::string hash;  // identifies the sticker when it is sent
  std::string packId;
  std::string url;
};

struct StickerPackDto {
  std::string id;
  std::string name;
  std::string author;
  UInt256 price;  // base units, "0x" hexadecimal text
  std::string preview;
  std::vector<StickerDto> stickers;
  std::string thumbnail;
  StickerPackStatus status = StickerPackStatus::Available;
  std::string txHash;
};

// The market task's result: the packs offered on a chain, or an error text.
struct MarketStickerPacksResult {
  std::vector<StickerPackDto> packs;
  std::string error;
};

// The install task's result.
struct StickerPackInstallResult {
  std::string packId;
  bool installed = false;
};

constexpr auto recordFields(Of<StickerDto>) {
  using R = StickerDto;
  return table<R>("StickerDto", field("hash", &R::hash), field("packId", &R::packId), field("url", &R::url));
}

constexpr auto recordFields(Of<StickerPackDto>) {
  using R = StickerPackDto;
  return table<R>("StickerPackDto", field("id", &R::id), field("name", &R::name), field("author", &R::author),
                  field("price", &R::price, HexText{}), field("preview", &R::preview),
                  field("stickers", &R::stickers), field("thumbnail", &R::thumbnail), field("status", &R::status),
                  field("txHash", &R::txHash));
}

constexpr auto recordFields(Of<MarketStickerPacksResult>) {
  using R = MarketStickerPacksResult;
  return table<R>("MarketStickerPacksResult", field("packs", &R::packs), field("error", &R::error));
}

constexpr auto recordFields(Of<StickerPackInstallResult>) {
  using R = StickerPackInstallResult;
  return table<R>("StickerPackInstallResult", field("packId", &R::packId), field("installed", &R::installed));
}

namespace detail {

// The two task results are read by position: the first member's value is the first
// field, the second member's the second, whatever their names. Their writers never
// write a third member; one is an unexpected field under strict reading.
template <class R>
struct PositionalResultCodec : records::detail::RecordCodec<R> {
  static void readFresh(JsonReader& in, R& result) {
    constexpr auto& fields = kTable<R>.fields;
    in.beginObject();
    JsonReader::ObjectCursor cursor;
    std::string_view name;
    int position = 0;
    while (in.nextMember(cursor, name)) {
      if (position == 0)
        records::read(in, result.*(std::get<0>(fields).member));
      else if (position == 1)
        records::read(in, result.*(std::get<1>(fields).member));
      else if (in.lenient())
        in.skipValue();
      else
        in.failUnexpectedField(name, kTable<R>.name);
      ++position;
    }
  }
  static void read(JsonReader& in, R& result) {
    result = R{};
    readFresh(in, result);
  }
};

}  // namespace detail

}  // namespace records::stickers

namespace records {

template <>
struct Codec<stickers::MarketStickerPacksResult>
    : stickers::detail::PositionalResultCodec<stickers::MarketStickerPacksResult> {};

template <>
struct Codec<stickers::StickerPackInstallResult>
    : stickers::detail::PositionalResultCodec<stickers::StickerPackInstallResult> {};

}  // namespace records
