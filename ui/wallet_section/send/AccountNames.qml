// The names of the person's own accounts (the accounts' view's list), for a view that
// shows an address: nameOf(address) is the account's name, letter case aside, or the
// empty text. A binding that calls it follows the list's rows and their names.
import QtQml
import Veltrix.Chat

Instantiator {
    id: names

    required property WalletAccountsView accountsView

    function nameOf(address) {
        const wanted = String(address || "").toLowerCase()
        for (let i = 0; wanted !== "" && i < names.count; ++i) {
            const row = names.objectAt(i)
            if (row && String(row.address).toLowerCase() === wanted) return row.name
        }
        return ""
    }

    model: accountsView ? accountsView.accounts : null
    delegate: QtObject {
        required property string name
        required property string address
    }
}
