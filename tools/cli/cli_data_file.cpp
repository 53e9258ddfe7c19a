// tolvane-cli commands that create, check, dump and list data files.

#include <unistd.h>

#include <QString>
#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <set>

#include "app/session/logon.h"
#include "app/session/new_user.h"
#include "cli_args.h"
#include "cli_commands.h"
#include "cli_session.h"
#include "crypto/field_cipher.h"
#include "crypto/secure_wipe.h"
#include "json_writer.h"
#include "platform/cp1252.h"
#include "platform/error_message.h"
#include "secret_input.h"
#include "store/data_file_layout.h"
#include "store/expiry.h"
#include "store/group_tree.h"
#include "store/record_walk.h"

namespace tolvane::cli {
namespace {

// A decrypted value as UTF-8; the decrypted bytes are wiped on the way.
std::string Plain(FieldCipher& cipher, const std::string& stored) {
    // Decrypts, converts the Windows-1252 bytes to UTF-8, then wipes the raw decrypted bytes; the
    // returned text is left to the caller.
    std::string bytes = cipher.DecryptField(stored);
    std::string text = Cp1252ToUtf8(bytes);
    WipeAndClear(bytes);
    return text;
}

// Runs body on a keyed session; a damaged layout found while reading is a refusal.
template <typename Body>
int WithSignedOnFile(const Words& words, const std::set<std::string>& flags, Body body) {
    // Args is built outside the try, so a UsageError goes on to the caller. When SignOn returns no
    // session it has already printed its message.
    const Args args(words, {"--user"}, flags);
    const QString file = QString::fromStdString(args.Need(0, "FILE"));
    SignedOn signedOn = SignOn(file, UserNameFor(args, file));
    if (!signedOn.session) return signedOn.exitCode;
    Session& session = *signedOn.session;
    try {
        // Keying from the header and the body both run inside the try, so any std::exception they
        // throw is printed and becomes exit code 2.
        session.KeyFromHeader();
        return body(args, session);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return kExitRefused;
    }
}

}  // namespace

int RunCreate(const Words& words) {
    const Args args(words, {"--cipher"});
    const QString file = QString::fromStdString(args.Need(0, "FILE"));
    const std::string cipher = args.RequireOption("--cipher");
    if (cipher != kDiamond2 && cipher != kBlowfish) {
        throw UsageError("--cipher must be Diamond2 or Blowfish");
    }
    // Blanks around the password are trimmed, the same way SignOn trims the logon password.
    std::string password = TrimBlanks(ReadSecretLine("New master password: "));
    // Verify is asked for only when standard input is a terminal; piped input gives the password
    // once.
    if (isatty(0)) {
        std::string verify = TrimBlanks(ReadSecretLine("Verify password: "));
        const bool matching = verify == password;
        WipeAndClear(verify);
        if (!matching) {
            WipeAndClear(password);
            PrintError("The password and verify password do not match");
            return kExitRefused;
        }
    }
    // This check comes after verification, so an all-blank password is refused even when both
    // entries matched.
    if (password.empty()) {
        PrintError("You must enter a password.");
        return kExitRefused;
    }
    SystemClock clock;
    Session session(clock);
    // The session's random source is seeded from the current time before the new file is created.
    session.random.SeedFromTimeOfDay(clock.NowUtc());
    const NewUserResult result =
        CreateNewUserFile(session, file, UserNameFor(args, file), std::move(password), cipher);
    if (!result.success) {
        PrintError(result.message);
        return kExitRefused;
    }
    std::cout << "Created " << result.path.toStdString() << "\n";
    return kExitOk;
}

int RunCheck(const Words& words) {
    const Args args(words, {"--user"});
    const QString file = QString::fromStdString(args.Need(0, "FILE"));
    // Only the sign-on runs; its exit code carries the wrong-password (3) or refused (2) outcome.
    SignedOn signedOn = SignOn(file, UserNameFor(args, file));
    if (!signedOn.session) return signedOn.exitCode;
    std::cout << "Password accepted\n";
    return kExitOk;
}

namespace {

// fields pairs each JSON name with a member pointer. record.*field.field picks that member, which
// is decrypted into the value, giving for example {"Name": "Mail", "Notes": ""}.
void PrintRecord(std::ostream& out, FieldCipher& cipher, const auto& record, const auto& fields) {
    out << "{";
    bool first = true;
    for (const auto& field : fields) {
        out << (first ? "" : ", ") << JsonString(field.name) << ": "
            << JsonString(Plain(cipher, record.*field.field));
        first = false;
    }
    out << "}";
}

}  // namespace

int RunDump(const Words& words) {
    return WithSignedOnFile(words, {}, [](const Args&, Session& session) {
        const LineStore& lines = session.lines;
        const auto groups = ReadAllGroups(lines);
        const auto passwords = ReadAllPasswords(lines);
        std::ostream& out = std::cout;
        // LastGroup prints as JSON null when the header has no such line, rather than as an empty
        // string.
        out << "{\n  \"FileFormatVersion\": " << JsonString(lines.Value(kFileFormatVersionKey))
            << ",\n  \"Encryption\": " << JsonString(lines.Value(kEncryptionKey))
            << ",\n  \"TotalGroups\": " << session.records.TotalGroups()
            << ",\n  \"TotalPasswords\": " << session.records.TotalPasswords()
            << ",\n  \"LastGroup\": "
            << (lines.IndexOfName(kLastGroupKey) < 0 ? "null"
                                                     : JsonString(lines.Value(kLastGroupKey)))
            << ",\n  \"groups\": [";
        for (std::size_t i = 0; i < groups.size(); ++i) {
            out << (i ? ",\n    " : "\n    ");
            PrintRecord(out, session.cipher, groups[i], kGroupFields);
        }
        // An empty list closes right after its bracket, giving "groups": []. A filled list puts
        // each record on its own indented line.
        out << (groups.empty() ? "]" : "\n  ]") << ",\n  \"passwords\": [";
        for (std::size_t i = 0; i < passwords.size(); ++i) {
            out << (i ? ",\n    " : "\n    ");
            PrintRecord(out, session.cipher, passwords[i], kPasswordFields);
        }
        out << (passwords.empty() ? "]" : "\n  ]") << "\n}\n";
        return kExitOk;
    });
}

namespace {

// One password as the listing shows it.
struct ListedPassword {
    std::string description;
    std::string username;
    std::string password;
    std::string expiry;
    ~ListedPassword() {
        for (auto* text : {&description, &username, &password, &expiry}) WipeAndClear(*text);
    }
};

}  // namespace

int RunList(const Words& words) {
    return WithSignedOnFile(words, {"--show"}, [](const Args& args, Session& session) {
        FieldCipher& cipher = session.cipher;
        // The tree is built from the stored lines with the session's cipher; its error flag marks
        // a layout it could not read.
        const GroupTree tree = BuildGroupTree(session.lines.Lines(), cipher, true);
        // A tree that could not be built stops the listing before anything is printed.
        if (tree.error) throw TolvaneError(std::string(kDataFileError));

        // Passwords belong to a group by decrypted identifier, as the list shows them.
        std::map<std::string, std::vector<ListedPassword>> byGroup;
        for (const PasswordBuffer& record : ReadAllPasswords(session.lines)) {
            // Passwords are grouped under their decrypted group identifier. Each tree entry's
            // stored identifier is decrypted the same way below to find its list.
            ListedPassword& listed = byGroup[Plain(cipher, record.GroupID)].emplace_back();
            listed.description = Plain(cipher, record.Description);
            listed.username = Plain(cipher, record.Username);
            // Without --show the password is never decrypted and stays empty.
            if (args.Flag("--show")) listed.password = Plain(cipher, record.Password);
            std::string expirationDate = cipher.DecryptField(record.ExpirationDate);
            // The expiry text is worked out against the session's clock; an empty result prints
            // nothing for it.
            listed.expiry = ExpiryText(expirationDate, session.clock);
            WipeAndClear(expirationDate);
        }
        for (const GroupTreeEntry& entry : tree.entries) {
            // Indentation is two spaces per tree level: a level-2 group starts with four spaces
            // and its passwords with six.
            const std::string indent(2 * static_cast<std::size_t>(entry.level), ' ');
            std::cout << indent << Cp1252ToUtf8(entry.caption) << "/\n";
            auto found = byGroup.find(Plain(cipher, entry.storedGroupID));
            // A group with no passwords prints only its caption line. Passwords whose identifier
            // matches no tree entry are never printed.
            if (found == byGroup.end()) continue;
            auto& listed = found->second;
            // stable_sort keeps file order among passwords whose descriptions compare equal.
            std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) {
                return GroupCaptionLess(a.description, b.description);
            });
            for (const ListedPassword& item : listed) {
                std::cout << indent << "  - " << item.description;
                std::string details = "user: " + item.username;
                if (args.Flag("--show")) details += ", password: " + item.password;
                std::cout << " (" << details << ")";
                if (!item.expiry.empty()) std::cout << "  " << item.expiry;
                std::cout << "\n";
            }
        }
        return kExitOk;
    });
}

}  // namespace tolvane::cli
