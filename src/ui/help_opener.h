#pragma once
// F1 and "Contents": open the help file at a context number.

#include <QObject>
#include <QString>

class QWidget;

namespace tolvane::ui {

class MessageBoxes;

class HelpOpener {
public:
    virtual ~HelpOpener() = default;
    virtual void OpenHelp(QWidget* owner, int context) = 0;
};

// Opens the help viewer on the file "tvhelp.hlp" in the program folder. The
// viewer is a window of the owner, so that it stays usable while the owner is
// a modal dialog, and one viewer per owner is reused.
class HelpViewerOpener final : public HelpOpener {
public:
    HelpViewerOpener(QString programFolder, MessageBoxes& boxes)
        : programFolder_(std::move(programFolder)), boxes_(boxes) {}
    void OpenHelp(QWidget* owner, int context) override;

private:
    QString programFolder_;
    MessageBoxes& boxes_;
};

// Consumes F1 in a window and opens the help at the window's context number
// when the key is released.
class HelpKey final : public QObject {
public:
    HelpKey(QWidget* window, HelpOpener& help, int context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    HelpOpener& help_;
    int context_;
};

}  // namespace tolvane::ui
