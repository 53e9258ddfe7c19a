#pragma once
// The services through which windows reach the user and the desktop: message
// boxes, the folder picker, the help viewer and opening addresses. The program
// passes the real ones; tests pass recorders.

namespace tolvane::ui {

class MessageBoxes;
class FolderPicker;
class HelpOpener;
class UrlOpener;

struct UiServices {
    MessageBoxes& boxes;
    FolderPicker& folders;
    HelpOpener& help;
    UrlOpener& urls;
};

}  // namespace tolvane::ui
