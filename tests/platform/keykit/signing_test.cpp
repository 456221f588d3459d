// What the wallet signs, against the standards' published vectors: RLP items, EIP-155
// and EIP-1559 transactions (the unsigned hash, the signed raw transaction and reading
// it back to its fields and sender) and EIP-712 typed data (the digest of the EIP's own
// examples, and the signature of the example's key).
#include <gtest/gtest.h>

#include <string>

#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/key_texts.h"
#include "platform/keykit/curve.h"
#include "platform/keykit/quantity.h"
#include "platform/keykit/rlp.h"
#include "platform/keykit/signature.h"
#include "platform/keykit/transaction.h"
#include "platform/keykit/typed_data.h"

namespace {

using namespace keykit;

Bytes hex(const std::string& text) { return fromHex(text).value(); }
// Gives a number as big-endian bytes without leading zeros, the form in which the transaction
// fields below are held and RLP writes integers. For example, 20000000000 becomes 04a817c800.
Bytes quantity(const std::string& text) { return shortest(parseUnsigned(text).value()); }
// Goes forward from the private key to the address. The tests compare it with the sender recovered
// from a signature, which arrives at the address from the other side.
std::string addressOfKey(const Bytes& key) { return addressOf(publicKeyOf(key).value()); }

// Takes the characters as raw bytes, without reading them as hex; for hex, the tests pass hex() to
// RlpItem::string.
RlpItem str(const std::string& text) { return RlpItem::string(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())); }

TEST(KeykitRlp, EncodesTheRlpExamplesAndReadsThemBack) {
  const RlpItem empty = RlpItem::list({});
  // The first byte tells kind and length. A string of up to 55 bytes starts with 0x80 plus its
  // length, so dog gives 83; a list starts with 0xc0 plus the length of its content, so cat and
  // dog at four bytes apiece give c8. A single byte below 0x80 stands for itself, while 80 needs a
  // prefix. The Latin sentence has 56 bytes, one too many for the short form, so b8 is followed by
  // the length 38.
  const struct {
    RlpItem item;
    const char* encoded;
  } cases[] = {
      {str("dog"), "83646f67"},
      {RlpItem::list({str("cat"), str("dog")}), "c88363617483646f67"},
      {str(""), "80"},
      {empty, "c0"},
      {RlpItem::string(hex("00")), "00"},
      {RlpItem::string(hex("0f")), "0f"},
      {RlpItem::string(hex("0400")), "820400"},
      {RlpItem::string(hex("80")), "8180"},
      // The set-theoretic representation of three.
      {RlpItem::list({empty, RlpItem::list({empty}), RlpItem::list({empty, RlpItem::list({empty})})}), "c7c0c1c0c3c0c1c0"},
      {str("Lorem ipsum dolor sit amet, consectetur adipisicing elit"),
       "b8384c6f72656d20697073756d20646f6c6f722073697420616d65742c20636f6e7365637465747572206164697069736963696e6720656c6974"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toHex(rlpEncode(c.item)), c.encoded);
    const auto back = rlpDecode(hex(c.encoded));
    // Stops the test here, since the next line reads the decoded item.
    ASSERT_TRUE(back) << c.encoded;
    EXPECT_EQ(*back, c.item) << c.encoded;
  }
  // A list of 1024 bytes needs a two-byte length.
  const RlpItem longList = RlpItem::list(std::vector<RlpItem>(512, RlpItem::string(hex("0101"))));
  // The string of 1021 bytes takes a three-byte header, b9 and 03fd, which makes the list's
  // content exactly 1024 bytes and its own header f9 and 0400.
  const Bytes encoded = rlpEncode(RlpItem::list({RlpItem::string(Bytes(1021, 0xaa))}));
  EXPECT_EQ(toHex(Bytes(encoded.begin(), encoded.begin() + 6)), "f90400b903fd");
  EXPECT_EQ(rlpDecode(encoded), RlpItem::list({RlpItem::string(Bytes(1021, 0xaa))}));
  // Here the length comes from many items instead of one: 512 items of three bytes are 1536 bytes
  // of content.
  EXPECT_EQ(rlpDecode(rlpEncode(longList)), longList);
}

