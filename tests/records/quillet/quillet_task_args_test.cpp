#include "records/quillet/quillet_task_args.h"

#include "tests/records/task_arg_case.h"

namespace {

using namespace records::quillet;

TEST(QuilletTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  expectTaskArgTexts({
      taskArgCase(filled<AsyncRequestArg>(1, "onAsyncResponse", [](auto& a) { a.requestId = 7; a.action = "GetStatus"; a.params = nlohmann::ordered_json::parse(R"({"pin":"000000"})"); }),
                  R"({"$type":"AsyncRequestArg:ObjectType","requestId":7,"action":"GetStatus","params":{"pin":"000000"},"vptr":1,"slot":"onAsyncResponse"})"),
  });
}

}  // namespace
