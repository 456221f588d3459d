/*
 * Serves a fixed catalogue of sticker packs and keeps a profile's installed, recent and bought
 * packs beside it in SQLite. The tables hold ids and hashes; the readers look these up in the
 * catalogue and turn them into JSON through packJson or stickerJson, which draw a missing image
 * file on the way. A priced pack goes through priceToPay, recordPurchase and, once the purchase is
 * confirmed, install. Every table access goes through stickersDb, which creates the tables first.
 */
#include "platform/backend/local/sticker_store.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/backend/local/activity_history.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend::sticker_store {
namespace {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr int kRecentLimit = 24;

struct SeedSticker {
  const char* hash;
  std::array<std::uint8_t, 3> colour;
};

struct SeedPack {
  const char* id;
  const char* name;
  const char* author;
  const char* price;  // decimal, smallest unit
  std::array<SeedSticker, 3> stickers;
};

// Pack ids must be decimal numbers, because messageSticker runs them through std::stoll. Hashes
// must be unique across the packs: findSticker returns the first match, and sticker_recent has the
// hash alone as its key.
constexpr std::array<SeedPack, 2> kPacks{{
    {"1", "Happy Blobs", "Veltrix Studio", "0",
     {{{"0xe30101a1", {0xf4, 0xb4, 0x00}}, {"0xe30101a2", {0xe8, 0x5d, 0x75}}, {"0xe30101a3", {0x4c, 0xaf, 0x50}}}}},
    {"2", "Night Sky", "Orbit Works", "5000000000000000000",
     {{{"0xe30102b1", {0x3f, 0x51, 0xb5}}, {"0xe30102b2", {0x00, 0x96, 0x88}}, {"0xe30102b3", {0x9c, 0x27, 0xb0}}}}},
}};

// --- a PNG of one coloured disc on a transparent square: stored deflate blocks, no zlib ---

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // The reflected CRC-32 step: 0u - (crc & 1u) is all ones when the low bit is set and zero
    // otherwise, so the polynomial is mixed in without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// PNG lengths and checksums and the zlib trailer are big-endian, whatever the byte order of the
// machine.
void putBE(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
  putBE(png, static_cast<std::uint32_t>(data.size()));
  // The length written above counts the data alone, while the checksum below covers the four type
  // letters and the data, hence the joined body.
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  putBE(png, crc32(body.data(), body.size()));
}

std::vector<std::uint8_t> discPng(std::array<std::uint8_t, 3> colour) {
  constexpr int kSize = 64;
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < kSize; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < kSize; ++x) {
      // Doubled coordinates put the centre between the two middle pixels: x from 0 to 63 gives dx
      // from -63 to 63. On row 31 (dy = -1), x = 2 gives 3481 + 1 <= 3600 and is inside, while x =
      // 1 gives 3721 + 1 and is outside.
      const int dx = 2 * x - kSize + 1, dy = 2 * y - kSize + 1;
      const bool inside = dx * dx + dy * dy <= (kSize - 4) * (kSize - 4);
      raw.insert(raw.end(), {colour[0], colour[1], colour[2], static_cast<std::uint8_t>(inside ? 255 : 0)});
    }
  }
  // The two bytes of the zlib header; read as one number they must be a multiple of 31, so neither
  // can be changed alone.
  std::vector<std::uint8_t> z{0x78, 0x01};
  for (std::size_t at = 0; at < raw.size();) {
    // A stored block's length has 16 bits, so it carries at most 65535 bytes. The 64 rows of 1 +
    // 64 * 4 bytes make 16448, which fits in one block; a larger kSize would be split here.
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    // 1 marks the last block; a decoder reads on for another block without it.
    z.push_back(at + n == raw.size() ? 1 : 0);
    // The length and its bitwise complement, both little-endian, unlike the rest of the PNG.
    z.insert(z.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                       static_cast<std::uint8_t>(~n), static_cast<std::uint8_t>(~n >> 8)});
    z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    at += n;
  }
  // Adler-32 over the uncompressed rows, filter bytes included; it closes the zlib stream.
  std::uint32_t a = 1, b = 0;
  for (const auto byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  putBE(z, (b << 16) | a);
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  putBE(header, kSize);
  putBE(header, kSize);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", {});
  return png;
}

// The image's file URL; the file is written the first time it is asked for.
std::string imageUrl(MethodContext& c, const std::string& name, std::array<std::uint8_t, 3> colour) {
  const fs::path dir = fs::path(c.backend().standinDir()) / "stickers";
  const fs::path file = dir / (name + ".png");
  std::error_code ignored;
  // An existing file is used as it is, so a changed colour or drawing does not show where the
  // image was already made. The error_code overloads keep file system errors from throwing.
  if (!fs::exists(file, ignored)) {
    fs::create_directories(dir, ignored);
    const auto png = discPng(colour);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
  }
  return "file://" + file.string() + "?v=1";
}

const SeedPack* findPack(std::string_view id) {
  for (const auto& pack : kPacks)
    if (id == pack.id) return &pack;
  return nullptr;
}