TEST(KeykitRlp, RefusesEverythingButOneCanonicalItem) {
  // Each row breaks one rule of the encoding. The string after b90038 really has 56 bytes, so its
  // fault is just the zero in front of the length. In c3836361748364 the list claims three bytes,
  // but its first item needs four. The last row announces 2^56 bytes, a length that has to be
  // compared with the input before anything is read or reserved.
  const struct {
    std::string encoded, why;
  } cases[] = {
      {"", "nothing"},
      {"8100", "a byte below 0x80 wrapped"},
      {"817f", "a byte below 0x80 wrapped"},
      {"b80161", "a long length form for a short string"},
      {"b90038" + std::string(112, 'a'), "a length with a leading zero"},
      {"f80100", "a long length form for a short list"},
      {"83646f", "a string cut short"},
      {"c88363617483646f", "a list cut short"},
      {"c3836361748364", "a list shorter than its items"},
      {"8001", "a byte after the item"},
      {"c0c0", "two items"},
      {"bf0100000000000000", "a length beyond the input"},
  };
  // Strictness matters because transactions are identified by the hash of their bytes: if two
  // encodings of one item were both read, one transaction could have two hashes.
  for (const auto& c : cases) EXPECT_FALSE(rlpDecode(hex(c.encoded))) << c.why << ": " << c.encoded;
  // Nested lists: as deep as the limit reads, one deeper does not.
  RlpItem item = RlpItem::list({});
  // The start is already a list, so after the loop there are kRlpMaxDepth + 1 lists inside one
  // another, one more than the reader takes.
  for (int i = 0; i < kRlpMaxDepth; ++i) item = RlpItem::list({item});
  EXPECT_FALSE(rlpDecode(rlpEncode(item)));
  // Taking off the outermost list leaves the same item at exactly the limit. That it reads shows
  // the refusal above was for depth.
  EXPECT_TRUE(rlpDecode(rlpEncode(item.items[0])));
}

// EIP-155's example: nonce 9, 20 gwei, 21000 gas, 1 ether to 0x3535…35 on chain 1,
// signed by the key 0x4646…46.
Transaction eip155Example() {
  // The data and the dynamic fee fields are left as they start out, which the example relies on:
  // its data is empty.
  Transaction tx;
  tx.type = TransactionType::Legacy;
  tx.chainId = 1;
  tx.nonce = quantity("9");
  tx.gasPrice = quantity("20000000000");
  tx.gas = quantity("21000");
  // The recipient is held as 20 raw bytes, not as text with 0x in front.
  tx.to = hex("3535353535353535353535353535353535353535");
  tx.value = quantity("1000000000000000000");
  return tx;
}

TEST(KeykitTransaction, Eip155ExampleSignsAndReadsBack) {
  const Bytes key = hex("4646464646464646464646464646464646464646464646464646464646464646");
  const Transaction tx = eip155Example();
  // The list has 44 bytes of content, and 0xc0 + 44 is ec. It ends with 01 80 80, the chain id and
  // two empty strings in the places of r and s, which is how EIP-155 binds a signature to one
  // chain.
  EXPECT_EQ(toHex(unsignedEnvelope(tx)),
            "ec098504a817c800825208943535353535353535353535353535353535353535880de0b6b3a764000080018080");
  const Digest hash = signingHash(tx);
  EXPECT_EQ(toHex(hash), "daf5a779ae972f972197303d7b574746c7ef83eadac0f2791ad23db92e4c8e53");
  // Comparing the signature with published bytes works only because signing is deterministic: the
  // same key and hash give the same r and s on each run.
  const auto signature = signDigest(key, hash);
  ASSERT_TRUE(signature);
  // The three signing fields now hold the signature. The v of 0x25 is 37 = 35 + 2·1 + 0: twice the
  // chain id, plus a recovery id of 0.
  const std::string raw =
      "f86c098504a817c800825208943535353535353535353535353535353535353535880de0b6b3a76400008025a028ef61340bd939bc2195fe5375"
      "67866003e1a15d3c71ff63e1590620aa636276a067cbe9d8997f761aecb703304b3800ccf555c9f3dc64214b297fb1966a3b6d83";
  EXPECT_EQ(toHex(signedEnvelope(tx, *signature)), raw);

  const auto read = decodeSignedTransaction(hex(raw));
  ASSERT_TRUE(read);
  // The chain id is not a field of its own in a signed legacy transaction. It comes back out of v,
  // as (37 - 35) / 2 = 1.
  EXPECT_EQ(read->transaction, tx);
  EXPECT_EQ(read->signature, *signature);
  // The sender is not in the raw bytes either. It is recovered from the signature and the signing
  // hash, which the reader has to rebuild from the decoded fields.
  EXPECT_EQ(read->sender, "0x9d8a62f656a8d1615c1294fd71e9cfb3e4855a4f");
  EXPECT_EQ(read->sender, addressOfKey(key));
  // This is the hash of the signed bytes, by which a transaction is known on the chain, and
  // differs from the signing hash checked above.
  EXPECT_EQ(read->hash, keccak256(hex(raw)));
}

