// The devices of the profile: this device (marked, and named here), the other
// installations with their pairing, and setting up another device by local pairing.
// "Set up another device" asks the user's password and then shows the connection
// string as text and as a QR code, with the pairing's progress (or why no string
// could be made); a connection string another device shows can be entered instead.
// The devices module (`devices`) keeps the list and the pairing. Device names come
// from other devices: plain text only.
import QtQuick
import QtQuick.Templates as T
import "../controls"
import "devices"

Column {
    id: section
    objectName: "devicesSettings"

    property var devices: null
    readonly property var devicesModel: section.devices ? section.devices.model : null
    // The error of the last pair, unpair or delete, shown under the list.
    property string operationError: ""
    // The connection string shown to the other device; "" before one was made.
    property string connectionString: ""
    // Why the last set-up made no connection string; "" when it made one.
    property string connectionError: ""
    readonly property var stateNames: [qsTr("Waiting for the other device"), qsTr("Transferring…"),
                                       qsTr("Pairing failed"), qsTr("Paired")]

    spacing: Theme.spacing

    Component.onCompleted: if (section.devices) section.devices.loadDevices()

    SettingsHeading {
        width: parent.width
        text: qsTr("Devices")
    }
    VLabel {
        objectName: "pairedCountText"
        width: parent.width
        color: Theme.mutedText
        text: section.devicesModel ? qsTr("Paired devices: %1").arg(section.devicesModel.pairedCount) : ""
    }
    VLabel {
        objectName: "devicesLoadingText"
        width: parent.width
        visible: !!section.devices && section.devices.devicesLoading
        color: Theme.mutedText
        text: qsTr("Loading devices…")
    }
    ErrorText {
        objectName: "devicesLoadingErrorText"
        width: parent.width
        text: section.devices && section.devices.devicesLoadingError ? qsTr("The devices could not be loaded.") : ""
    }

    Repeater {
        objectName: "devicesList"
        model: section.devicesModel
        delegate: DeviceRow {
            width: section.width
            devices: section.devices
            onOperationDone: function(error) { section.operationError = error }
            onDeleteAsked: function(installationId) {
                deleteQuestion.installationId = installationId
                deleteQuestion.open()
            }
        }
    }
    ErrorText {
        objectName: "deviceOperationErrorText"
        width: parent.width
        text: section.operationError
    }

    // --- this device's name ---
    VLabel {
        width: parent.width
        font.bold: true
        text: qsTr("This device's name")
    }
    Row {
        spacing: Theme.spacing
        VTextField {
            id: nameField
            objectName: "deviceNameField"
            label: qsTr("This device's name")
            placeholderText: qsTr("For example, Laptop")
            enabled: !!section.devices
            onAccepted: saveNameButton.clicked()
        }
        VButton {
            id: saveNameButton
            objectName: "saveDeviceNameButton"
            enabled: !!section.devices && nameField.text.trim() !== ""
            text: qsTr("Save name")
            onClicked: {
                if (!enabled) return
                section.devices.setInstallationName(section.currentInstallationId(), nameField.text.trim())
                nameField.clear()
            }
        }
    }

    // --- all devices ---
    Row {
        spacing: Theme.spacing
        VButton {
            objectName: "syncAllDevicesButton"
            enabled: !!section.devices
            text: qsTr("Sync all devices")
            onClicked: section.devices.syncAll()
        }
        VButton {
            objectName: "advertiseDeviceButton"
            enabled: !!section.devices
            text: qsTr("Announce this device")
            onClicked: section.devices.advertise()
        }
    }

    // --- another device ---
    VLabel {
        width: parent.width
        font.bold: true
        text: qsTr("Another device")
    }
    VButton {
        objectName: "setUpAnotherDeviceButton"
        enabled: !!section.devices
        text: qsTr("Set up another device")
        onClicked: section.devices.generateConnectionStringAndRunSetupSyncingPopup(false)
    }
    VLabel {
        width: parent.width
        color: Theme.mutedText
        font.pixelSize: Theme.smallSize
        text: qsTr("Or enter the connection string another device shows:")
    }
    Row {
        spacing: Theme.spacing
        VTextField {
            id: inputField
            objectName: "connectionStringInput"
            label: qsTr("Connection string")
            placeholderText: label
            enabled: !!section.devices
            onAccepted: inputButton.clicked()
        }
        VButton {
            id: inputButton
            objectName: "inputConnectionStringButton"
            enabled: !!section.devices && inputField.text.trim() !== ""
            text: qsTr("Pair")
            onClicked: {
                if (!enabled) return
                const why = section.devices.validateConnectionString(inputField.text)
                inputError.text = why
                if (why === "") section.devices.inputConnectionStringForBootstrapping(inputField.text)
            }
        }
    }
    ErrorText {
        id: inputError
        objectName: "connectionStringInputError"
        width: parent.width
    }
    VLabel {
        objectName: "localPairingStateText"
        width: parent.width
        visible: !!section.devices && section.devices.localPairingState > 0
        text: section.devices ? section.stateNames[Math.max(0, Math.min(3, section.devices.localPairingState))]
                                + (section.devices.localPairingError !== "" ? ": " + section.devices.localPairingError : "")
                              : ""
    }

    function currentInstallationId() {
        const model = section.devicesModel
        if (!model) return ""
        for (let i = 0; i < model.rowCount(); ++i)
            if (model.roleValue(i, "isCurrentDevice")) return model.roleValue(i, "installationId")
        return ""
    }

    ConfirmDialog {
        id: deleteQuestion
        objectName: "deleteDeviceDialog"
        // Centred in the window, not on this page, which may have scrolled.
        parent: T.Overlay.overlay
        property string installationId: ""
        title: qsTr("Delete device")
        question: qsTr("The device is removed from this profile's list. It can pair again later.")
        confirmText: qsTr("Delete")
        questionName: "deleteDeviceQuestion"
        confirmName: "confirmDeleteDevice"
        cancelName: "cancelDeleteDevice"
        onConfirmed: section.operationError = section.devices.deleteDevice(installationId)
    }

    VDialog {
        id: passwordDialog
        objectName: "setUpDevicePasswordDialog"
        // Centred in the window, not on this page, which may have scrolled.
        parent: T.Overlay.overlay
        title: qsTr("Set up another device")
        initialFocus: passwordField
        property string keyUid: ""

        function submit() {
            if (passwordField.text === "") return
            const password = passwordField.text
            passwordField.clear()
            close()
            section.devices.authenticationCompleted(password, "", keyUid, "")
        }
        onClosed: passwordField.clear()

        contentItem: Column {
            spacing: Theme.spacing
            Accessible.role: Accessible.Dialog
            Accessible.name: passwordDialog.title
            VLabel {
                width: 320
                text: qsTr("Enter your password to show the connection string for the other device.")
            }
            VTextField {
                id: passwordField
                objectName: "setUpDevicePasswordField"
                width: 320
                secret: true
                label: qsTr("Password")
                placeholderText: label
                KeyNavigation.tab: passwordOk
                onAccepted: passwordDialog.submit()
            }
            Row {
                spacing: Theme.spacing
                VButton {
                    id: passwordOk
                    objectName: "confirmSetUpDeviceButton"
                    primary: true
                    enabled: passwordField.text !== ""
                    text: qsTr("Continue")
                    KeyNavigation.tab: passwordCancel
                    onClicked: passwordDialog.submit()
                }
                VButton {
                    id: passwordCancel
                    objectName: "cancelSetUpDeviceButton"
                    text: qsTr("Cancel")
                    KeyNavigation.tab: passwordField
                    onClicked: passwordDialog.close()
                }
            }
        }
    }

    ConnectionStringDialog {
        id: connectionDialog
        devices: section.devices
        connectionString: section.connectionString
        connectionError: section.connectionError
        stateNames: section.stateNames
    }

    Connections {
        target: section.devices
        function onAuthenticationRequested(keyUid) {
            passwordDialog.keyUid = keyUid
            passwordDialog.open()
        }
        function onOpenPopupWithConnectionStringSignal(rawConnectionString) {
            section.connectionError = ""
            section.connectionString = rawConnectionString
            connectionDialog.open()
        }
        function onOpenPopupWithConnectionStringError(error) {
            section.connectionString = ""
            section.connectionError = error
            connectionDialog.open()
        }
    }
}
