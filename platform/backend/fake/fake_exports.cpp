// The C exports of the test fake: each records its call and answers through the
// fake's scripts (fake_backend.h).
#include <string>
#include <vector>

#include "platform/backend/export_list.h"
#include "platform/backend/fake/fake_state.h"

namespace {
// Constructing a std::string from a null pointer is undefined, so null is mapped to an empty text
// first.
std::string text(const char* p) { return p ? std::string(p) : std::string(); }
// The result is allocated by giveText and belongs to the caller, who returns it through Free.
char* answer(const char* name, std::vector<std::string> args) {
  using namespace fake_backend::detail;
  return giveText(answerExport(name, std::move(args)));
}
}  // namespace

// #name records the export under its exact spelling, the key that tests script it by.
#define VX_FAKE_0(name) \
  char* name(void) { return answer(#name, {}); }
#define VX_FAKE_1(name) \
  char* name(char* a) { return answer(#name, {text(a)}); }
#define VX_FAKE_2(name) \
  char* name(char* a, char* b) { return answer(#name, {text(a), text(b)}); }
#define VX_FAKE_3(name) \
  char* name(char* a, char* b, char* c) { return answer(#name, {text(a), text(b), text(c)}); }
#define VX_FAKE_5(name)                                      \
  char* name(char* a, char* b, char* c, char* d, char* e) { \
    return answer(#name, {text(a), text(b), text(c), text(d), text(e)}); \
  }
// The digit selects the macro: VX_FAKE(Logout, 0) becomes VX_FAKE_0(Logout), which defines char*
// Logout(void).
#define VX_FAKE(name, arity) VX_FAKE_##arity(name)

extern "C" {
void Free(void* p) { fake_backend::detail::release(p); }
char* CallPrivateRPC(char* request) {
  using namespace fake_backend::detail;
  return giveText(answerRpc(request));
}
void SetSignalEventCallback(VeltrixSignalCallback callback) { fake_backend::detail::installCallback(callback); }
// Stands inside extern "C" so that the definitions get the unmangled names the linker looks for.
VELTRIX_BACKEND_TEXT_EXPORTS(VX_FAKE)
}