TEST(KeykitTransaction, DynamicFeeTransactionReadsBackToItsFieldsAndSender) {
  const Bytes key = hex("4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318");
  Transaction tx;
  // This type has a priority fee and a maximum fee in place of the gas price, which stays unset.
  // The comparison after decoding would notice if the reader filled it.
  tx.type = TransactionType::DynamicFee;
  tx.chainId = 11155111;
  tx.nonce = quantity("0x2a");
  tx.maxPriorityFeePerGas = quantity("1000000000");
  // 0x77359400 is 2000000000, or 2 gwei, so the priority fee of 1 gwei stays below the maximum.
  tx.maxFeePerGas = quantity("0x77359400");
  tx.gas = quantity("60000");
  tx.to = hex("000000000000000000000000000000000000dead");
  tx.value = quantity("0x16345785d8a0000");
  tx.data = hex("a9059cbb");
  // One entry of the access list: a 20-byte address paired with a list of 32-byte storage keys,
  // here a single one. The nesting has to be exactly this, and the next test shows that another
  // shape is refused.
  tx.accessList = RlpItem::list({RlpItem::list(
      {RlpItem::string(hex("000000000000000000000000000000000000dead")), RlpItem::list({RlpItem::string(Bytes(32, 1))})})});
  const Bytes unsignedBytes = unsignedEnvelope(tx);
  // The type byte stands in front of the RLP list, not inside it. A legacy transaction starts with
  // the list itself, so with 0xc0 or more, and the first byte is enough to tell the two apart.
  ASSERT_EQ(unsignedBytes[0], 0x02);
  const auto signature = signDigest(key, signingHash(tx));
  ASSERT_TRUE(signature);
  const Bytes raw = signedEnvelope(tx, *signature);
  ASSERT_EQ(raw[0], 0x02);

  const auto read = decodeSignedTransaction(raw);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->transaction, tx);
  // 0x2a is 42. The field holds bytes, so this checks the value and not just that both sides hold
  // the same bytes.
  EXPECT_EQ(toUint64(read->transaction.nonce), 42u);
  EXPECT_EQ(quantityText(read->transaction.value), "0x16345785d8a0000");
  EXPECT_EQ(read->transaction.chainId, 11155111u);
  EXPECT_EQ(read->signature, *signature);
  EXPECT_EQ(read->sender, addressOfKey(key));
  // A literal beside the computed address, so a mistake shared by recovery and addressOfKey would
  // still show.
  EXPECT_EQ(read->sender, "0x2c7536e3605d9c16a7a3d7b1898e529396a65c23");

  // A contract creation (no recipient) reads back as one.
  Transaction creation = tx;
  creation.to.clear();
  // The recipient is part of what is signed, so the changed transaction needs a new signature; the
  // old one would lead to some other sender.
  const auto created = decodeSignedTransaction(signedEnvelope(creation, *signDigest(key, signingHash(creation))));
  ASSERT_TRUE(created);
  EXPECT_TRUE(created->transaction.to.empty());
}

