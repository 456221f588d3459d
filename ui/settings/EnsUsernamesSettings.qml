// ENS usernames: the profile's names (a pending one marked), checking whether a name
// is free, connecting a name the user owns, picking the name the messenger shows,
// a name's details, and removing a name after asking. `ens` is the ENS usernames
// view (profileSectionModule.ensUsernamesModule), `profile` the user profile. Names
// and addresses come from outside and show as plain text.
import QtQuick
import QtQuick.Templates as T
import "../controls"

Column {
    id: section
    objectName: "ensUsernamesSettings"

    property var ens: null
    property var profile: null

    // The name last checked and its answer; answers carry no name, so only the latest
    // check is shown.
    property string checkedName: ""
    property string availability: ""
    property bool checking: false
    property string details: ""
    property bool loadingDetails: false
    readonly property string preferredName: profile ? profile.preferredName : ""

    spacing: Theme.spacing

    function availabilityText(status) {
        switch (status) {
        case "available": return qsTr("available")
        case "owned": return qsTr("owned")
        case "taken": return qsTr("taken")
        case "connected": return qsTr("connected to your chat key")
        case "connected-different-key": return qsTr("yours, connected to another chat key")
        case "already-connected": return qsTr("already one of your names")
        default: return qsTr("could not be checked")
        }
    }
    function check() {
        const name = nameField.text.trim()
        if (name === "" || !ens) return
        checkedName = name
        availability = ""
        checking = true
        ens.checkEnsUsernameAvailability(name, !name.endsWith(".eth"))
    }
    function expiryText(seconds) {
        return seconds > 0 ? new Date(seconds * 1000).toISOString().slice(0, 10) : qsTr("none")
    }

    Connections {
        target: section.ens
        function onUsernameAvailabilityChecked(availabilityStatus, ownerAddress) {
            section.checking = false
            section.availability = availabilityStatus
        }
        function onLoading(isLoading) { section.loadingDetails = isLoading }
        function onDetailsObtained(chainId, ensName, address, pubkey, isVeltrix, expirationTime) {
            section.details = qsTr("%1 on chain %2\nAddress: %3\nChat key: %4\nExpires: %5")
                .arg(ensName).arg(chainId).arg(address || qsTr("none")).arg(pubkey || qsTr("none"))
                .arg(section.expiryText(expirationTime))
        }
    }

    SettingsHeading {
        width: parent.width
        text: qsTr("ENS usernames")
    }
    VLabel {
        objectName: "ensPreferredName"
        width: parent.width
        color: Theme.mutedText
        text: section.preferredName !== "" ? qsTr("Shown as %1").arg(section.preferredName)
                                           : qsTr("No preferred name: your display name shows.")
    }
    VLabel {
        objectName: "ensNoUsernames"
        visible: !section.ens || section.ens.model.count === 0
        width: parent.width
        text: qsTr("No ENS usernames yet.")
    }
    Repeater {
        model: section.ens ? section.ens.model : null
        delegate: Row {
            id: row
            required property int index
            required property string ensUsername
            required property bool isPending
            required property var chainId
            readonly property bool preferred: ensUsername === section.preferredName
            spacing: Theme.spacing
            VLabel {
                objectName: "ensUsername_" + row.index
                width: section.width - 3 * Theme.spacing - preferButton.width - detailsButton.width - removeButton.width
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
                font.bold: row.preferred
                text: row.ensUsername
                Accessible.name: row.isPending ? qsTr("%1, pending").arg(row.ensUsername) : row.ensUsername
            }
            VButton {
                id: preferButton
                objectName: "ensPrefer_" + row.index
                compact: true
                enabled: !row.isPending && !row.preferred
                text: row.preferred ? qsTr("Preferred") : row.isPending ? qsTr("Pending") : qsTr("Prefer")
                Accessible.name: qsTr("Show %1 as your name").arg(row.ensUsername)
                onClicked: section.ens.setPrefferedEnsUsername(row.ensUsername)
            }
            VButton {
                id: detailsButton
                objectName: "ensDetails_" + row.index
                compact: true
                text: qsTr("Details")
                Accessible.name: qsTr("Details of %1").arg(row.ensUsername)
                onClicked: {
                    section.details = ""
                    section.ens.fetchDetailsForEnsUsername(row.chainId, row.ensUsername)
                }
            }
            VButton {
                id: removeButton
                objectName: "ensRemove_" + row.index
                compact: true
                destructive: true
                enabled: !row.isPending
                text: qsTr("Remove")
                Accessible.name: qsTr("Remove %1").arg(row.ensUsername)
                onClicked: {
                    removeQuestion.chainId = row.chainId
                    removeQuestion.name = row.ensUsername
                    removeQuestion.open()
                }
            }
        }
    }
    VLabel {
        objectName: "ensDetailsText"
        visible: section.loadingDetails || section.details !== ""
        width: parent.width
        color: Theme.mutedText
        text: section.loadingDetails ? qsTr("Loading details…") : section.details
    }
    Row {
        spacing: Theme.spacing
        VTextField {
            id: nameField
            objectName: "ensNameField"
            width: section.width - checkButton.width - Theme.spacing
            placeholderText: qsTr("A name, like alice or alice.eth")
            label: qsTr("ENS username to check")
            onTextEdited: {
                section.availability = ""
                section.checkedName = ""
                section.checking = false
            }
            onAccepted: section.check()
        }
        VButton {
            id: checkButton
            objectName: "ensCheckButton"
            compact: true
            enabled: !!section.ens && nameField.text.trim() !== ""
            text: qsTr("Check")
            onClicked: section.check()
        }
    }
    VLabel {
        objectName: "ensAvailability"
        visible: section.checking || section.availability !== "" || section.checkedName !== ""
        width: parent.width
        text: section.checking ? qsTr("Checking…") : section.availabilityText(section.availability)
    }
    VButton {
        objectName: "ensConnectButton"
        visible: section.availability === "owned"
        text: qsTr("Connect %1").arg(section.checkedName)
        implicitWidth: Math.max(140, contentItem.implicitWidth + 2 * Theme.padding)
        // Checked again afterwards: a connected name reads as one of the user's names, one
        // the backend did not take still reads as owned.
        onClicked: {
            const name = section.checkedName
            section.ens.connectOwnedUsername(name, !name.endsWith(".eth"))
            nameField.text = name
            section.check()
        }
    }
    ConfirmDialog {
        id: removeQuestion
        objectName: "ensRemoveDialog"
        // Centred in the window: the section may reach below the shown part of the page.
        parent: T.Overlay.overlay
        property var chainId: 0
        property string name: ""
        title: qsTr("Remove ENS username")
        question: qsTr("Remove %1 from your ENS usernames?").arg(name)
        confirmText: qsTr("Remove")
        questionName: "ensRemoveQuestion"
        confirmName: "ensConfirmRemove"
        cancelName: "ensCancelRemove"
        onConfirmed: section.ens.removeEnsUsername(chainId, name)
    }
}
