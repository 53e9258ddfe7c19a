#pragma once
// Shared pieces of the widget tests: recorders standing in for message boxes,
// the folder picker, the help viewer and opening addresses; a helper that
// answers a real modal window; and a scratch installation in a temporary folder
// (program folder, documents data folder, an alternate folder).

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "ui/folder_picker.h"
#include "ui/help_opener.h"
#include "ui/message_boxes.h"
#include "ui/ui_services.h"
#include "ui/url_opener.h"

class QWidget;

namespace tolvane::test {

struct RecordedBox {
    QString kind;  // "error", "information" or "question"
    QString title;
    QString text;
};

class RecordingBoxes final : public ui::MessageBoxes {
public:
    void Error(QWidget*, const QString& title, const QString& text) override {
        boxes.push_back({QStringLiteral("error"), title, text});
    }
    void Information(QWidget*, const QString& title, const QString& text) override {
        boxes.push_back({QStringLiteral("information"), title, text});
    }
    bool Question(QWidget*, const QString& title, const QString& text) override {
        boxes.push_back({QStringLiteral("question"), title, text});
        return answerYes;
    }
    const RecordedBox& Last() const { return boxes.back(); }
    std::vector<RecordedBox> boxes;
    bool answerYes = true;
};

class RecordingFolderPicker final : public ui::FolderPicker {
public:
    std::optional<QString> PickFolder(QWidget*, const QString& startFolder) override {
        startFolders << startFolder;
        return answer;
    }
    QStringList startFolders;
    std::optional<QString> answer;
};

class RecordingHelp final : public ui::HelpOpener {
public:
    void OpenHelp(QWidget*, int context) override { contexts.push_back(context); }
    std::vector<int> contexts;
};

class RecordingUrls final : public ui::UrlOpener {
public:
    void OpenUrl(const QUrl& url) override { urls.push_back(url); }
    std::vector<QUrl> urls;
};

struct RecordingServices {
    RecordingBoxes boxes;
    RecordingFolderPicker folders;
    RecordingHelp help;
    RecordingUrls urls;
    ui::UiServices Services() { return {boxes, folders, help, urls}; }
};

// A scratch installation: <tmp>/program/, <tmp>/documents/Tolvane Data/ (not
// created) and <tmp>/alternate/, each path ending in a separator.
class ScratchInstall {
public:
    ScratchInstall();
    bool IsValid() const { return dir_.isValid(); }
    QString ProgramFolder() const;
    QString DocumentsDataFolder() const;
    QString AlternateFolder() const;
    QString OptionsPath() const { return ProgramFolder() + QStringLiteral("options.ini"); }
    // The options file's lines (empty when it does not exist).
    QStringList OptionsLines() const;

private:
    QTemporaryDir dir_;
};

// The system-wide settings store of the test program, moved into a temporary
// folder for the program's life: the migration reads old accounts from there,
// and no test may see or change the machine's own.
class SystemSettingsSandbox {
public:
    SystemSettingsSandbox();

private:
    QTemporaryDir dir_;
};

// Runs action on the first modal window that appears within the timeout; when
// action fails a check (QTest's QVERIFY returns), the window is rejected so
// that its exec() returns. Arm it before the action that opens the window.
void AnswerNextModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);

inline constexpr DateTimeParts kToday{2005, 3, 7, 21, 5, 2, 0};

}  // namespace tolvane::test
