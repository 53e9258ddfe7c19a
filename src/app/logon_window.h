#pragma once
// The logon window: user name, master password and the folder that holds the
// data files. A successful logon leaves the session signed on and closes the
// window; closing it any other way leaves the master password empty.

#include <QDialog>

#include "app/session/logon.h"
#include "ui/ui_services.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tolvane {
class Session;
class OptionsFile;
}  // namespace tolvane

namespace tolvane::app {

// Client heights of the window, collapsed and expanded. The outer heights are
// 218 and 330 with a 27-pixel title bar and frame; the window manager draws
// the frame here, so the client area is what the program controls.
inline constexpr int kLogonWidth = 301;
inline constexpr int kLogonFrameHeight = 27;
inline constexpr int kLogonCollapsedHeight = 218 - kLogonFrameHeight;
inline constexpr int kLogonExpandedHeight = 330 - kLogonFrameHeight;
inline constexpr int kLogonButtonsTopCollapsed = 160;
inline constexpr int kLogonButtonsTopExpanded = 272;

class TfrmLogon final : public QDialog {
    Q_OBJECT
public:
    TfrmLogon(Session& session, OptionsFile& options, ui::UiServices services,
              QWidget* parent = nullptr);

    bool Expanded() const { return advancedLogon_ != 0; }
    DataFolderChoice Choice() const;
    void SetExpanded(bool expanded);

    QLineEdit* txtUsername = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdAdvanced = nullptr;
    QRadioButton* optLocal = nullptr;
    QRadioButton* optTolvane = nullptr;
    QRadioButton* optAlternate = nullptr;
    QLineEdit* txtAlternatePath = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdLogon = nullptr;
    QPushButton* cmdCancel = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void LoadStoredChoices();
    void UpdateAlternateEnabled();
    void cmdLogonClick();
    void cmdCancelClick();
    void cmdNewClick();
    void cmdBrowseClick();
    void ShowLogonFailure(const LogonResult& result);

    Session& session_;
    OptionsFile& options_;
    ui::UiServices services_;
    std::int16_t advancedLogon_ = 0;
    QLabel* lblLocation_ = nullptr;
    QFrame* rule_ = nullptr;
};

}  // namespace tolvane::app
