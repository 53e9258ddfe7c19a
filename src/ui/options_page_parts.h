#pragma once
// The pieces every page of the Options dialog is made of: the page itself with
// its headed sections, and named controls.

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace tolvane::ui {

// A page: its sections stack from the top.
QWidget* NewOptionsPage(QWidget* parent);
// A headed section at the bottom of the page, its controls one below the other.
QVBoxLayout* AddSection(QWidget& page, const char* heading);

QCheckBox* AddCheck(QBoxLayout& layout, const char* name, const char* caption);
QPushButton* NewButton(QWidget* parent, const char* name, const char* caption);
QLineEdit* NewReadOnlyBox(QWidget* parent, const char* name);

}  // namespace tolvane::ui
