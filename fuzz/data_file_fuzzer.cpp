// A data file of any bytes, read as the desktop program and `tolvane-cli
// list`/`dump` read it: loaded from disk, signed on to with the seeds' master
// password, then the group tree, every group's password rows (values shown and
// hidden) and every record's decrypted fields.

#include <exception>

#include "app/session/logon.h"
#include "app/session/session_state.h"
#include "fuzz_support.h"
#include "store/expiry.h"
#include "store/group_tree.h"
#include "store/password_rows.h"
#include "store/record_walk.h"

namespace tolvane::fuzz {
namespace {

void DecryptEveryField(Session& session) {
    FieldCipher& cipher = session.cipher;
    for (const GroupBuffer& group : ReadAllGroups(session.lines)) {
        for (const auto& field : kGroupFields) cipher.DecryptField(group.*field.field);
    }
    for (const PasswordBuffer& password : ReadAllPasswords(session.lines)) {
        for (const auto& field : kPasswordFields) cipher.DecryptField(password.*field.field);
        ExpiryText(cipher.DecryptField(password.ExpirationDate), session.clock);
    }
}

// Depth-first order: every entry comes after its parent, one level deeper.
void CheckTreeShape(const GroupTree& tree) {
    for (std::size_t i = 0; i < tree.entries.size(); ++i) {
        const GroupTreeEntry& entry = tree.entries[i];
        if (entry.parent < 0) {
            Check(entry.level == 0, "a top-level group is not at level 0");
        } else {
            Check(static_cast<std::size_t>(entry.parent) < i &&
                      tree.entries[static_cast<std::size_t>(entry.parent)].level + 1 == entry.level,
                  "a group is not listed below its parent");
        }
    }
}

void ListEveryGroup(Session& session) {
    for (const bool decryptNames : {true, false}) {
        const GroupTree tree = BuildGroupTree(session.lines.Lines(), session.cipher, decryptNames);
        CheckTreeShape(tree);
        if (!decryptNames) continue;
        for (const GroupTreeEntry& entry : tree.entries) {
            for (const PasswordCellDisplay display :
                 {PasswordCellDisplay{true, true}, PasswordCellDisplay{false, true}}) {
                ReadGroupPasswordRows(session.lines.Lines(), session.cipher, entry.storedGroupID,
                                      display, session.clock);
            }
        }
    }
}

}  // namespace
}  // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolvane;
    using namespace tolvane::fuzz;
    static const ScratchFolder folder;
    const QString path = folder.Write("fuzz.tv", BytesOf(data, size));

    const FixedClock clock(kNow);
    Session session(clock);
    const LogonResult logon =
        LogonToFile(session, path, std::string(kUserName), std::string(kMasterPassword));
    if (!logon.success) return 0;
    session.KeyFromHeader();
    // A damaged file is refused with an error; only crashes are findings.
    for (void (*read)(Session&) : {ListEveryGroup, DecryptEveryField}) {
        try {
            read(session);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
