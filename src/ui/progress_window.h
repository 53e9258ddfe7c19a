#pragma once
// "Progress": the window that long operations on the data (export, import,
// migration) show while they run, with one message line and a bar from 0 to 100.

#include <QDialog>

#include "store/operation_seam.h"

class QLabel;
class QProgressBar;

namespace tolvane::ui {

class TfrmProgress final : public QDialog, public ProgressSeam {
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget* owner = nullptr);

    QLabel* lblMessage = nullptr;
    QProgressBar* pbProgress = nullptr;

    void Open(std::string_view message) override;
    void Set(int percent) override;
    void Close() override;
};

}  // namespace tolvane::ui
