#pragma once
// Every message box of the program goes through this interface, so that tests
// can answer boxes or record them instead of blocking on a modal window.

#include <QString>

class QWidget;

namespace tolvane::ui {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // OK button and the exclamation icon.
    virtual void Error(QWidget* owner, const QString& title, const QString& text) = 0;
    // OK button and the information icon.
    virtual void Information(QWidget* owner, const QString& title, const QString& text) = 0;
    // Yes and No buttons with the question icon; true for Yes.
    virtual bool Question(QWidget* owner, const QString& title, const QString& text) = 0;
};

// The real boxes, built on QMessageBox.
class QtMessageBoxes final : public MessageBoxes {
public:
    void Error(QWidget* owner, const QString& title, const QString& text) override;
    void Information(QWidget* owner, const QString& title, const QString& text) override;
    bool Question(QWidget* owner, const QString& title, const QString& text) override;
};

}  // namespace tolvane::ui
