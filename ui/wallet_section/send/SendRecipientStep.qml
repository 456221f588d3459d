// The send form's third step: the recipient. Typing offers the person's own accounts,
// saved addresses and contacts with an ENS name, each whose name or address holds what is
// typed (RecipientSuggestionsModel), in a popup at the field; Down goes into the list,
// the arrows move in it, Enter or a click takes a row and Escape closes it. What is pasted is read in C++ (SendForm.readRecipient): the address's checksum,
// the chain prefixes in front ("eth:oeth:0x…", shown in their chains' colours), or an
// ENS name, resolved once the typing pauses.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veltrix.Chat
import "../../controls"
import ".." as Wallet

ColumnLayout {
    id: step

    // The send form (SendView): its recipient state and the views it was given.
    required property var form
    // The names of the accounts, for the list and the review (SendFromStep.nameOf).
    required property var accountNames
    readonly property alias field: recipientField
    // The chains' short names a prefix may use.
    readonly property var shortNames: {
        const names = []
        for (let i = 0; i < networkRows.count; ++i) {
            const row = networkRows.objectAt(i)
            if (row && row.shortName !== "") names.push(row.shortName)
        }
        return names
    }
    readonly property alias savedNames: saved

    function savedNameOf(address) { return saved.nameOf(address) }
    function kindText(kind) {
        return kind === RecipientSuggestionsModel.Account ? qsTr("Your account")
             : kind === RecipientSuggestionsModel.SavedAddress ? qsTr("Saved address") : qsTr("Contact")
    }
    function take(address) {
        recipientField.text = address
        step.form.recipientEdited(address)
        listShown = false
        recipientField.forceActiveFocus()
    }
    property bool listShown: false
    // The keyboard went on past the field and its rows (Tab, a click elsewhere): looked
    // at once the focus has settled, as Down moves it from the field into the rows.
    Timer {
        id: focusCheck
        interval: 0
        onTriggered: if (!recipientField.activeFocus && !list.activeFocus) step.listShown = false
    }

    spacing: Theme.spacing / 2

    Wallet.SavedNames { id: saved; savedView: step.form.savedAddresses }
    Instantiator {
        id: networkRows
        model: step.form.networks ? step.form.networks.flatNetworks : null
        delegate: QtObject { required property string shortName }
    }
    // The rows offered for what is typed: own accounts (not the sender) first, then saved
    // addresses of the networks in use, then contacts by their ENS names, each whose name
    // or address holds the text, letter case aside; filtered in C++ as the text changes.
    RecipientSuggestionsModel {
        id: suggestions
        accounts: step.form.accountsView ? step.form.accountsView.accounts : null
        savedAddresses: savedRows
        contacts: contactRows
        text: recipientField.text
        excludedAddress: step.form.sender
    }
    RowFilterModel {
        id: savedRows
        sourceModel: step.form.savedAddresses ? step.form.savedAddresses.model : null
        roleValues: ({ isTest: !!step.form.networks && step.form.networks.areTestNetworksEnabled === true })
    }
    // The user's contacts (the profile section's contacts page), when the program has them.
    RowFilterModel {
        id: contactRows
        sourceModel: !!step.form.profileSection && !!step.form.profileSection.contactsModule
                     ? step.form.profileSection.contactsModule.contactsModel : null
        roleValues: ({ isContact: true, isBlocked: false })
    }

    VLabel { text: qsTr("3. To"); font.bold: true }
    VTextField {
        id: recipientField
        objectName: "sendRecipientField"
        Layout.fillWidth: true
        label: qsTr("Recipient: an address, an ENS name or one of your accounts")
        placeholderText: qsTr("Name, 0x…, eth:oeth:0x… or name.eth")
        onTextEdited: {
            step.form.recipientEdited(text)
            step.listShown = suggestions.count > 0 && !step.form.recipient.ok
        }
        onActiveFocusChanged: {
            if (activeFocus && text === "") step.listShown = suggestions.count > 0
            else if (!activeFocus) focusCheck.restart()
        }
        Keys.onDownPressed: if (step.listShown) {
            list.currentIndex = 0
            list.forceActiveFocus()
        }
        Keys.onEscapePressed: function(event) {
            event.accepted = step.listShown
            step.listShown = false
        }
    }
    // The offered rows stand in a popup under the field (over it, when the window has no
    // room below), so that they show where the person types however the form is scrolled.
    Popup {
        id: suggestionsPopup
        objectName: "sendRecipientSuggestionsPopup"
        parent: recipientField
        // Below the field unless the window lacks room there and has more above.
        property bool below: true
        function place() {
            const window = recipientField.Window.window
            if (!window) return
            const top = recipientField.mapToItem(null, 0, 0).y
            const roomBelow = window.height - top - recipientField.height
            below = roomBelow >= implicitHeight + Theme.spacing || roomBelow >= top
        }
        x: 0
        y: below ? recipientField.height + 2 : -height - 2
        width: recipientField.width
        implicitHeight: Math.min(list.contentHeight, 180) + topPadding + bottomPadding
        padding: 2
        margins: 0
        modal: false
        focus: false
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onAboutToShow: place()
        onImplicitHeightChanged: if (visible) place()
        onClosed: step.listShown = false
        background: Rectangle {
            radius: Theme.radius
            color: Theme.surface
            border.color: Theme.border
        }

        contentItem: ListView {
            id: list
            objectName: "sendRecipientSuggestions"
            clip: true
            model: suggestions
            keyNavigationEnabled: true
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Recipients")
            Keys.onEscapePressed: {
                step.listShown = false
                recipientField.forceActiveFocus()
            }
            // Up from the first row goes back to the field.
            Keys.onUpPressed: function(event) {
                event.accepted = currentIndex <= 0
                if (event.accepted) recipientField.forceActiveFocus()
            }
            delegate: VButton {
                required property int index
                required property string name
                required property string address
                required property int kind
                objectName: "sendRecipientSuggestion_" + address
                width: ListView.view.width
                focus: ListView.isCurrentItem
                compact: true
                text: qsTr("%1 · %2 · %3").arg(ShownText.line(name)).arg(address).arg(step.kindText(kind))
                Accessible.name: qsTr("Send to %1").arg(ShownText.line(name))
                Keys.onReturnPressed: step.take(address)
                Keys.onEnterPressed: step.take(address)
                onClicked: step.take(address)
            }
        }
    }
    onListShownChanged: {
        if (listShown && suggestions.count > 0) suggestionsPopup.open()
        else suggestionsPopup.close()
    }
    Connections {
        target: suggestions
        function onCountChanged() { if (suggestions.count === 0) step.listShown = false }
    }
    ErrorText {
        objectName: "sendRecipientError"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: step.form.recipientProblem
    }
    VLabel {
        objectName: "sendRecipientSavedName"
        visible: text !== ""
        Layout.fillWidth: true
        readonly property string savedName: saved.nameOf(step.form.recipientAddress)
        readonly property string accountName: step.accountNames.nameOf(step.form.recipientAddress)
        text: savedName !== "" ? qsTr("Saved as %1").arg(ShownText.line(savedName))
              : accountName !== "" ? qsTr("Your account %1").arg(ShownText.line(accountName)) : ""
        color: Theme.mutedText
    }
    VLabel {
        objectName: "sendRecipientResolved"
        visible: step.form.recipient.isEnsName === true
        Layout.fillWidth: true
        wrapMode: Text.WrapAnywhere
        // A name pasted from elsewhere shows what it holds.
        readonly property string ensName: ShownText.line(step.form.recipient.ensName || "")
        text: step.form.ensResolving ? qsTr("Looking up %1…").arg(ensName)
              : step.form.recipientAddress !== "" ? qsTr("%1 is %2").arg(ensName).arg(step.form.recipientShown)
              : qsTr("%1 points to no address").arg(ensName)
        color: Theme.mutedText
    }
    // Built from escaped pieces and "#" hex colours only.
    Text {
        objectName: "sendRecipientPrefixes"
        visible: step.form.recipientHtml !== ""
        Layout.fillWidth: true
        text: step.form.recipientHtml
        textFormat: Text.RichText
        color: Theme.text
        font.pixelSize: Theme.bodySize
        Accessible.role: Accessible.StaticText
        Accessible.name: step.form.recipientAddress
    }
}
