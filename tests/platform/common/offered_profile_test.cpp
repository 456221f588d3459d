// The pictures of a profile one device offers another: an offer without them reads as
// before; each picture is a PNG of a known type within the limits, each type once,
// or the whole offer is refused; what is read writes back to the same pictures.
#include "platform/common/offered_profile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/common/base64url.h"

namespace {

using nlohmann::ordered_json;

const std::string kKeyUid = "0x" + std::string(64, 'a');
// Only the eight signature bytes are real PNG; the text behind them is no image data. Rows that
// expect this to be accepted therefore rely on the reader judging a picture by its signature, not
// by decoding it.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "rest of the file";

// Writes a valid offer with offeredProfileText, then sets the list in the parsed JSON, so that a
// case can hold shapes the writer would not produce, such as an object for the list. A null
// pointer leaves the text as the writer made it.
ordered_json offerWithImages(const ordered_json* images) {
  platform::OfferedProfile offered;
  offered.account = {{"name", "Sender"}, {"key-uid", kKeyUid}};
  offered.password = "0x01";
  offered.keyUid = kKeyUid;
  offered.iterations = 4000;
  offered.salt = "salt";
  offered.verifier = "verifier";
  offered.installation = {{"id", "i-1"}};
  offered.database = "database bytes";
  ordered_json text = ordered_json::parse(platform::offeredProfileText(offered));
  if (images) text["images"] = *images;
  return text;
}

// The width is a JSON value rather than an int so that a case can pass the text "240". The bytes
// are encoded here, so a bad signature or empty bytes still arrive as well-formed base64url.
ordered_json picture(const std::string& type, ordered_json width = 240, const std::string& png = kPng) {
  return {{"type", type}, {"width", width}, {"height", 240}, {"png", platform::base64Url(png)}};
}

TEST(OfferedProfilePictures, AreReadWholeOrTheOfferIsRefused) {
  const ordered_json both = ordered_json::array({picture("large"), picture("thumbnail", 80)});
  ordered_json notBase64 = picture("large");
  // Set after picture() has run, because picture() would encode these characters into valid text.
  notBase64["png"] = "*not base64*";
  // Each refused row spoils an offer that is otherwise valid. The width row uses
  // kMaxOfferedImageSide + 1, the first value past the limit.
  const struct {
    const char* what;
    ordered_json images;  // null: no member at all
    int read;             // pictures read, -1 for a refused offer
  } cases[] = {
      {"no member", nullptr, 0},
      {"none", ordered_json::array(), 0},
      {"large and thumbnail", both, 2},
      {"an unknown type", ordered_json::array({picture("huge")}), -1},
      {"a type twice", ordered_json::array({picture("large"), picture("large")}), -1},
      {"three pictures", ordered_json::array({picture("large"), picture("thumbnail"), picture("thumbnail")}), -1},
      {"no PNG", ordered_json::array({picture("large", 240, "GIF89a....")}), -1},
      {"empty bytes", ordered_json::array({picture("large", 240, "")}), -1},
      {"bytes that do not decode", ordered_json::array({notBase64}), -1},
      {"a width of 0", ordered_json::array({picture("large", 0)}), -1},
      {"a width too big", ordered_json::array({picture("large", platform::kMaxOfferedImageSide + 1)}), -1},
      {"a width as text", ordered_json::array({picture("large", "240")}), -1},
      {"an object for the list", ordered_json::object(), -1},
      {"a picture that is no object", ordered_json::array({"large"}), -1},
  };
  for (const auto& c : cases) {
    // A null in the table stands for an absent member and is never written as a JSON null; the
    // empty array is written, and must also read as no pictures.
    const ordered_json text = offerWithImages(c.images.is_null() ? nullptr : &c.images);
    const auto offered = platform::readOfferedProfile(text.dump());
    if (c.read < 0) {
      EXPECT_FALSE(offered.has_value()) << c.what;
      continue;
    }
    // These checks are ASSERTs because the lines after them dereference the optional and index
    // both lists.
    ASSERT_TRUE(offered.has_value()) << c.what;
    ASSERT_EQ(offered->images.size(), std::size_t(c.read)) << c.what;
    const auto again = platform::readOfferedProfile(platform::offeredProfileText(*offered));
    ASSERT_TRUE(again.has_value()) << c.what;
    ASSERT_EQ(again->images.size(), offered->images.size()) << c.what;
    for (std::size_t i = 0; i < offered->images.size(); ++i) {
      EXPECT_EQ(again->images[i].type, offered->images[i].type) << c.what;
      // Compared with the original bytes, not with the first reading: a loss in the first reading
      // would otherwise be repeated in the second and go unnoticed.
      EXPECT_EQ(again->images[i].png, kPng) << c.what;
    }
  }
  // The loop compares types only between two readings, so the order and the sizes are checked here
  // against known values. The thumbnail is 80 by 240, so a swapped width and height would show.
  const auto read = platform::readOfferedProfile(offerWithImages(&both).dump());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->images[0].type, "large");
  EXPECT_EQ(read->images[1].type, "thumbnail");
  EXPECT_EQ(read->images[1].width, 80);
  EXPECT_EQ(read->images[1].height, 240);
}

}  // namespace
