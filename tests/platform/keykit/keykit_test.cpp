// The key kit against the published BIP39, BIP32, BIP44 and EIP-55 test vectors:
// every expected value below is a literal from those vectors, never computed here.
#include <gtest/gtest.h>

#include <string>

#include "platform/keykit/byte_codec.h"
#include "platform/keykit/curve.h"
#include "platform/keykit/extended_key.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/key_ring.h"
#include "platform/keykit/key_texts.h"
#include "platform/keykit/mnemonic.h"
#include "platform/keykit/sealing.h"
#include "platform/keykit/visual_identity.h"

namespace {

using namespace keykit;

// The words stand for 16 zero bytes of entropy. 128 bits plus a 4-bit checksum make 132 bits,
// which is twelve words of 11 bits; the first eleven are number 0 in the word list. The last holds
// seven zero bits and the checksum 0011, so it is number 3, "about". Several tests below share
// this phrase, so changing it invalidates their seeds, keys and addresses too.
const std::string kAbout =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";

// Unwraps without a check, so it is for literals known to be good hex: a mistyped one ends the
// test with an exception instead of comparing as empty bytes.
Bytes hex(const std::string& text) { return fromHex(text).value(); }

// The members are borrowed pointers. The literals live as long as the program, and so does kAbout,
// whose c_str() is one of them.
struct PhraseVector {
  const char* entropy;
  const char* phrase;
  const char* seedWithTrezor;  // seed with the passphrase "TREZOR"
};

TEST(KeykitMnemonic, PublishedEntropyPhraseAndSeedVectors) {
  // Both phrase lengths are covered: 16 bytes of entropy give twelve words, and 32 bytes give
  // twenty-four, as 256 bits plus an 8-bit checksum are 24 times 11.
  const PhraseVector vectors[] = {
      {"00000000000000000000000000000000", kAbout.c_str(),
       "c55257c360c07c72029aebc1b53c05ed0362ada38ead3e3e9efa3708e53495531f09a6987599d18264c1e1c92f2cf141630c7a3c4ab7c8"
       "1b2f001698e7463b04"},
      {"7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f", "legal winner thank year wave sausage worth useful legal winner thank yellow",
       "2e8905819b8723fe2c1d161860e5ee1830318dbf49a83bd451cfb8440c28bd6fa457fe1296106559a3c80937a1c1069be3a3a5bd381ee6"
       "260e8d9739fce1f607"},
      {"80808080808080808080808080808080", "letter advice cage absurd amount doctor acoustic avoid letter advice cage above",
       "d71de856f81a8acc65e6fc851a38d4d7ec216fd0796d0a6827a3ad6ed5511a30fa280f12eb2e47ed2ac03b5c462a0358d18d69fe4f985e"
       "c81778c1b370b652a8"},
      {"ffffffffffffffffffffffffffffffff", "zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo wrong",
       "ac27495480225222079d7be181583751e86f571027b0497b5b5d11218e0a8a13332572917f0f8e5a589620c6f15b11c61dee327651a14c"
       "34e18231052e48c069"},
      {"0000000000000000000000000000000000000000000000000000000000000000",
       "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
       "abandon abandon abandon abandon abandon abandon abandon abandon abandon art",
       "bda85446c68413707090a52022edd26a1c9462295029f2e60cd7c4f2bbd3097170af7a4d73245cafa9c3cca8d561a7c3de6f5d4a10be8e"
       "d2a5e608d68f92fcc8"},
  };
  for (const auto& v : vectors) {
    EXPECT_EQ(phraseFromEntropy(hex(v.entropy)), v.phrase);
    // A phrase that is already normal has to come back unchanged. value_or turns a refusal into a
    // plain mismatch, so the remaining vectors still run.
    EXPECT_EQ(normalisedPhrase(v.phrase).value_or(""), v.phrase);
    // The seed is 64 bytes, 128 hex digits. It is stretched from the text of the words and the
    // passphrase, not from the entropy, which is why the exact spelling and spacing of the phrase
    // matter.
    EXPECT_EQ(toHex(seedFromPhrase(v.phrase, "TREZOR")), v.seedWithTrezor) << v.phrase;
  }
  // Leaving out the passphrase gives another seed from the same words as the first vector. BIP39
  // has no wrong passphrase: a different one simply leads to different keys.
  EXPECT_EQ(toHex(seedFromPhrase(kAbout)),
            "5eb00bbddcf069084889a8ab9155568165f5c453ccb85e70811aaed6f6da5fc19a5ac40b389cd370d086206dec8aa6c43daea6690f"
            "20ad3d8d48b2d2ce9e38e4");
}

TEST(KeykitMnemonic, RefusesBadPhrasesAndNormalisesWhitespace) {
  // The accepted rows are spellings of one phrase, and the loop compares them with kAbout. A valid
  // row with other words would need an expected text of its own.
  struct Case {
    std::string phrase;
    bool valid;
  } cases[] = {
      {kAbout, true},
      {"  abandon\tabandon abandon abandon abandon abandon abandon abandon abandon abandon abandon\n about \r\n", true},
      {"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon", false},  // checksum
      {"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about", false},           // 11 words
      {"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon veltrix", false},  // not listed
      {"Abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // Normalising and checking are one step: the result is either the phrase with single spaces
    // and no outer whitespace, or nothing. Case is not repaired, so the row with a capital A is
    // refused.
    const auto normal = normalisedPhrase(c.phrase);
    EXPECT_EQ(normal.has_value(), c.valid) << c.phrase;
    if (normal) EXPECT_EQ(*normal, kAbout);
  }
  const std::string drawn = randomPhrase();
  EXPECT_TRUE(normalisedPhrase(drawn).has_value()) << drawn;
  // Eleven spaces mean twelve words, since the line before has shown that the phrase is well
  // formed.
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), ' '), 11);
  // Two draws of 128 random bits practically cannot agree, so equal phrases would mean that the
  // source of randomness repeats itself.
  EXPECT_NE(drawn, randomPhrase());
}

