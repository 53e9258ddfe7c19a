/*
 * Maps an icon name to its SVG resource, so "find" becomes ":/tolvane/icons/find.svg".
 */
#include "ui/icons.h"

namespace tolvane::ui {

QIcon ProgramIcon(const QString& name) {
    return QIcon(QStringLiteral(":/tolvane/icons/%1.svg").arg(name));
}

}  // namespace tolvane::ui
