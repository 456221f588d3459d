// The keypair import popup's instructions step: how another device of the profile
// that holds the keypair's keys makes the connection string the previous step takes.
// Back returns to that step, its string emptied.
import QtQuick
import "../controls"

Column {
    objectName: "keypairImportInstructionsPage"
    spacing: Theme.spacing

    VLabel {
        objectName: "keypairImportInstructionsTitle"
        width: parent.width
        font.bold: true
        text: qsTr("How to bring the keys from another device")
    }
    Repeater {
        model: [
            qsTr("On the device that holds the keys, open Settings and then Wallet."),
            qsTr("There, choose \"Export keypairs to another device\", then \"Show the connection string\", and give your password."),
            qsTr("Here, go back and enter the connection string the other device shows, then your password."),
            qsTr("Keep both devices on the same network until the keys are in.")
        ]
        delegate: VLabel {
            required property string modelData
            required property int index
            objectName: "keypairImportInstruction_" + (index + 1)
            width: parent ? parent.width : 0
            text: (index + 1) + ". " + modelData
        }
    }
}