TEST(KeykitExtendedKey, PublishedBip32VectorOne) {
  // This seed is 16 bytes, the shortest BIP32 allows, unlike the 64-byte seeds that phrases give.
  const auto master = ExtendedKey::fromSeed(hex("000102030405060708090a0b0c0d0e0f")).value();
  // Order matters here: each path extends the one before it, and the checks after the loop use
  // entries 4 and 5 by position as parent and child. The third step is written with h in one row
  // and an apostrophe in others, as both spellings mark a hardened step.
  const std::pair<const char*, const char*> chain[] = {
      {"m", "xpub661MyMwAqRbcFtXgS5sYJABqqG9YLmC4Q1Rdap9gSE8NqtwybGhePY2gZ29ESFjqJoCu1Rupje8YtGqsefD265TMg7usUDFdp6W1EGMcet8"},
      {"m/0'", "xpub68Gmy5EdvgibQVfPdqkBBCHxA5htiqg55crXYuXoQRKfDBFA1WEjWgP6LHhwBZeNK1VTsfTFUHCdrfp1bgwQ9xv5ski8PX9rL2dZXvgGDnw"},
      {"m/0'/1", "xpub6ASuArnXKPbfEwhqN6e3mwBcDTgzisQN1wXN9BJcM47sSikHjJf3UFHKkNAWbWMiGj7Wf5uMash7SyYq527Hqck2AxYysAA7xmALppuCkwQ"},
      {"m/0h/1/2h", "xpub6D4BDPcP2GT577Vvch3R8wDkScZWzQzMMUm3PWbmWvVJrZwQY4VUNgqFJPMM3No2dFDFGTsxxpG5uJh7n7epu4trkrX7x7DogT5Uv6fcLW5"},
      {"m/0'/1/2'/2", "xpub6FHa3pjLCk84BayeJxFW2SP4XRrFd1JYnxeLeU8EqN3vDfZmbqBqaGJAyiLjTAwm6ZLRQUMv1ZACTj37sR62cfN7fe5JnJ7dh8zL4fiyLHV"},
      {"m/0'/1/2'/2/1000000000", "xpub6H1LXWLaKsWFhvm6RVpEL9P4KfRZSW7abD2ttkWP3SSQvnyA8FSVqNTEcYFgJS2UaFcxupHiYkro49S8yGasTvXEYBVPamhGW6cFJodrTHy"},
  };
  // Each path starts again from the master key, so a mistake in one step shows in its own row and
  // in the deeper ones.
  for (const auto& [path, xpub] : chain) EXPECT_EQ(master.derive(path).value().xpub(), xpub) << path;

  // Normal children from the xpub alone agree with those from the private key.
  const auto fromXpub = ExtendedKey::fromXpub(chain[4].second).value();
  EXPECT_FALSE(fromXpub.hasPrivateKey());
  EXPECT_EQ(fromXpub.xpub(), chain[4].second);
  // 1000000000 is below 2^31, so this is a normal child, whose derivation needs just the parent's
  // public key and chain code.
  EXPECT_EQ(fromXpub.child(1000000000).value().xpub(), chain[5].second);
  // A hardened child mixes in the parent's private key, which an xpub does not hold, so the result
  // has to be empty.
  EXPECT_FALSE(fromXpub.child(kHardened).has_value());
  // The master xpub with its last character changed from 8 to 9: the Base58Check checksum no
  // longer matches, and the key is refused before use.
  EXPECT_FALSE(ExtendedKey::fromXpub("xpub661MyMwAqRbcFtXgS5sYJABqqG9YLmC4Q1Rdap9gSE8NqtwybGhePY2gZ29ESFjqJoCu1Rupje8YtGqsefD265TMg7usUDFdp6W1EGMcet9"));
  // 2147483648 is 2^31, one past the largest number a step can have, because the top bit of the
  // 32-bit index marks hardening. The other texts have an empty step, a doubled mark, a sign, a
  // letter or no leading m.
  for (const char* bad : {"", "m/", "m//0", "m/x", "m/0''", "m/2147483648", "/0", "m/-1"})
    EXPECT_FALSE(DerivationPath::parse(bad).has_value()) << bad;
}

