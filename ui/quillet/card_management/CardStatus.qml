// The card in the reader as it reports itself: its state in plain words, its PIN and PUK
// attempts, free pairing slots and name.
import QtQuick
import QtQuick.Layouts
import "../../controls"

GridLayout {
    id: status

    // The card management module's view.
    required property var module

    // The card's state as the card library names it, and in plain words.
    readonly property string cardState: module ? module.quilletState : ""
    readonly property var stateWords: ({
        "unknown-reader-state": qsTr("The reader's state is not known"),
        "no-pcsc": qsTr("No card service on this system"),
        "internal-error": qsTr("The card service failed"),
        "no-readers-found": qsTr("No card reader found"),
        "reader-connection-error": qsTr("The reader cannot be reached"),
        "waiting-for-reader": qsTr("Waiting for a card reader"),
        "waiting-for-card": qsTr("Waiting for a card"),
        "connecting-card": qsTr("Connecting to the card"),
        "connection-error": qsTr("The card cannot be reached"),
        "not-quillet": qsTr("Not a Quillet card"),
        "pairing-error": qsTr("The card could not be paired"),
        "empty-quillet": qsTr("Empty: no keys on the card"),
        "no-available-pairing-slots": qsTr("No free pairing slots left"),
        "blocked-pin": qsTr("PIN blocked"),
        "blocked-puk": qsTr("PUK blocked"),
        "factory-resetting": qsTr("Resetting to the factory state"),
        "ready": qsTr("Ready"),
        "authorized": qsTr("Ready, PIN given"),
        "cancelled": qsTr("Cancelled")
    })
    // The attempts and slots count only once a card has answered; before, they read 0,
    // as if the card were blocked.
    readonly property var answeredStates: ({ "empty-quillet": true, "no-available-pairing-slots": true,
                                             "blocked-pin": true, "blocked-puk": true, "ready": true,
                                             "authorized": true })
    readonly property bool cardAnswered: answeredStates[cardState] === true
    function countText(count) { return cardAnswered ? String(count) : qsTr("not known yet") }

    columns: 2
    columnSpacing: Theme.spacing
    VLabel { text: qsTr("State") }
    VLabel { objectName: "cardStateText"; text: status.cardState === "" ? qsTr("not known yet") : status.stateWords[status.cardState] ?? status.cardState }
    VLabel { text: qsTr("PIN attempts left") }
    VLabel { objectName: "cardPinAttemptsText"; text: status.module ? status.countText(status.module.remainingPinAttempts) : "" }
    VLabel { text: qsTr("PUK attempts left") }
    VLabel { objectName: "cardPukAttemptsText"; text: status.module ? status.countText(status.module.remainingPukAttempts) : "" }
    VLabel { text: qsTr("Free pairing slots") }
    VLabel { objectName: "cardSlotsText"; text: status.module ? status.countText(status.module.availableSlots) : "" }
    VLabel { text: qsTr("Name") }
    VLabel { objectName: "cardNameText"; text: status.module ? status.module.cardMetadataName : "" }
}
