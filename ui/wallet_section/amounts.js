// What is left of the page scripts' amount texts: the one place that still imports this
// script hands on to the wallet's texts in C++ (WalletText), which every other view calls
// itself.
.pragma library
.import Veltrix.Chat 1.0 as Chat

function money(amount) { return Chat.WalletText.money(amount) }
