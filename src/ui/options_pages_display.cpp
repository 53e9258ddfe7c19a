// The Options dialog's General, Fonts and Export pages.

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/colour_swatch.h"
#include "ui/options_dialog.h"
#include "ui/options_page_parts.h"

namespace tolvane::ui {

namespace {

// A font's name and size boxes with the button that changes them.
struct FontRow {
    QLineEdit* name;
    QLineEdit* size;
    QPushButton* button;
};

// Adds a headed section holding one line: the name box stretching across the width, then the size
// box and a "Set Font" button. The three widgets are returned so the caller can keep them in the
// dialog's fields.
FontRow AddFontRow(QWidget& page, const char* heading, const char* nameBox, const char* sizeBox,
                   const char* button) {
    QVBoxLayout* section = AddSection(page, heading);
    auto* row = new QHBoxLayout;
    FontRow font{NewReadOnlyBox(&page, nameBox), NewReadOnlyBox(&page, sizeBox),
                 NewButton(&page, button, "Set Font")};
    // Caps the size box at 40 pixels so the name box takes the rest of the line.
    font.size->setMaximumWidth(40);
    row->addWidget(font.name, 1);
    row->addWidget(font.size);
    row->addWidget(font.button);
    section->addLayout(row);
    return font;
}

}  // namespace

// Two sections: display options with the grid-line check and the URL colour line, then other
// options with the group-memory and delete-warning checks.
QWidget* TfrmOptions::BuildGeneralPage() {
    QWidget* page = NewOptionsPage(tabOptions);
    QVBoxLayout* display = AddSection(*page, "Display Options");
    chkShowGridLines =
        AddCheck(*display, "chkShowGridLines", "Display grid lines in password list");
    // The URL colour line holds a label, a 40 by 20 swatch showing the colour and a button
    // restoring the default. The trailing stretch keeps them packed to the left.
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(QStringLiteral("URL link color:"), page));
    pnlURLColor = new ColourSwatch(page);
    pnlURLColor->setObjectName(QStringLiteral("pnlURLColor"));
    pnlURLColor->setFixedSize(40, 20);
    colourRow->addWidget(pnlURLColor);
    cmdURLColor = NewButton(page, "cmdURLColor", "Use Default");
    colourRow->addWidget(cmdURLColor);
    colourRow->addStretch(1);
    display->addLayout(colourRow);

    QVBoxLayout* other = AddSection(*page, "Other Options");
    chkRememberLastGroup =
        AddCheck(*other, "chkRememberLastGroup", "Remember last selected password group");
    chkDeleteWarning =
        AddCheck(*other, "chkDeleteWarning", "Display warning before deleting groups or passwords");

    // Clicking the swatch goes to pnlURLColorClick, while "Use Default" sets the swatch straight
    // back to kHighlightColour without a dialog.
    connect(pnlURLColor, &ColourSwatch::clicked, this, &TfrmOptions::pnlURLColorClick);
    connect(cmdURLColor, &QPushButton::clicked, this,
            [this] { pnlURLColor->SetValue(kHighlightColour); });
    return page;
}

QWidget* TfrmOptions::BuildFontsPage() {
    QWidget* page = NewOptionsPage(tabOptions);
    // Both font rows come from AddFontRow and differ only in heading and object names. Each button
    // hands ChooseFont that row's own name and size boxes, so one chooser serves both fonts. The
    // lambdas read the fields at click time, so the fields must be set before any click, as they
    // are here.
    const FontRow list = AddFontRow(*page, "Password List Font", "txtListFontName",
                                    "txtListFontSize", "cmdListFont");
    txtListFontName = list.name;
    txtListFontSize = list.size;
    cmdListFont = list.button;
    const FontRow comments = AddFontRow(*page, "Comments Font", "txtCommentsFontName",
                                        "txtCommentsFontSize", "cmdCommentFont");
    txtCommentsFontName = comments.name;
    txtCommentsFontSize = comments.size;
    cmdCommentFont = comments.button;

    connect(cmdListFont, &QPushButton::clicked, this,
            [this] { ChooseFont(*txtListFontName, *txtListFontSize); });
    connect(cmdCommentFont, &QPushButton::clicked, this,
            [this] { ChooseFont(*txtCommentsFontName, *txtCommentsFontSize); });
    return page;
}

QWidget* TfrmOptions::BuildExportPage() {
    QWidget* page = NewOptionsPage(tabOptions);
    QVBoxLayout* section = AddSection(*page, "Automatic Export");
    chkAutoExport = AddCheck(*section, "chkAutoExport", "Automatically export passwords on exit:");
    auto* pathRow = new QHBoxLayout;
    txtAutoExportPath = new QLineEdit(page);
    txtAutoExportPath->setObjectName(QStringLiteral("txtAutoExportPath"));
    pathRow->addWidget(txtAutoExportPath, 1);
    cmdAutoExportPath = NewButton(page, "cmdAutoExportPath", "...");
    cmdAutoExportPath->setToolTip(QStringLiteral("Choose the folder of the export file"));
    pathRow->addWidget(cmdAutoExportPath);
    // The path box stretches, while the "..." button keeps its size.
    section->addLayout(pathRow);
    chkAutoExportAppend =
        AddCheck(*section, "chkAutoExportAppend", "Append date and time to export filename");

    // A click by the user, not the loading of the controls.
    connect(chkAutoExport, &QCheckBox::clicked, this, &TfrmOptions::EnableAutoExport);
    connect(cmdAutoExportPath, &QPushButton::clicked, this, &TfrmOptions::cmdAutoExportPathClick);
    return page;
}

}  // namespace tolvane::ui