// Sets `owner` only on a match, so callers start it as nullptr and may dereference it once a
// sticker is returned.
const SeedSticker* findSticker(std::string_view hash, const SeedPack** owner = nullptr) {
  for (const auto& pack : kPacks)
    for (const auto& sticker : pack.stickers)
      if (hash == sticker.hash) {
        if (owner) *owner = &pack;
        return &sticker;
      }
  return nullptr;
}

ordered_json stickerJson(MethodContext& c, const SeedPack& pack, const SeedSticker& sticker) {
  return {{"hash", sticker.hash}, {"packID", pack.id}, {"url", imageUrl(c, sticker.hash, sticker.colour)}};
}

ordered_json packJson(MethodContext& c, const SeedPack& pack, int status) {
  ordered_json stickers = ordered_json::array();
  for (const auto& sticker : pack.stickers) stickers.push_back(stickerJson(c, pack, sticker));
  const auto& first = pack.stickers[0];
  // Preview and thumbnail are both the pack's first sticker.
  const std::string previewUrl = imageUrl(c, first.hash, first.colour);
  return {{"id", pack.id},         {"name", pack.name},          {"author", pack.author},
          {"price", pack.price},   {"preview", previewUrl},      {"thumbnail", previewUrl},
          {"status", status},      {"stickers", stickers}};
}

// Runs on each access, so a profile opened for the first time gets its tables before any query
// names them; on later calls IF NOT EXISTS makes the statements do nothing.
SqliteDb& stickersDb(MethodContext& c) {
  auto& db = c.profile().db();
  db.exec("CREATE TABLE IF NOT EXISTS sticker_packs (id TEXT PRIMARY KEY, installed_at INTEGER NOT NULL)");
  db.exec("CREATE TABLE IF NOT EXISTS sticker_recent (hash TEXT PRIMARY KEY, pack TEXT NOT NULL, "
          "used_at INTEGER NOT NULL)");
  db.exec("CREATE TABLE IF NOT EXISTS sticker_purchases (id TEXT PRIMARY KEY, tx_hash TEXT NOT NULL, "
          "confirmed_at INTEGER NOT NULL)");
  return db;
}

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Not stored: purchaseOf derives it from the confirmation time and the transaction's outcome at
// each call, so a purchase turns from Pending to Bought with no further write.
enum class Purchase { None, Pending, Bought };

Purchase purchaseOf(MethodContext& c, const std::string& packId) {
  Purchase state = Purchase::None;
  std::string txHash;
  stickersDb(c).run("SELECT confirmed_at, tx_hash FROM sticker_purchases WHERE id = ?", {packId},
                    [&](const SqliteDb::Row& row) {
                      state = row.integer(0) > nowMs() ? Purchase::Pending : Purchase::Bought;
                      txHash = row.text(1);
                    });
  // A reverted purchase leaves the pack for sale once it is confirmed.
  if (state == Purchase::Bought && activity_history::isReverted(c.profile(), txHash)) state = Purchase::None;
  return state;
}

// Compares the characters; a plain == on two const char* would compare addresses.
bool isFree(const SeedPack& pack) { return std::string_view(pack.price) == "0"; }

std::vector<std::string> installedIds(MethodContext& c) {
  std::vector<std::string> ids;
  // installed_at holds a running number from nextOrder, not a time, so the order does not depend
  // on the clock.
  stickersDb(c).run("SELECT id FROM sticker_packs ORDER BY installed_at, id", {},
                    [&](const SqliteDb::Row& row) { ids.push_back(row.text(0)); });
  return ids;
}

// One more than the column's highest value, or 1 for an empty table, where MAX is NULL and
// COALESCE makes it 0. The names are joined into the SQL because a placeholder cannot stand for a
// table or column; pass literals only.
long long nextOrder(MethodContext& c, const char* table, const char* column) {
  long long next = 1;
  stickersDb(c).run((std::string("SELECT COALESCE(MAX(") + column + "), 0) + 1 FROM " + table).c_str(), {},
                    [&](const SqliteDb::Row& row) { next = row.integer(0); });
  return next;
}

}  // namespace

ordered_json market(MethodContext& c) {
  const auto ids = installedIds(c);
  ordered_json packs = ordered_json::array();
  for (const auto& pack : kPacks) {
    const Purchase purchase = purchaseOf(c, pack.id);
    // Installed is tested first, so a bought pack that is also installed shows 1, not 3.
    const int status = std::find(ids.begin(), ids.end(), pack.id) != ids.end() ? 1
                       : purchase == Purchase::Bought                         ? 3
                       : purchase == Purchase::Pending                        ? 2
                                                                              : 0;
    packs.push_back(packJson(c, pack, status));
  }
  return packs;
}

ordered_json pending(MethodContext& c) {
  ordered_json packs = ordered_json::object();
  for (const auto& pack : kPacks)
    if (purchaseOf(c, pack.id) == Purchase::Pending) packs[pack.id] = packJson(c, pack, 2);
  return packs;
}

