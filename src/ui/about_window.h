#pragma once
// The About window: the program's version, its credits and the links to the
// maker's pages.

#include <QDialog>

namespace tolvane::ui {

class UrlOpener;

inline constexpr const char* kProgramVersion = "4.0.4";

class TfrmAbout final : public QDialog {
    Q_OBJECT
public:
    TfrmAbout(UrlOpener& urls, QWidget* owner);
};

}  // namespace tolvane::ui