TEST(KeykitTransaction, RefusesRawTransactionsThatAreNotCanonicallySigned) {
  const Bytes key = hex("4646464646464646464646464646464646464646464646464646464646464646");
  const Transaction legacy = eip155Example();
  const auto signature = *signDigest(key, signingHash(legacy));
  Transaction dynamic = legacy;
  dynamic.type = TransactionType::DynamicFee;
  // The gas price is copied before the next line clears it. In the other order the maximum fee
  // would be empty.
  dynamic.maxFeePerGas = dynamic.gasPrice;
  dynamic.gasPrice.clear();
  const auto dynamicSignature = *signDigest(key, signingHash(dynamic));
  // The same fields as RLP items, changed one way or another.
  const auto legacyItems = rlpDecode(signedEnvelope(legacy, signature))->items;
  const Bytes dynamicSigned = signedEnvelope(dynamic, dynamicSignature);
  // Skips the type byte. With it, the decoder would read 02 as a complete one-byte item and refuse
  // the list after it as extra bytes.
  const auto dynamicItems = rlpDecode(std::span(dynamicSigned).subspan(1))->items;
  // Takes the items by value, so each case starts from the unchanged fields and differs from them
  // in one place. Legacy fields run nonce, gas price, gas, recipient, value, data, v, r, s from
  // index 0. In the dynamic form the chain id is 0, the access list 8 and the y parity 9.
  const auto changed = [](std::vector<RlpItem> items, std::size_t index, RlpItem value) {
    items[index] = std::move(value);
    return items;
  };
  // Puts the fields together again without signing, so the old r and s stay. The cases therefore
  // have to be refused for their form; a changed field that was still well formed would merely
  // give another sender.
  const auto legacyRaw = [](std::vector<RlpItem> items) { return rlpEncode(RlpItem::list(std::move(items))); };
  // Does the same for the dynamic form and puts back the type byte that was skipped when the items
  // were read.
  const auto dynamicRaw = [](std::vector<RlpItem> items) {
    Bytes out{0x02};
    const Bytes body = rlpEncode(RlpItem::list(std::move(items)));
    out.insert(out.end(), body.begin(), body.end());
    return out;
  };
  // s reflected into the upper half of the order: the same signer, refused all the same.
  RecoverableSignature high = signature;
  {
    // The order n of the secp256k1 curve. If s is valid for a hash, so is n - s, and keeping to
    // the lower half leaves one signature of the two.
    const Bytes order = hex("fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141");
    int borrow = 0;
    // Subtracts s from n by hand, starting at index 31 because the numbers are big-endian and the
    // borrow moves towards the front.
    for (int i = 31; i >= 0; --i) {
      // In the last byte, 0x41 - 0x83 is 65 - 131 = -66. Adding 256 gives 190, or 0xbe, and the
      // next byte to the left pays a borrow of 1.
      const int d = order[i] - signature.s[i] - borrow;
      high.s[i] = static_cast<std::uint8_t>((d + 256) % 256);
      borrow = d < 0;
    }
    // Negating s belongs to the mirrored curve point, whose Y has the other parity. Without this
    // flip, recovery would give a different address.
    high.recoveryId ^= 1;
  }
  // Shows that the reflected signature still recovers the same signer, so its refusal below can be
  // due only to the high s and not to a slip in the subtraction.
  ASSERT_EQ(recoverAddress(signingHash(legacy), high), addressOfKey(key));
  // A legacy v is 27 or 28, or at least 37 for a real chain: 0x23 is 35, which would mean chain 0,
  // and 0x1d is 29, which belongs to neither form. Nine bytes are one too many for a 64-bit chain
  // id, and 33 one too many for a 256-bit value.
  const struct {
    Bytes raw;
    const char* why;
  } cases[] = {
      {signedEnvelope(legacy, high), "a high s"},
      {legacyRaw(changed(legacyItems, 6, RlpItem::string(hex("23")))), "a v of no chain (35)"},
      {legacyRaw(changed(legacyItems, 6, RlpItem::string(hex("1d")))), "a v of 29"},
      {legacyRaw(changed(legacyItems, 0, RlpItem::string(hex("0009")))), "a nonce with a leading zero"},
      {legacyRaw(changed(legacyItems, 3, RlpItem::string(hex("3535")))), "a recipient of two bytes"},
      {legacyRaw(changed(legacyItems, 4, RlpItem::string(Bytes(33, 1)))), "a value of 33 bytes"},
      {legacyRaw(changed(legacyItems, 7, RlpItem::string({}))), "a zero r"},
      {legacyRaw(changed(legacyItems, 5, RlpItem::list({}))), "data as a list"},
      {legacyRaw(std::vector<RlpItem>(legacyItems.begin(), legacyItems.end() - 1)), "eight fields"},
      {dynamicRaw(changed(dynamicItems, 9, RlpItem::string(hex("02")))), "a y parity of 2"},
      {dynamicRaw(changed(dynamicItems, 8, RlpItem::list({RlpItem::string(hex("01"))}))), "an access list of another shape"},
      {dynamicRaw(changed(dynamicItems, 0, RlpItem::string(Bytes(9, 1)))), "a chain id beyond 64 bits"},
      {[&] {
         Bytes raw = signedEnvelope(dynamic, dynamicSignature);
         // Only the type byte changes. The list behind it is still a well-formed dynamic fee
         // transaction, so the reader has to decide by the type.
         raw[0] = 0x01;
         return raw;
       }(),
       "another transaction type"},
      {[&] {
         Bytes raw = signedEnvelope(legacy, signature);
         raw.push_back(0);
         return raw;
       }(),
       "a byte after the transaction"},
  };
  for (const auto& c : cases) EXPECT_FALSE(decodeSignedTransaction(c.raw)) << c.why;
  // The unchanged items read: the cases above fail for their change alone.
  EXPECT_TRUE(decodeSignedTransaction(legacyRaw(legacyItems)));
  EXPECT_TRUE(decodeSignedTransaction(dynamicRaw(dynamicItems)));
  // A legacy transaction signed before EIP-155 (v 27 or 28) reads, without a chain id.
  Transaction chainless = legacy;
  // Chain id 0 means no chain: the signing form then leaves out the three extra fields, and v
  // becomes 27 plus the recovery id. The hash is a different one, so the transaction is signed
  // anew below.
  chainless.chainId = 0;
  const auto old = decodeSignedTransaction(signedEnvelope(chainless, *signDigest(key, signingHash(chainless))));
  ASSERT_TRUE(old);
  EXPECT_EQ(old->transaction.chainId, 0u);
  EXPECT_EQ(old->sender, addressOfKey(key));
}