TEST(KeykitKeyRing, StandardWalletAddressesOfThePublishedPhrase) {
  auto ring = KeyRing::fromPhrase(kAbout).value();
  // The last number of the path picks the account. The addresses are in lower case, the form
  // derive() returns; the mixed-case checksum form comes from checksumAddress().
  const std::pair<const char*, const char*> accounts[] = {
      {"m/44'/60'/0'/0/0", "0x9858effd232b4033e47d90003d41ec34ecaeda94"},
      {"m/44'/60'/0'/0/1", "0x6fac4d18c912343bf86fa7049364dd4e424ab9c0"},
      {"m/44'/60'/0'/0/2", "0xb6716976a3ebe8d39aceb04372f22ff8e6802d7a"},
  };
  for (const auto& [path, address] : accounts) EXPECT_EQ(ring.derive(path).value().address, address) << path;
  // Ties kDefaultWalletPath to the first account above: this is the private key of the address
  // ending in da94.
  EXPECT_EQ(toHex(ring.derive(kDefaultWalletPath)->privateKey),
            "1ab42cc412b618bdea3a599e3c9bae199ebf030895b039e9db1e30dafb12b727");
  // The digits stay the same and only the case of the letters changes, chosen by the Keccak hash
  // of the lower-case address.
  EXPECT_EQ(checksumAddress(accounts[0].second), "0x9858EfFD232B4033E47d90003D41EC34EcaEda94");

  // The key UID is the hash of the master key; the account under the wallet root
  // xpub's child 0 is the default wallet account.
  EXPECT_EQ(ring.keyUid(), "0x" + toHex(keccak256(ring.publicKey())));
  // Passing through the xpub text drops the private half, so the next check shows that a watching
  // wallet finds the same address without any secret.
  const auto root = ExtendedKey::fromXpub(ring.extendedKey(kWalletRootPath)->xpub()).value();
  EXPECT_EQ(deriveFromXpub(root, "0")->address, accounts[0].second);
  EXPECT_FALSE(KeyRing::fromPhrase("abandon about").has_value());
}

TEST(KeykitKeyRing, ImportedPrivateKeyIsItsOwnKeypair) {
  // The private key 1 makes the public key 1·G, the generator of secp256k1 itself, so the expected
  // point can be looked up in the curve's definition.
  auto ring = KeyRing::fromPrivateKey(hex("0000000000000000000000000000000000000000000000000000000000000001")).value();
  EXPECT_EQ(ring.address(), "0x7e5f4552091a69125d5dfcb7b8c2659029395bdf");
  // The text is 0x, the mark 04 and two coordinates of 32 bytes: 2 + 2 + 128 = 132 characters.
  EXPECT_EQ(publicKeyText(ring.publicKey()),
            "0x0479be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798483ada7726a3c4655da4fbfc0e1108a8fd17b448a6"
            "8554199c47d08ffb10d4b8");
  // A bare private key comes without a chain code, which BIP32 needs for a child, so a ring made
  // this way has one keypair and refuses paths.
  EXPECT_FALSE(ring.derive(kDefaultWalletPath).has_value());
  EXPECT_FALSE(KeyRing::fromPrivateKey(Bytes(32, 0)).has_value());
}

