// The buttons of the Options dialog's pages: fonts, the link colour, the
// automatic export's folder and the generator's sample.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <exception>
#include <string>

#include "app/session/session_state.h"
#include "crypto/secure_wipe.h"
#include "exchange/exchange_path.h"
#include "platform/cp1252.h"
#include "settings/options_file.h"
#include "settings/options_keys.h"
#include "ui/colour_picker.h"
#include "ui/colour_swatch.h"
#include "ui/error_box.h"
#include "ui/folder_picker.h"
#include "ui/font_picker.h"
#include "ui/main_window.h"
#include "ui/options_dialog.h"

namespace tolvane::ui {

FontPicker& TfrmOptions::Fonts() {
    static QtFontPicker real;
    return context_.fonts ? *context_.fonts : real;
}

ColourPicker& TfrmOptions::Colours() {
    static QtColourPicker real;
    return context_.colours ? *context_.colours : real;
}

// Unchecked keeps what the boxes hold, so that checking again brings it back.
void TfrmOptions::EnableAutoExport(bool enabled) {
    txtAutoExportPath->setEnabled(enabled);
    cmdAutoExportPath->setEnabled(enabled);
    chkAutoExportAppend->setEnabled(enabled);
}

void TfrmOptions::ChooseFont(QLineEdit& name, QLineEdit& size) {
    QFont current(name.text());
    if (const int points = size.text().toInt(); points > 0) current.setPointSize(points);
    const std::optional<QFont> chosen = Fonts().PickFont(this, current);
    if (!chosen) return;
    name.setText(chosen->family());
    // A font sized in pixels has no point size; the box then keeps its number.
    if (chosen->pointSize() > 0) size.setText(QString::number(chosen->pointSize()));
}

void TfrmOptions::pnlURLColorClick() {
    if (const std::optional<QColor> chosen = Colours().PickColour(this, pnlURLColor->Shown())) {
        pnlURLColor->SetValue(FixedColour(*chosen));
    }
}

// The picker starts in the box's folder (else the data file's) and the chosen
// folder keeps the box's file name (else the data file's name).
void TfrmOptions::cmdAutoExportPathClick() {
    const PathParts typed = SplitPath(txtAutoExportPath->text());
    const PathParts dataFile = SplitPath(context_.session.dataFilePath);
    const QString fileName = typed.fileName.isEmpty() ? dataFile.fileName : typed.fileName;
    const QString start = typed.folder.isEmpty() ? dataFile.folder : typed.folder;
    std::optional<QString> folder = context_.services.folders.PickFolder(this, start);
    if (!folder) return;
    if (!folder->endsWith(u'/') && !folder->endsWith(QDir::separator()))
        *folder += QDir::separator();
    txtAutoExportPath->setText(*folder + fileName);
}

GeneratorChoices TfrmOptions::ShownGeneratorChoices() const {
    GeneratorChoices choices;
    const QRadioButton* const types[] = {optNum, optChar, optNumChar, optNumCharSpec};
    for (int type = 0; type < 4; ++type) {
        if (types[type]->isChecked()) choices.type = type;
    }
    choices.mixedCase = chkMixedCase->isChecked();
    choices.lengthIndex = cboPasswordLength->currentIndex();
    return choices;
}

void TfrmOptions::WriteGeneratorChoices(const GeneratorChoices& choices) {
    OptionsFile& options = context_.options;
    options.Write(options::kPasswordGeneratorType, choices.type);
    options.Write(options::kPasswordGeneratorCase, choices.mixedCase);
    options.Write(options::kPasswordGeneratorLength, choices.lengthIndex);
}

// The generator reads its keys from the file, so the choices on screen are
// written first; closing without OK writes the earlier values back.
void TfrmOptions::Button1Click() {
    try {
        WriteGeneratorChoices(ShownGeneratorChoices());
        std::string sample = GeneratePassword(context_.options, context_.session.random);
        lblSample->setText(Cp1252ToQString(sample));
        WipeAndClear(sample);
    } catch (const std::exception& error) {
        ShowErrorBox(context_.services.boxes, this, error.what());
        return;
    }
    lblSampleMessage->show();
    lblSample->show();
}

}  // namespace tolvane::ui
