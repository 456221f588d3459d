/*
 * Checks that gifItemToJson writes GIFs as a JSON array in list order, an empty list as `[]`, and
 * a default GifDto with empty strings, 0 and false instead of left-out members.
 */
#include "records/gif/gif_dto.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using records::gif::GifDto;

TEST(GifItemToJsonTest, WritesEachGifInOrder) {
  EXPECT_EQ(records::gif::gifItemToJson({}).dump(), "[]");
  const std::vector<GifDto> gifs{{"g1", "Cat", "https://g/1.gif", "https://g/1t.gif", 200, true}, {}};
  EXPECT_EQ(records::gif::gifItemToJson(gifs).dump(),
            R"([{"id":"g1","title":"Cat","url":"https://g/1.gif","tinyUrl":"https://g/1t.gif","height":200,"isFavorite":true},)"
            R"({"id":"","title":"","url":"","tinyUrl":"","height":0,"isFavorite":false}])");
}

}  // namespace