std::string marketAddress(std::int64_t chainId) {
  char tail[9];
  // The mask leaves at most eight hex digits, which with the closing NUL fill tail's nine bytes.
  // Chain 10 gives "0000000a", and 30 + 8 + 2 digits make a 20-byte address.
  std::snprintf(tail, sizeof tail, "%08llx", static_cast<unsigned long long>(chainId) & 0xffffffffull);
  return "0x57c4e7000000000000000000000000" + std::string(tail) + "5d";
}

std::optional<std::string> priceToPay(MethodContext& c, const std::string& packId) {
  const SeedPack* pack = findPack(packId);
  // A pending purchase also yields no price, so a pack is not offered for payment twice while the
  // first one waits.
  if (!pack || isFree(*pack) || purchaseOf(c, packId) != Purchase::None) return std::nullopt;
  return std::string(pack->price);
}

void recordPurchase(MethodContext& c, const std::string& packId, const std::string& txHash,
                    std::int64_t confirmedAtMs) {
  // One row per pack: buying again after a reverted purchase replaces the old transaction hash and
  // time. The time must be in milliseconds since the epoch, as purchaseOf compares it with nowMs.
  stickersDb(c).run("INSERT OR REPLACE INTO sticker_purchases (id, tx_hash, confirmed_at) VALUES (?, ?, ?)",
                    {packId, txHash, static_cast<long long>(confirmedAtMs)});
}

ordered_json installed(MethodContext& c) {
  ordered_json packs = ordered_json::object();
  for (const auto& id : installedIds(c))
    if (const auto* pack = findPack(id)) packs[id] = packJson(c, *pack, 1);
  return packs;
}

void install(MethodContext& c, const std::string& packId) {
  const SeedPack* pack = findPack(packId);
  if (!pack) throw RpcFailure(kDomainError, "unknown sticker pack: " + packId);
  // A priced pack goes in only once its purchase is confirmed.
  if (!isFree(*pack) && purchaseOf(c, packId) != Purchase::Bought)
    throw RpcFailure(kDomainError, "the sticker pack is not bought: " + packId);
  const long long order = nextOrder(c, "sticker_packs", "installed_at");
  // OR IGNORE keeps the first row when the pack is already installed, so installing again does not
  // move it to the end of the list.
  stickersDb(c).run("INSERT OR IGNORE INTO sticker_packs (id, installed_at) VALUES (?, ?)", {packId, order});
}

// The purchase row stays, so a bought pack goes back to status 3 and can be installed again
// without paying.
void uninstall(MethodContext& c, const std::string& packId) {
  auto& db = stickersDb(c);
  db.run("DELETE FROM sticker_packs WHERE id = ?", {packId});
  db.run("DELETE FROM sticker_recent WHERE pack = ?", {packId});
}

ordered_json recent(MethodContext& c) {
  ordered_json stickers = ordered_json::array();
  std::vector<std::string> hashes;
  stickersDb(c).run("SELECT hash FROM sticker_recent ORDER BY used_at DESC", {},
                    [&](const SqliteDb::Row& row) { hashes.push_back(row.text(0)); });
  for (const auto& hash : hashes) {
    const SeedPack* pack = nullptr;
    if (const auto* sticker = findSticker(hash, &pack)) stickers.push_back(stickerJson(c, *pack, *sticker));
  }
  return stickers;
}

void addRecent(MethodContext& c, const std::string& packId, const std::string& hash) {
  const SeedPack* pack = nullptr;
  // The hash must belong to the named pack, not just exist; uninstall relies on this when it
  // clears recent stickers by pack.
  if (!findSticker(hash, &pack) || packId != pack->id)
    throw RpcFailure(kDomainError, "unknown sticker " + hash + " of pack " + packId);
  const long long order = nextOrder(c, "sticker_recent", "used_at");
  auto& db = stickersDb(c);
  // A sticker sent again keeps its single row and takes the new highest number, which moves it to
  // the front.
  db.run("INSERT INTO sticker_recent (hash, pack, used_at) VALUES (?, ?, ?) "
         "ON CONFLICT (hash) DO UPDATE SET used_at = excluded.used_at",
         {hash, packId, order});
  // Runs after the insert so that the sticker just sent counts among the 24 kept; the lowest
  // numbers go first.
  db.run("DELETE FROM sticker_recent WHERE hash NOT IN "
         "(SELECT hash FROM sticker_recent ORDER BY used_at DESC LIMIT ?)",
         {static_cast<long long>(kRecentLimit)});
}

ordered_json messageSticker(MethodContext& c, const ordered_json& sent) {
  const std::string hash = sent.is_object() ? sent.value("hash", std::string()) : std::string();
  const SeedPack* pack = nullptr;
  const auto* sticker = findSticker(hash, &pack);
  if (!sticker) return ordered_json();
  // Pack and url come from the catalogue and not from the message, of which just the hash is read.
  // Here the pack is a number under "pack"; stickerJson gives it as text under "packID".
  return {{"hash", hash}, {"pack", std::stoll(pack->id)}, {"url", imageUrl(c, sticker->hash, sticker->colour)}};
}

}  // namespace local_backend::sticker_store
