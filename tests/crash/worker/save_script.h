#pragma once
// The scripted changes that the crash-safety worker makes to a data file, shared
// with the test that replays them to know every whole state the file may hold.

#include <QString>

#include <functional>
#include <stdexcept>
#include <string>

#include "app/session/session_state.h"
#include "exchange/import.h"
#include "platform/clock.h"
#include "store/line_rules.h"
#include "store/operation_seam.h"

namespace tolvane::test {

inline constexpr DateTimeParts kScriptClock{2026, 12, 12, 9, 30, 0, 0};
inline constexpr char kScriptUser[] = "crash";
inline constexpr char kScriptPassword[] = "kill -9 proof";
inline constexpr int kScriptSteps = 30;
inline constexpr unsigned kScriptSeed = 7;
// After this addition the import file is merged in: an import holds its saves
// and writes the file once at the end, a save of its own kind to interrupt.
inline constexpr int kScriptImportAfter = kScriptSteps / 2;

// Adds password number step (saving the file), with a long comment so that each
// save writes enough bytes to be caught half way.
inline void AddScriptedPassword(Session& session, int step) {
    FieldCipher& cipher = session.cipher;
    PasswordBuffer& buffer = session.records.Password();
    // The first GroupID line is the first group's: groups come before passwords.
    buffer.GroupID =
        std::string(ValueOfLine(session.lines.Line(session.lines.IndexOfName("GroupID"))));
    buffer.Description = cipher.EncryptField("entry " + std::to_string(step));
    buffer.Username = cipher.EncryptField("user" + std::to_string(step));
    buffer.Password = cipher.EncryptField("secret-" + std::to_string(step * 7919));
    buffer.URL = cipher.EncryptField("https://example.org/" + std::to_string(step));
    buffer.Email = cipher.EncryptField("");
    buffer.ExpirationDate = cipher.EncryptField("");
    buffer.ExpirationInterval = cipher.EncryptField("");
    buffer.Comments = cipher.EncryptField(std::string(4000, char('a' + step % 26)));
    buffer.CreateDate = cipher.EncryptField("2026-12-12 9:30:00 AM");
    buffer.LastUpdated = buffer.CreateDate;
    session.records.AddPassword("");
}

// Any message from the import is a failure of the script.
class ScriptMessages final : public MessageSink {
public:
    void ShowError(std::string_view title, std::string_view text) override {
        throw std::runtime_error(std::string(title) + ": " + std::string(text));
    }
};

// Merges the export at importPath (made with the script's password) into the
// session's data file, overwriting passwords that are already there.
inline void ImportScriptedFile(Session& session, const QString& importPath) {
    ScriptMessages messages;
    NoProgress progress;
    NoViews views;
    const OperationSeams seams{messages, progress, views};
    const ImportResult result =
        RunImport(session, importPath, kScriptPassword, ImportMode::MergeOverwrite,
                  DetectImportFormat(importPath), seams);
    if (result != ImportResult::Imported) throw std::runtime_error("the scripted import failed");
}

// The whole script: the additions, with the import after kScriptImportAfter.
inline void RunSaveScript(Session& session, const QString& importPath,
                          const std::function<void()>& afterEachSave = {}) {
    for (int step = 1; step <= kScriptSteps; ++step) {
        AddScriptedPassword(session, step);
        if (afterEachSave) afterEachSave();
        if (step == kScriptImportAfter) {
            ImportScriptedFile(session, importPath);
            if (afterEachSave) afterEachSave();
        }
    }
}

}  // namespace tolvane::test