// EIP-712's own example: Cow mails Bob.
const std::string kMail = R"({
  "types": {
    "EIP712Domain": [{"name":"name","type":"string"},{"name":"version","type":"string"},
                     {"name":"chainId","type":"uint256"},{"name":"verifyingContract","type":"address"}],
    "Person": [{"name":"name","type":"string"},{"name":"wallet","type":"address"}],
    "Mail": [{"name":"from","type":"Person"},{"name":"to","type":"Person"},{"name":"contents","type":"string"}]
  },
  "primaryType": "Mail",
  "domain": {"name":"Ether Mail","version":"1","chainId":1,"verifyingContract":"0xCcCCccccCCCCcCCCCCCcCcCccCcCCCcCcccccccC"},
  "message": {"from":{"name":"Cow","wallet":"0xCD2a3d9F938E13CD947Ec05AbC7FE734Df8DD826"},
              "to":{"name":"Bob","wallet":"0xbBbBBBBbbBBBbbbBbbBbbbbBBbBbbbbBbBbbBBbB"},
              "contents":"Hello, Bob!"}
})";

// The version 4 form of the example, with lists of wallets and of recipients.
const std::string kMailV4 = R"({
  "types": {
    "EIP712Domain": [{"name":"name","type":"string"},{"name":"version","type":"string"},
                     {"name":"chainId","type":"uint256"},{"name":"verifyingContract","type":"address"}],
    "Person": [{"name":"name","type":"string"},{"name":"wallets","type":"address[]"}],
    "Mail": [{"name":"from","type":"Person"},{"name":"to","type":"Person[]"},{"name":"contents","type":"string"}],
    "Group": [{"name":"name","type":"string"},{"name":"members","type":"Person[]"}]
  },
  "primaryType": "Mail",
  "domain": {"name":"Ether Mail","version":"1","chainId":1,"verifyingContract":"0xCcCCccccCCCCcCCCCCCcCcCccCcCCCcCcccccccC"},
  "message": {
    "from": {"name":"Cow","wallets":["0xCD2a3d9F938E13CD947Ec05AbC7FE734Df8DD826","0xDeaDbeefdEAdbeefdEadbEEFdeadbeEFdEaDbeeF"]},
    "to": [{"name":"Bob","wallets":["0xbBbBBBBbbBBBbbbBbbBbbbbBBbBbbbbBbBbbBBbB","0xB0BdaBea57B0BDABeA57b0bdABEA57b0BDabEa57",
                                    "0xB0B0b0b0b0b0B000000000000000000000000000"]}],
    "contents": "Hello, Bob!"
  }
})";

