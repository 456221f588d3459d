// The argument texts of the connector and wallet-connect tasks on any text: each record
// reads or fails with a reading error, and the approval's chain list reads as unsigned
// ids or fails likewise.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/tasks/task_arg.h"
#include "fuzz_inputs.h"
#include "records/connector/connector_task_args.h"
#include "records/wallet/transaction_task_args.h"
#include "services/connector/chain_ids.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"chains-wide", "[" + fuzz::repeated("18446744073709551615,", fuzz::kWideCount) + "]"},
      {"arg-deep-message", R"({"requestId":1,"message":)" + fuzz::deepArray() + "}"},
      {"arg-wide", "{" + fuzz::repeated(R"("topic":"t",)", fuzz::kWideCount) + R"("chainId":1})"},
  };
}

namespace {

template <class Arg>
void read(std::string_view text) {
  try {
    const Arg arg = decodeTaskArg<Arg>(text);
    (void)encodeTaskArg(arg);
  } catch (const VeltrixError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace records::connector;
  read<PairWalletConnectTaskArg>(text);
  read<ApproveWCSessionTaskArg>(text);
  read<RejectWCSessionTaskArg>(text);
  read<ApproveWCSessionRequestTaskArg>(text);
  read<RejectWCSessionRequestTaskArg>(text);
  read<DisconnectWCSessionTaskArg>(text);
  read<GetWCActiveSessionsTaskArg>(text);
  read<EmitWCSessionEventTaskArg>(text);
  read<ConnectorCallRPCTaskArg>(text);
  read<records::wallet::AsyncGetEstimatedTimeArgs>(text);
  read<records::wallet::AsyncSuggestedFeesArgs>(text);
  read<records::wallet::AsyncEstimateGasArgs>(text);
  try {
    (void)connector::readChainIds(text);
  } catch (const VeltrixError&) {
  }
  return 0;
}
