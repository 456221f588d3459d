// The pages of the Wallet's body (WalletPages.Send), one per tab, and the two parts of the
// Dapps page (WalletPages.ConnectedDapps).
import QtQml

QtObject {
    enum Page {
        Accounts,
        Networks,
        Assets,
        TokenCatalogue,
        TokenSettings,
        Send,
        Collectibles,
        Activity,
        SavedAddresses,
        Following,
        Buy,
        Dapps
    }
    enum DappsPart {
        ConnectedDapps,
        WalletConnect
    }
}