TEST(KeykitTypedData, EipMailExampleDigestAndSignature) {
  // This message has no arrays and no missing members, the places where the two versions part, so
  // both have to give the published digest.
  for (const auto version : {TypedDataVersion::V3, TypedDataVersion::V4}) {
    const Digest digest = typedDataDigest(kMail, version);
    EXPECT_EQ(toHex(digest), "be609aee343fb3c4b28e1df9e632fca64fcfaede20f02e86244efddf30957bd2");
    // The example's key is keccak256("cow"); its published signature has v 28.
    const Digest cow = keccak256(std::string_view("cow"));
    // The digest of "cow" is used directly as the 32-byte private key.
    const auto signature = signDigest(cow, digest);
    ASSERT_TRUE(signature);
    EXPECT_EQ(toHex(signature->r), "4355c47d63924e8a72e509b65029052eb6c299d53a04e167c5775fd466751c9d");
    EXPECT_EQ(toHex(signature->s), "07299936d304c153f6443dfa05f40ff007d72911b6f72307f996231605b91562");
    // The recovery id is v without its offset: 28 - 27 = 1.
    EXPECT_EQ(signature->recoveryId, 1);
    // The recovered address is the wallet of the sender named in the message, in lower case.
    EXPECT_EQ(recoverAddress(digest, *signature), "0xcd2a3d9f938e13cd947ec05abc7fe734df8dd826");
  }
  EXPECT_EQ(toHex(typedDataDigest(kMailV4, TypedDataVersion::V4)),
            "a85c2e2b118698e88db68a8105b794a8cc7cec074e89ef991cb4f5f533819cc2");
  // The same text is refused under version 3, which has no encoding for arrays.
  EXPECT_THROW(typedDataDigest(kMailV4, TypedDataVersion::V3), TypedDataError);
}