TEST(KeykitTexts, HashesChecksumsAndChatKeys) {
  // Ethereum's Keccak-256 pads its input differently from the standardised SHA3-256. Swapping in a
  // SHA-3 routine would change this digest and the addresses with it.
  EXPECT_EQ(toHex(keccak256(std::string_view())), "c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470");
  // Longer than one block of the sponge (136 bytes), whole and in parts.
  const std::string twoBlocks(200, 'a');
  EXPECT_EQ(toHex(keccak256(twoBlocks)), "96ea54061def936c4be90b518992fdc6f12f535068a256229aca54267b4d084d");
  // A view of the text's own bytes, so twoBlocks has to outlive it.
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(twoBlocks.data()), twoBlocks.size());
  // The cuts sit around the block edge: 135 bytes leave the block one short, the next byte fills
  // it exactly, and the last 64 start a new one. Hashing in parts has to equal hashing the whole.
  EXPECT_EQ(toHex(keccak256({bytes.first(135), bytes.subspan(135, 1), bytes.subspan(136)})),
            "96ea54061def936c4be90b518992fdc6f12f535068a256229aca54267b4d084d");
  for (const char* address : {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", "0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359",
                              "0xdbF03B407c01E7cD3CBea99509d93f8DDDC8C6FB", "0xD1220A0cf47c7B9Be7A2E6BA89F429762e7b9aDb"}) {
    std::string lower = address;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char may hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(checksumAddress(lower), address);
  }
  // A text of the wrong length gives an empty string, not an exception, so a caller has to look
  // for it.
  EXPECT_EQ(checksumAddress("0x123"), "");

  auto ring = KeyRing::fromPhrase(kAbout).value();
  const auto chat = ring.derive(kChatPath).value();
  const std::string chatKey = chatKeyOf(chat.publicKey);
  // 49 characters are the letter z, which marks base58, and 48 digits for 35 bytes: a two-byte
  // codec prefix and the 33-byte compressed key. That constant prefix is also why the text begins
  // with zQ3sh.
  EXPECT_EQ(chatKey.size(), 49u);
  EXPECT_EQ(chatKey.rfind("zQ3sh", 0), 0u) << chatKey;
  // Reading expands the compressed point again, so the result equals the full public key the text
  // was made from.
  EXPECT_EQ(pointFromChatKey(chatKey).value(), chat.publicKey);
  EXPECT_EQ(pointFromText(publicKeyText(chat.publicKey)).value(), chat.publicKey);
  // Well-formed hex of the right length, but zero for both coordinates does not satisfy y² = x³ +
  // 7, so it is no point of the curve.
  EXPECT_FALSE(pointFromText("0x04" + std::string(128, '0')).has_value());
  const std::string hello = "Hello World!";
  EXPECT_EQ(base58(Bytes(hello.begin(), hello.end())), "2NEpo7TZRRrLZSi2U");
  // Base58 as a plain number would lose leading zero bytes. Each is written as a 1 instead: two
  // zero bytes give 11, and 287fb4cd gives 233QC4.
  EXPECT_EQ(base58(hex("0000287fb4cd")), "11233QC4");
  EXPECT_EQ(fromBase58("11233QC4").value(), hex("0000287fb4cd"));
  EXPECT_FALSE(fromBase58("0OIl").has_value());

  const std::string alias = aliasOf(chat.publicKey);
  EXPECT_TRUE(isAlias(alias)) << alias;
  // The whole text has to match, so one trailing space is enough to refuse a good alias.
  EXPECT_FALSE(isAlias(alias + " "));
  EXPECT_FALSE(isAlias("Brave Otter"));
  EXPECT_EQ(emojiHashOf(chat.publicKey).size(), 14u);
  EXPECT_LT(colorIdOf(chat.publicKey), 12);
}

