#include "core/json/plain_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ByteCase {
  char byte;
  bool unescaped;  // the byte needs no escape
  bool ascii;
};

// Bytes on both sides of each limit the scan draws: the control characters end at
// 0x1f, the quote and the backslash are special, ASCII ends at 0x7f.
const ByteCase kBytes[] = {
    {'\0', false, true},          {'\x1f', false, true}, {' ', true, true},
    {'"', false, true},           {'\\', false, true},   {'!', true, true},
    {'#', true, true},            {'[', true, true},     {']', true, true},
    {'\x7f', true, true},         {'\x80', true, false}, {'\xc3', true, false},
    {'\xff', true, false},
};

// One byte among plain ones, at every place of texts of every length around the
// block sizes, is found by both readings; the plain text around it is plain.
TEST(PlainTextScan, FindsOneByteAtEveryPlaceOfEveryLength) {
  for (std::size_t length = 0; length <= 49; ++length) {
    const std::string plain(length, 'a');
    for (auto scan : {records::scanPlainText, records::scanPlainTextByWords}) {
      const records::PlainTextScan found = scan(plain);
      EXPECT_TRUE(found.unescaped && found.ascii) << length;
    }
    for (std::size_t at = 0; at < length; ++at) {
      for (const ByteCase& c : kBytes) {
        std::string text = plain;
        text[at] = c.byte;
        for (auto scan : {records::scanPlainText, records::scanPlainTextByWords}) {
          const records::PlainTextScan found = scan(text);
          EXPECT_EQ(found.unescaped, c.unescaped) << "length " << length << " at " << at << " byte " << int(c.byte);
          EXPECT_EQ(found.ascii, c.ascii) << "length " << length << " at " << at << " byte " << int(c.byte);
        }
      }
    }
  }
}

// The copying scan finds what the scan finds and copies the text exactly: every byte
// in its place, whatever the pieces it is read in, and nothing beyond its end; the
// widening scan stores the same bytes as UTF-16 code units.
TEST(PlainTextScan, TheCopyingScanCopiesTheTextAndFindsTheSame) {
  for (std::size_t length = 0; length <= 49; ++length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    for (std::size_t at = 0; at <= length; ++at) {
      for (const ByteCase& c : kBytes) {
        std::string odd = text;
        if (at < length) odd[at] = c.byte;
        std::string out(length + 8, '#');
        const records::PlainTextScan found = records::copyPlainText(out.data() + 4, odd);
        const records::PlainTextScan expected = records::scanPlainText(odd);
        EXPECT_EQ(found.unescaped, expected.unescaped) << "length " << length << " at " << at;
        EXPECT_EQ(found.ascii, expected.ascii) << "length " << length << " at " << at;
        EXPECT_EQ(out, "####" + odd + "####") << "length " << length << " at " << at;
        // The widening scan: the same text as one code unit a byte, plain where the scan
        // finds it plain.
        std::u16string wide(length + 8, u'#');
        EXPECT_EQ(records::widenPlainText(wide.data() + 4, odd), expected.plain()) << "length " << length;
        std::u16string widened = u"####";
        for (const char byte : odd) widened.push_back(static_cast<unsigned char>(byte));
        EXPECT_TRUE(wide == widened + u"####") << "length " << length << " at " << at;
      }
    }
  }
}

// A text read from the middle of a larger one: the bytes beyond its ends, special
// as they are, count for nothing.
TEST(PlainTextScan, ReadsNothingBeyondTheTextsEnds) {
  const std::string around = std::string(20, '"') + std::string(37, 'a') + std::string(20, '\xff');
  for (std::size_t length = 0; length <= 37; ++length) {
    const std::string_view inner(around.data() + 20, length);
    const records::PlainTextScan found = records::scanPlainText(inner);
    EXPECT_TRUE(found.unescaped && found.ascii) << length;
    std::u16string out(length, u'#');
    EXPECT_TRUE(records::widenPlainText(out.data(), inner)) << length;
  }
}

}  // namespace