// Replaces the first `from` in the text with `to`.
std::string with(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  // Names the missing text before replace() throws for a position past the end. Without it, a
  // change to the example's spacing would show up as a bare exception.
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(KeykitTypedData, VersionsDifferWhereTheyShould) {
  // The comma after the member goes too; leaving it would make the text invalid JSON, and the test
  // would then check the parser instead.
  const std::string noTo = with(kMail, R"("to":{"name":"Bob","wallet":"0xbBbBBBBbbBBBbbbBbbBbbbbBBbBbbbbBbBbbBBbB"},)", "");
  const std::string nullTo = with(kMail, R"({"name":"Bob","wallet":"0xbBbBBBBbbBBBbbbBbbBbbbbBBbBbbbbBbBbbBBbB"})", "null");
  // Version 4 takes a missing or null struct as 32 zero bytes, version 3 leaves a
  // missing member out and refuses a null one.
  EXPECT_EQ(typedDataDigest(noTo, TypedDataVersion::V4), typedDataDigest(nullTo, TypedDataVersion::V4));
  // Guards the equality above: two digests that both ignored the recipient would also be equal.
  EXPECT_NE(typedDataDigest(noTo, TypedDataVersion::V4), typedDataDigest(kMail, TypedDataVersion::V4));
  // One text gives two digests here, so a signature has to be checked under the version it was
  // made with.
  EXPECT_NE(typedDataDigest(noTo, TypedDataVersion::V3), typedDataDigest(noTo, TypedDataVersion::V4));
  EXPECT_THROW(typedDataDigest(nullTo, TypedDataVersion::V3), TypedDataError);
  // A missing atom is refused by version 4 and left out by version 3.
  const std::string noContents = with(kMail, R"(,
              "contents":"Hello, Bob!")", "");
  EXPECT_THROW(typedDataDigest(noContents, TypedDataVersion::V4), TypedDataError);
  EXPECT_NO_THROW(typedDataDigest(noContents, TypedDataVersion::V3));
  // The domain's type may be left to the domain's standard members.
  const std::string noDomainType = with(kMail, R"("EIP712Domain": [{"name":"name","type":"string"},{"name":"version","type":"string"},
                     {"name":"chainId","type":"uint256"},{"name":"verifyingContract","type":"address"}],)", "");
  // The type is put together from the members the domain has, in the standard's order: name,
  // version, chain id, contract. The order counts, since the type's text is hashed as well.
  EXPECT_EQ(toHex(typedDataDigest(noDomainType, TypedDataVersion::V4)),
            "be609aee343fb3c4b28e1df9e632fca64fcfaede20f02e86244efddf30957bd2");
  // Numbers as texts, decimal or hex, are the same number.
  EXPECT_EQ(typedDataDigest(with(kMail, R"("chainId":1)", R"("chainId":"0x01")"), TypedDataVersion::V4),
            typedDataDigest(kMail, TypedDataVersion::V4));
  EXPECT_EQ(typedDataDigest(with(kMail, R"("chainId":1)", R"("chainId":"1")"), TypedDataVersion::V4),
            typedDataDigest(kMail, TypedDataVersion::V4));
}

// A one-member message {"v": value} of the type.
std::string single(const std::string& type, const std::string& value) {
  // Both arguments go into the JSON as they are, without quoting. A text value has to bring its
  // own quotes, which is why rows below pass "\"-1\"" for a text and "-128" for a number.
  return R"({"types":{"EIP712Domain":[],"M":[{"name":"v","type":")" + type + R"("}]},"primaryType":"M","domain":{},)"
         R"("message":{"v":)" + value + "}}";
}

// keccak256(19 01 ‖ hashStruct(EIP712Domain {}) ‖ keccak256(typeHash ‖ word)).
std::string singleDigest(const std::string& type, const std::string& word) {
  // A struct's hash covers its type hash followed by its members. The domain has none here, so it
  // is the hash of the type hash alone, hence the two calls in a row.
  const Digest domain = keccak256(keccak256(std::string_view("EIP712Domain()")));
  // The name of the type and its member are the ones single() uses, as in "M(uint8 v)"; changing
  // them in one place alone breaks each accepted row.
  const Digest typeHash = keccak256("M(" + type + " v)");
  Bytes encoded(typeHash.begin(), typeHash.end());
  const Bytes value = hex(word);
  encoded.insert(encoded.end(), value.begin(), value.end());
  const Digest message = keccak256(encoded);
  // The final input is 2 + 32 + 32 = 66 bytes. It is built from keccak256 alone, so the accepted
  // rows compare the encoder with a separate calculation and not with itself.
  Bytes all{0x19, 0x01};
  all.insert(all.end(), domain.begin(), domain.end());
  all.insert(all.end(), message.begin(), message.end());
  return toHex(keccak256(all));
}

