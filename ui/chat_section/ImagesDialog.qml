// The file dialog in which the composer's images are chosen. A file of its own, loaded at
// the first choice of images: the dialogs' module (its plugin and types) is not loaded
// with every composer.
import QtQuick
import QtQuick.Dialogs

FileDialog {
    objectName: "imagePicker"
    // The images chosen (file URLs).
    signal imagesPicked(var urls)

    title: qsTr("Choose images")
    fileMode: FileDialog.OpenFiles
    nameFilters: [qsTr("Images (*.png *.jpg *.jpeg *.gif *.webp)")]
    onAccepted: imagesPicked(selectedFiles)
}
