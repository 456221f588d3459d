// The task bodies that move the profile keypair onto a Quillet card and back into
// the app. Each checks its argument, calls the backend's conversion export and posts
// an RpcResponse text to the argument's slot (the empty text when the task failed).
// The arguments carry passwords and a recovery phrase: nothing of them is logged.
#pragma once

#include <string_view>

namespace accounts {

void convertRegularProfileKeypairToQuilletTask(std::string_view argText);
void convertQuilletProfileKeypairToRegularTask(std::string_view argText);

}  // namespace accounts
