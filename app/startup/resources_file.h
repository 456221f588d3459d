// Where the program finds its compiled QML interface (resources.rcc): beside the
// binary in the build tree, or in the data folder of an installation.
#pragma once

#include <QString>

// The resources file for a program whose binary sits in applicationDir: the build
// tree's "../resources/resources.rcc", else the installed one below
// "<prefix>/share/veltrix-desktop/". When neither exists, the build tree's path, so
// that the failure names the first place looked in.
QString resourcesFilePath(const QString& applicationDir);
