#pragma once
// The program's own icons, drawn as SVG and kept as Qt resources, so that they
// are crisp at any screen scale.

#include <QIcon>
#include <QString>

namespace tolvane::ui {

// An icon by its file name without extension, for example "find".
QIcon ProgramIcon(const QString& name);

}  // namespace tolvane::ui