// Only the SEC forms are keys: the "hybrid" 06/07 prefix that libsecp256k1 would
// also take (06 for the generator, whose Y is even) names a key by a second text.
TEST(KeykitTexts, PointsReadOnlyInTheirSecForms) {
  const std::string x = "79be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798";
  const std::string y = "483ada7726a3c4655da4fbfc0e1108a8fd17b448a68554199c47d08ffb10d4b8";
  const Bytes generator = hex("04" + x + y);
  // The 03 row is -G, and -G + 2·G = G, so a real point remains and a refusal can come only from
  // the form of the key.
  const Bytes two = hex(std::string(62, '0') + "02");  // adding 1·G to -G would leave no point
  struct Case {
    std::string text;
    bool key;
  } cases[] = {
      {"0x04" + x + y, true}, {"0x02" + x, true}, {"0x06" + x + y, false}, {"0x07" + x + y, false},
      {"0x03" + x, true},  // the other Y: still a point on the curve
      {"0x05" + x + y, false}, {"0x04" + x, false},
  };
  for (const auto& c : cases) {
    // Even the refused rows are good hex, so value() succeeds and the refusal has to come from
    // reading the point.
    const Bytes bytes = fromPrefixedHex(c.text).value();
    // The three functions each take a key from outside, so they have to agree on which forms they
    // accept.
    EXPECT_EQ(pointFromText(c.text).has_value(), c.key) << c.text;
    EXPECT_EQ(reserialise(bytes, true).has_value(), c.key) << c.text;
    EXPECT_EQ(addToPublicKey(bytes, two).has_value(), c.key) << c.text;
  }
  // Prefix 02 stands for the even Y. The generator's Y ends in b8, so expanding the short form
  // gives back exactly the generator.
  EXPECT_EQ(pointFromText("0x02" + x).value(), generator);
  EXPECT_EQ(publicKeyText(pointFromText("0x04" + x + y).value()), "0x04" + x + y);
}

TEST(KeykitSealing, VerifierAndSealedSecretsNeedTheRightPassword) {
  // A published PBKDF2-HMAC-SHA256 vector with one iteration. The length 4 is given by hand to
  // leave out the zero byte that ends the literal.
  EXPECT_EQ(toHex(passwordKey("password", std::span(reinterpret_cast<const std::uint8_t*>("salt"), 4), 1)),
            "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
  const Bytes salt = randomBytes(16);
  const Bytes right = passwordKey("0xright", salt, 1000);
  // Salt and iteration count equal those of the right key, so the password alone accounts for the
  // difference.
  const Bytes wrong = passwordKey("0xwrong", salt, 1000);
  // The key is computed afresh here, as it would be at a later login: the same password, salt and
  // count have to lead to the same verifier.
  EXPECT_TRUE(sameBytes(verifierOf(right), verifierOf(passwordKey("0xright", salt, 1000))));
  EXPECT_FALSE(sameBytes(verifierOf(right), verifierOf(wrong)));
  // The verifier differs from the key it was made from, so keeping it for comparison does not mean
  // keeping the sealing key.
  EXPECT_FALSE(sameBytes(verifierOf(right), right));

  const std::string secret = kAbout;
  const Bytes plain(secret.begin(), secret.end());
  Bytes sealed = seal(right, plain);
  // Sealing adds 28 bytes to the plain text. The phrase has 93 characters, so the sealed form is
  // 121 bytes long.
  EXPECT_EQ(sealed.size(), plain.size() + 28);
  EXPECT_EQ(std::string(sealed.begin(), sealed.end()).find("abandon"), std::string::npos);
  EXPECT_EQ(unseal(right, sealed).value(), plain);
  // A wrong key gives nothing at all, not garbled bytes, so a caller can tell a wrong password
  // from a right one.
  EXPECT_FALSE(unseal(wrong, sealed).has_value());
  EXPECT_NE(seal(right, plain), sealed);  // a fresh nonce each time
  // One flipped bit has to make the sealed bytes unreadable. This spoils the buffer, so it has to
  // come after the checks that use it intact.
  sealed[14] ^= 1;
  EXPECT_FALSE(unseal(right, sealed).has_value());
  // Ten bytes are fewer than the 28 that sealing adds, so the length has to be checked before the
  // input is taken apart.
  EXPECT_FALSE(unseal(right, Bytes(10)).has_value());
}

}  // namespace
