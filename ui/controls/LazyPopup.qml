import QtQuick

// A dialog or popup made at its first opening and kept from then on, so that the view
// around it makes none of its controls before its first frame.
Loader {
    active: false

    // Makes the popup if it is not made yet, and hands it.
    function popup() {
        active = true
        return item
    }
}
