// The tabs of the contacts page in the order they stand (ContactTab.Received), then None
// for a person listed in none of them.
import QtQml

QtObject {
    enum Value {
        Contacts,
        Received,
        Sent,
        Blocked,
        None
    }
}
