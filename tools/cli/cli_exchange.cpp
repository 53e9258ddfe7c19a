// tolvane-cli commands that export and import passwords and change the
// account's master password or cipher, through the same routines as the
// desktop program's dialogs.

#include <unistd.h>

#include <QFileInfo>
#include <QString>
#include <iostream>
#include <map>

#include "app/session/account.h"
#include "app/session/logon.h"
#include "cli_args.h"
#include "cli_commands.h"
#include "cli_session.h"
#include "crypto/field_cipher.h"
#include "crypto/secure_wipe.h"
#include "exchange/exchange_path.h"
#include "exchange/export.h"
#include "exchange/import.h"
#include "platform/cp1252.h"
#include "platform/error_message.h"
#include "secret_input.h"
#include "store/group_tree.h"
#include "store/operation_seam.h"
#include "store/scoped_wipe.h"

namespace tolvane::cli {
namespace {

// The routines' message boxes, printed on standard error.
class ErrorOutput final : public MessageSink {
public:
    // The title is dropped; only the Windows-1252 text is converted and printed.
    void ShowError(std::string_view, std::string_view text) override {
        PrintError(Cp1252ToQString(text));
    }
};

// Everything a routine reports to, with no windows behind it.
struct Seams {
    ErrorOutput messages;
    NoProgress progress;
    NoViews views;
    // Bundles the three members into the seams one routine call reports to.
    OperationSeams Get() { return {messages, progress, views}; }
};

int Refuse(std::string_view message) {
    PrintError(Cp1252ToQString(message));
    return kExitRefused;
}

// Resolves a relative path against the current folder, so the path checks and the messages work
// with a full path.
QString AbsolutePath(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath();
}

// Looks up the option's value in choices. An unknown value lists every name in map order, for
// example "all|csv|group|subgroups|text" for export's --kind.
template <typename Value>
Value Choice(const Args& args, const std::string& option,
             const std::map<std::string, Value>& choices) {
    const std::string given = args.RequireOption(option);
    const auto found = choices.find(given);
    if (found != choices.end()) return found->second;
    std::string names;
    for (const auto& [name, value] : choices) names += (names.empty() ? "" : "|") + name;
    throw UsageError(option + " must be one of " + names);
}

// The names of a "A > B" path, blanks around each name removed.
std::vector<std::string> GroupPathNames(const std::string& text) {
    // The path is converted to Windows-1252 first, because the tree's captions are compared as
    // those bytes.
    std::optional<std::string> bytes = QStringToCp1252(QString::fromStdString(text));
    if (!bytes) throw UsageError("the group name holds a character Windows-1252 cannot store");
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = bytes->find('>', start);
        // When no further '>' is found, end is npos and substr takes the rest: "Work > Mail" gives
        // "Work" and "Mail".
        names.push_back(TrimBlanks(std::string_view(*bytes).substr(start, end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return names;
}

// The first node, top to bottom, whose path of captions is names; -1 when none.
int FindGroup(const GroupTree& tree, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < tree.entries.size(); ++i) {
        std::vector<std::string> path;
        // Follows parent links up to the root, inserting each caption at the front so the path
        // runs root first. The walk stops at a parent below zero.
        for (int at = static_cast<int>(i); at >= 0; at = tree.entries[at].parent) {
            path.insert(path.begin(), tree.entries[at].caption);
        }
        const bool same = path == names;
        // The copied captions are wiped before the result of the comparison is used.
        WipeAndClear(path);
        if (same) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int RunExportCommand(const Words& words) {
    const Args args(words, {"--user", "--kind", "--group"});
    const QString file = QString::fromStdString(args.Need(0, "FILE"));
    const QString out = AbsolutePath(args.Need(1, "OUT"));
    const ExportKind kind = Choice<ExportKind>(args, "--kind",
                                               {{"all", ExportKind::All},
                                                {"group", ExportKind::Group},
                                                {"subgroups", ExportKind::Subgroups},
                                                {"text", ExportKind::PlainText},
                                                {"csv", ExportKind::Csv}});
    // --group is required for group and subgroups and refused for every other kind.
    const bool byGroup = kind == ExportKind::Group || kind == ExportKind::Subgroups;
    const std::optional<std::string> group = args.Option("--group");
    if (byGroup != group.has_value()) {
        throw UsageError(byGroup ? "--group is needed for --kind group and subgroups"
                                 : "--group only goes with --kind group and subgroups");
    }
    // The output path is checked before sign-on, so no password is read for a path that cannot be
    // used.
    const std::string pathProblem = CheckExchangePath(out, "export");
    if (!pathProblem.empty()) return Refuse(pathProblem);

    SignedOn signedOn = SignOn(file, UserNameFor(args, file));
    if (!signedOn.session) return signedOn.exitCode;
    Session& session = *signedOn.session;
    session.KeyFromHeader();
    const GroupTree tree = BuildGroupTree(session.lines.Lines(), session.cipher, true);
    int selected = -1;
    if (byGroup) {
        // A tree error matters only when a group has to be found; the other kinds pass -1 as the
        // selection.
        if (tree.error) return Refuse(kDataFileError);
        selected = FindGroup(tree, GroupPathNames(*group));
        if (selected < 0) return Refuse("There is no group \"" + *group + "\".");
    }
    Seams seams;
    if (!RunExport(kind, session, out, TreeNodes(tree), selected, seams.Get())) {
        return kExitRefused;
    }
    std::cout << "Exported to " << out.toStdString() << "\n";
    return kExitOk;
}

int RunImportCommand(const Words& words) {
    const Args args(words, {"--user", "--mode"});
    const QString file = QString::fromStdString(args.Need(0, "FILE"));
    const QString in = AbsolutePath(args.Need(1, "IN"));
    const ImportMode mode = Choice<ImportMode>(args, "--mode",
                                               {{"new", ImportMode::New},
                                                {"merge-overwrite", ImportMode::MergeOverwrite},
                                                {"merge-discard", ImportMode::MergeDiscard},
                                                {"replace", ImportMode::Replace}});
    SignedOn signedOn = SignOn(file, UserNameFor(args, file));
    if (!signedOn.session) return signedOn.exitCode;
    Session& session = *signedOn.session;

    // This is read after SignOn's master password, the order in which the command table says
    // standard input gives them.
    std::string password = ReadSecretLine("Password of the import file: ");
    ScopedWipe wipePassword(password);
    // The import file is checked with the password as typed; only after that is the password
    // trimmed for the import itself.
    const ImportCheck check = CheckImportInput(in, password);
    if (!check.message.empty()) return Refuse(check.message);
    const std::string trimmed = TrimBlanks(password);
    WipeAndClear(password);
    // password now holds the trimmed copy, and the ScopedWipe above still covers it.
    password = trimmed;

    ImportFormat format = ImportFormat::None;
    try {
        format = DetectImportFormat(in);
    } catch (const std::exception& error) {
        return Refuse(error.what());
    }
    if (format == ImportFormat::None) return Refuse(kNotAnExportFile);
    // A version 3.0 export can only go into a new group.
    if (format == ImportFormat::Version300 && mode != ImportMode::New) {
        return Refuse("A version 3.0 file can only be imported into a new group (--mode new).");
    }

    session.KeyFromHeader();
    Seams seams;
    const ImportResult result = RunImport(session, in, password, mode, format, seams.Get());
    if (result == ImportResult::Imported) {
        std::cout << "Imported " << ImportFormatLabel(format) << "\n";
        return kExitOk;
    }
    const std::string_view message = ImportResultMessage(result);
    if (!message.empty()) PrintError(Cp1252ToQString(message));
    // A wrong import-file password exits with 3, like a wrong master password; every other failure
    // exits with 2.
    return result == ImportResult::WrongPassword ? kExitWrongPassword : kExitRefused;
}

int RunPasswdCommand(const Words& words) {
    const Args args(words, {"--user", "--cipher"});
    const QString file = QString::fromStdString(args.Need(0, "FILE"));
    const std::string cipher = args.RequireOption("--cipher");
    if (cipher != kDiamond2 && cipher != kBlowfish) {
        throw UsageError("--cipher must be Diamond2 or Blowfish");
    }
    SignedOn signedOn = SignOn(file, UserNameFor(args, file));
    if (!signedOn.session) return signedOn.exitCode;
    Session& session = *signedOn.session;

    std::string newPassword = ReadSecretLine("New master password: ");
    ScopedWipe wipeNew(newPassword);
    // Off a terminal no second line is read and verify is a copy of the new password, so only the
    // other account checks can refuse it.
    std::string verify = isatty(STDIN_FILENO) ? ReadSecretLine("Verify password: ") : newPassword;
    ScopedWipe wipeVerify(verify);
    // The old password is the one the session signed on with, not another prompt.
    const AccountCheck check =
        CheckAccountChange(session, session.masterPassword, newPassword, verify);
    if (!check.message.empty()) return Refuse(check.message);

    // The session is keyed from the header only after every check has passed, just before
    // re-encryption.
    session.KeyFromHeader();
    Seams seams;
    // The untrimmed password was the one checked; the trimmed one is what the account gets.
    if (AlterAccount(session, TrimBlanks(newPassword), cipher, true, seams.Get())) {
        return kExitRefused;
    }
    std::cout << "Re-encrypted with " << cipher << "\n";
    return kExitOk;
}

}  // namespace tolvane::cli
