// Backend calls of the general domain that go to a direct export of the backend
// rather than through JSON-RPC. The reply comes back as the common response
// record, so that callers treat it like any other backend call: look at `error`,
// then read `result`. Any thread; no state.
#pragma once

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

// A fresh random recovery phrase from the backend's GetRandomMnemonic: `result`
// is the phrase as a JSON string. An error object in the reply, an empty reply or
// a phrase that is not 12, 15, 18, 21 or 24 words sets `error` (code -1) and
// leaves `result` null. The phrase itself is never logged.
records::rpc::RpcResponse getRandomMnemonic();

}  // namespace backend_calls