TEST(KeykitTypedData, AtomsEncodeAsTheirWordsAndOutOfRangeValuesAreRefused) {
  // 32 bytes of ff serve two purposes: the largest uint256 and, in two's complement, -1 for a
  // signed type of whatever width.
  const std::string ones(64, 'f');
  // Numbers and addresses are padded on the left, fixed bytes on the right, and a negative number
  // fills the space with ones: -128 is 31 bytes of ff and then 80. Array elements take a full word
  // each before hashing, and no length is added, so uint8[] and uint8[2] give the same word. The
  // text 0x is empty for bytes but two characters for a string.
  const struct {
    std::string type, value, word;
  } accepted[] = {
      {"uint8", "255", std::string(62, '0') + "ff"},
      {"int8", "-128", std::string(62, 'f') + "80"},
      {"int8", "\"-1\"", ones},
      {"int256", "\"-0x01\"", ones},
      {"int16", "127", std::string(62, '0') + "7f"},
      {"uint256", "\"0x" + ones + "\"", ones},
      {"bool", "true", std::string(63, '0') + "1"},
      {"address", "\"0xCD2a3d9F938E13CD947Ec05AbC7FE734Df8DD826\"", std::string(24, '0') + "cd2a3d9f938e13cd947ec05abc7fe734df8dd826"},
      {"bytes4", "\"0xa9059cbb\"", "a9059cbb" + std::string(56, '0')},
      {"bytes32", "\"0x" + ones + "\"", ones},
      {"bytes", "\"0x\"", toHex(keccak256(std::string_view()))},
      {"string", "\"0x\"", toHex(keccak256(std::string_view("0x")))},
      {"bytes", "\"hi\"", toHex(keccak256(std::string_view("hi")))},
      {"uint8[]", "[1,2]", toHex(keccak256(hex(std::string(63, '0') + "1" + std::string(63, '0') + "2")))},
      {"uint8[2]", "[1,2]", toHex(keccak256(hex(std::string(63, '0') + "1" + std::string(63, '0') + "2")))},
      {"uint8[][]", "[[]]", toHex(keccak256(keccak256(std::string_view())))},
  };
  for (const auto& c : accepted)
    EXPECT_EQ(toHex(typedDataDigest(single(c.type, c.value), TypedDataVersion::V4)), singleDigest(c.type, c.word))
        << c.type << " " << c.value;

  // The number rows sit just outside the range: int8 runs from -128 to 127, and uint8 ends at 255.
  // Widths go in steps of 8 up to 256 bits, so uint7 and uint264 do not exist, nor does bytes33. A
  // number beyond its type is refused, not wrapped, since wrapping would sign another value than
  // the one shown.
  const struct {
    std::string text, why;
  } refused[] = {
      {single("uint8", "256"), "uint8 of 256"},
      {single("uint8", "-1"), "a negative uint"},
      {single("int8", "128"), "int8 of 128"},
      {single("int8", "-129"), "int8 of -129"},
      {single("uint256", "\"0x1" + ones + "\""), "beyond 256 bits"},
      {single("uint256", "1.5"), "a fraction"},
      {single("uint256", "\"12a\""), "no number"},
      {single("uint7", "1"), "no such width"},
      {single("uint264", "1"), "no such width"},
      {single("bytes33", "\"0x00\""), "no such width"},
      {single("bytes2", "\"0x000000\""), "longer than its type"},
      {single("bool", "\"true\""), "a text as a bool"},
      {single("address", "\"0x1234\""), "a short address"},
      {single("address", "\"cd2a3d9f938e13cd947ec05abc7fe734df8dd826\""), "an address without 0x"},
      {single("string", "1"), "a number as a string"},
      {single("uint8[2]", "[1]"), "a fixed array of another length"},
      {single("uint8[]", "1"), "a number as an array"},
      {single("Nothing", "1"), "an unknown type"},
      {single("M", "1"), "a struct that is no object"},
      {"not json", "no JSON"},
      {"[]", "no object"},
      {R"({"types":{"M":[]},"domain":{},"message":{}})", "no primary type"},
      {R"({"types":{"M":[]},"primaryType":"N","domain":{},"message":{}})", "an unknown primary type"},
      {R"({"types":{"M":[]},"primaryType":"M","domain":{}})", "no message"},
      {R"({"types":{"M":[]},"primaryType":"M","domain":{"owner":"x"},"message":{}})", "a domain member of no type"},
      {R"({"types":{"M":[{"name":"v"}]},"primaryType":"M","domain":{},"message":{}})", "a field without a type"},
      {single("uint8[]", std::string(kTypedDataMaxNesting + 3, '[') + std::string(kTypedDataMaxNesting + 3, ']')),
       "nested too deeply"},
  };
  // EXPECT_THROW names the type, so another exception fails the row. Even text that is no JSON has
  // to surface as TypedDataError, and a caller needs to catch just that one.
  for (const auto& c : refused) EXPECT_THROW(typedDataDigest(c.text, TypedDataVersion::V4), TypedDataError) << c.why;
}

}  // namespace
