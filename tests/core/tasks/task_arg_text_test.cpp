#include "core/tasks/task_arg_text.h"

#include <gtest/gtest.h>

namespace {

TEST(TaskArgTextTest, PlainQObjectTaskArgHasTypeReceiverAndSlotOnly) {
  QObjectTaskArg arg;
  arg.vptr = 18446744073709551615ull;
  arg.slot = "asyncProfileShowcasePreferencesLoaded";
  EXPECT_EQ(encodeTaskArg(arg),
            R"({"$type":"QObjectTaskArg:ObjectType","vptr":18446744073709551615,"slot":"asyncProfileShowcasePreferencesLoaded"})");
  EXPECT_EQ(encodeTaskArg(QObjectTaskArg{}), R"({"$type":"QObjectTaskArg:ObjectType","vptr":0,"slot":""})");
}

TEST(TaskArgTextTest, FieldsAreWrittenInTheGivenOrderWithTheirKinds) {
  QObjectTaskArg base;
  base.vptr = 3;
  base.slot = "s";
  std::string text = TaskArgTextWriter("SomeTaskArg")
                         .field("n", std::int64_t{-42})
                         .field("flag", true)
                         .field("list", std::vector<std::string>{})
                         .field("names", std::vector<std::string>{"a", "b"})
                         .rawField("json", "{}")
                         .rawField("none", "")
                         .finish(base);
  EXPECT_EQ(text,
            R"({"$type":"SomeTaskArg:ObjectType","n":-42,"flag":true,"list":[],"names":["a","b"],"json":{},"none":null,"vptr":3,"slot":"s"})");
}

TEST(TaskArgTextTest, TextsAreEscapedByTheArgumentRules) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"q\"b\\", R"("q\"b\\")"},
      {"\n\t\x01", R"("\n\t\u0001")"},
      {"\b\f\r\x1f", R"("\b\f\r\u001f")"},
      {"\x7f", "\"\x7f\""},
      {"Grüße ✓", "\"Grüße ✓\""},
      {std::string("\xff\xfe", 2), "\"\xff\xfe\""},  // not UTF-8: copied byte for byte
      {std::string("a\0b", 3), R"("a\u0000b")"},
  };
  for (const Case& c : cases) {
    std::string out;
    appendTaskArgString(out, c.in);
    EXPECT_EQ(out, c.out);
  }
}

}  // namespace
