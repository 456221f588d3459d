// Taking a profile over from another device: the connection string that device shows
// (Settings, Devices, "Set up another device") is pasted here, the profile comes over
// in the background, and once it is here the onboarding logs in with it. The string
// opens the other device's profile to whoever holds it: it is only ever handed on,
// never written anywhere.
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

FocusScope {
    id: screen

    required property var module
    property string loginError: ""
    property bool busy: false
    // "entering" the string, "receiving" the profile, "received" (logging in), "failed".
    property string phase: "entering"
    property string flowError: ""
    readonly property bool working: phase === "receiving" || (phase === "received" && busy)
    signal started()
    signal backRequested()

    function start() {
        if (working) return
        const connectionString = stringField.text.trim()
        if (connectionString === "") return
        if (!module.validateLocalPairingConnectionString(connectionString)) {
            phase = "entering"
            flowError = qsTr("This is not a connection string from another Veltrix device. Copy the whole string the other device shows and paste it here.")
            return
        }
        flowError = ""
        phase = "receiving"
        module.inputConnectionStringForBootstrapping(connectionString)
    }

    // Why the pairing failed, in the words of the module's SyncFailure kinds.
    function failureText(failure) {
        switch (failure) {
        case SyncFailure.WrongOrExpiredString: return qsTr("This connection string is wrong or has expired. On the other device, open the connection string again, copy all of it, paste it here and try again.")
        case SyncFailure.Unreachable: return qsTr("The other device could not be reached. Keep it on, with its connection string open and on the same network as this one, then try again.")
        case SyncFailure.ProfileAlreadyHere: return qsTr("This profile is already on this device. Go back and log in with it instead.")
        default: return qsTr("The profile could not be received. Check that the other device still shows this connection string, then try again.")
        }
    }

    function logIn() {
        screen.started()
        flowError = module.finishOnboardingFlow(6, JSON.stringify({
            password: "", seedphrase: "", quilletPin: "", keyUid: "",
            enableBiometrics: false, backupImportFileUrl: "", thirdpartyServicesEnabled: false
        }))
        if (flowError !== "") phase = "failed"
    }

    Connections {
        target: screen.module
        // Only the pairing this screen started counts; its state starts from nothing.
        function onSyncStateChanged() {
            if (screen.phase !== "receiving") return
            if (screen.module.syncState === LocalPairingState.Finished) {
                screen.phase = "received"
                screen.logIn()
            } else if (screen.module.syncState === LocalPairingState.Error) {
                screen.phase = "failed"
                stringField.forceActiveFocus()
            }
        }
        // A login that failed leaves "Log in" to try again.
        function onAccountLoginError() {
            if (screen.phase === "received") syncButton.forceActiveFocus()
        }
    }

    Keys.onEscapePressed: if (!screen.working) screen.backRequested()

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing
        width: Theme.fieldWidth + 120

        VLabel {
            text: qsTr("Sync from another device")
            font.pixelSize: Theme.headingSize
        }
        VLabel {
            width: parent.width
            color: Theme.mutedText
            text: qsTr("On the device that has your profile, open Settings, then Devices, and choose \"Set up another device\". Paste the connection string it shows here.")
        }
        Row {
            spacing: Theme.spacing
            VTextField {
                id: stringField
                objectName: "syncConnectionStringField"
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.fieldWidth
                focus: true
                enabled: !screen.working
                label: qsTr("Connection string")
                placeholderText: qsTr("Paste the connection string here")
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                KeyNavigation.tab: pasteButton
                onTextChanged: {
                    screen.flowError = ""
                    if (screen.phase === "failed") screen.phase = "entering"
                }
                onAccepted: screen.start()
            }
            VButton {
                id: pasteButton
                objectName: "syncPasteButton"
                compact: true
                enabled: !screen.working
                text: qsTr("Paste")
                KeyNavigation.tab: syncButton
                onClicked: {
                    stringField.selectAll()
                    stringField.paste()
                    stringField.forceActiveFocus()
                }
            }
        }
        Row {
            objectName: "syncProgress"
            spacing: Theme.spacing
            visible: screen.working
            BusyIndicator {
                width: 28
                height: 28
                running: parent.visible
            }
            VLabel {
                objectName: "syncStatusText"
                anchors.verticalCenter: parent.verticalCenter
                text: screen.phase === "receiving" ? qsTr("Receiving the profile from the other device...")
                                                   : qsTr("Profile received. Logging in...")
            }
        }
        ErrorText {
            objectName: "syncErrorText"
            width: parent.width
            text: screen.flowError !== "" ? screen.flowError
                : screen.phase === "failed" ? screen.failureText(screen.module.syncFailure)
                : screen.phase === "received" && !screen.busy ? screen.loginError : ""
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: syncButton
                objectName: "startSyncButton"
                primary: true
                enabled: !screen.working && (screen.phase === "received" || stringField.text.trim() !== "")
                text: screen.phase === "received" ? qsTr("Log in")
                    : screen.phase === "failed" ? qsTr("Try again") : qsTr("Sync")
                KeyNavigation.tab: backButton
                onClicked: screen.phase === "received" ? screen.logIn() : screen.start()
            }
            VButton {
                id: backButton
                objectName: "syncBackButton"
                enabled: !screen.working
                text: qsTr("Back")
                KeyNavigation.tab: stringField
                onClicked: screen.backRequested()
            }
        }
    }
}
