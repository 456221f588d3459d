// A test dapp served on the loopback while a profile is logged in: one page whose
// buttons raise what a dapp's requests raise (accounts, a signature, a transaction, a
// WalletConnect session proposal) through the simulated actions of the same names,
// and whose list shows what the wallet answered to each request.
// Its address is written to <data folder>/test-dapp.url, readable by its owner alone,
// when it starts.
#pragma once

#include <string>

namespace local_backend {

class Backend;

namespace test_dapp {

// Starts the page once per process (later calls only rewrite the address file); it
// runs each button's action for the login that is current when the button is pressed.
void start(Backend& backend, const std::string& dataDir);
// "http://127.0.0.1:<port>/", or "" before the start or when no port could be opened.
std::string url();
// The form token the page's buttons carry; a post without it is refused, so that
// another page in a browser cannot press the buttons.
std::string formToken();

}  // namespace test_dapp
}  // namespace local_backend
