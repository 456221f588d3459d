// The QML component library's C calls (placeholder declarations; built on Qt).
#pragma once
