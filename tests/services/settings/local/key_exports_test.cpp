// The local backend's key exports seen through the client: every form of one chat
// key leads back to the same key, and the visual identity follows from the key alone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/utils/chat_key_checks.h"
#include "services/global/key_conversions.h"
#include "services/global/user_profile.h"
#include "services/global/utils.h"

namespace {

// The public key of the private key 1: the curve's generator point.
const QString kKey =
    "0x0479be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798"
    "483ada7726a3c4655da4fbfc0e1108a8fd17b448a68554199c47d08ffb10d4b8";
// Only the alias comparison uses this second key; without it, a generateAlias that gave every key
// the same name would pass.
const QString kOtherKey =
    "0x04c6047f9441ed7d6d3045406e95c07cd85c778e4b8cef3ca7abac09b95c709ee5"
    "1ae168fea63dc339a3c58419466ceaeef7f632653266d0e1236431a950cfe52a";

TEST(KeyExports, EveryFormLeadsBackToTheSameKey) {
  global::Utils utils;
  const QString chatKey = utils.getCompressedPk(kKey);
  EXPECT_TRUE(isCompressedChatKey(chatKey.toStdString())) << chatKey.toStdString();
  EXPECT_EQ(chatKey.size(), 49);
  EXPECT_EQ(QString::fromStdString(global::toCompressedPk(kKey.toStdString())), chatKey);
  EXPECT_EQ(utils.getDecompressedPk(chatKey), kKey);

  const QString communityKey = utils.compressCommunityKey(kKey);
  // The uncompressed form is 04, x, y. Compression keeps x and replaces y with its parity: this y
  // ends in b8, so it is even and the prefix is 02.
  EXPECT_EQ(communityKey, "0x0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798");
  // y is no longer in the text here, so it has to be recomputed from x and the parity prefix.
  EXPECT_EQ(utils.decompressCommunityKey(communityKey), kKey);
  // One call converts both ways, choosing the direction from the form it is given.
  EXPECT_EQ(utils.changeCommunityKeyCompression(chatKey), communityKey);
  EXPECT_EQ(utils.changeCommunityKeyCompression(communityKey), chatKey);

  // The length and prefix are right, but x = y = 0 does not satisfy y² = x³ + 7, so the answer is
  // empty.
  EXPECT_EQ(utils.getCompressedPk("0x04" + QString(128, '0')), "");  // not on the curve
  EXPECT_EQ(utils.getDecompressedPk("zQ3shNotAKey"), "");
}

TEST(KeyExports, AliasEmojiHashAndColourDeriveFromTheKey) {
  global::Utils utils;
  const QString alias = utils.generateAlias(kKey);
  EXPECT_EQ(alias.split(' ').size(), 3) << alias.toStdString();
  EXPECT_EQ(utils.generateAlias(kKey), alias);
  EXPECT_TRUE(utils.isAlias(alias));
  // Three capitalised words have the shape of an alias, so shape alone must not be enough.
  EXPECT_FALSE(utils.isAlias("Not An Alias"));
  EXPECT_NE(utils.generateAlias(kOtherKey), alias);

  const QString chatKey = utils.getCompressedPk(kKey);
  const auto hash = nlohmann::json::parse(utils.getEmojiHashAsJson(kKey).toStdString());
  EXPECT_EQ(hash.size(), 14u);
  EXPECT_EQ(utils.getEmojiHashAsJson(chatKey), utils.getEmojiHashAsJson(kKey));
  const qlonglong colour = utils.getColorId(kKey);
  EXPECT_GE(colour, 0);
  EXPECT_LT(colour, 12);
  EXPECT_EQ(utils.getColorId(chatKey), colour);
  // A prefix without coordinates gives an empty JSON array, not empty text, so the result still
  // parses.
  EXPECT_EQ(utils.getEmojiHashAsJson("0x04"), "[]");

  global::UserProfile profile;
  profile.setFixedData("", "", kKey, false, false);
  EXPECT_EQ(profile.getCompressedPubKey(), chatKey);
}

}  // namespace
