/*
 * Builds password-list rows from stored password blocks. ReadGroupPasswordRows walks the lines
 * from the first one and gathers each block's values as views into the lines. It decides whether
 * each block belongs to the group and turns the members into rows through RowFor. PasswordRowFor
 * sends one buffered record through the same RowFor. A failure does not escape the walk: it ends
 * the walk with a position and a message next to the rows built so far. Decrypted texts held here
 * are wiped through ScopedWipe or WipeAndClear, and each row wipes its own texts when destroyed.
 */
#include "store/password_rows.h"

#include <exception>

#include "crypto/field_cipher.h"
#include "crypto/secure_wipe.h"
#include "platform/error_message.h"
#include "store/data_file_layout.h"
#include "store/date_time_text.h"
#include "store/expiry.h"
#include "store/line_rules.h"
#include "store/scoped_wipe.h"

namespace tolvane {
namespace {

// The stored values a row needs, viewed in place in the lines.
struct StoredValues {
    // Each view points into the caller's lines or buffer, which must outlive it. A name that is
    // missing from the block leaves an empty view.
    std::string_view passwordID;
    std::string_view groupID;
    std::string_view description;
    std::string_view username;
    std::string_view password;
    std::string_view url;
    std::string_view email;
    std::string_view expirationDate;
};

PasswordRowData RowFor(const StoredValues& stored, FieldCipher& cipher, PasswordCellDisplay display,
                       const Clock& clock) {
    PasswordRowData row;
    row.storedPasswordID = std::string(stored.passwordID);
    // Values shown in clear are decrypted; hidden values are copied as their stored text.
    const auto shown = [&](std::string_view value, bool clear) {
        return clear ? cipher.DecryptField(value) : std::string(value);
    };
    // The description is decrypted when either display flag is set.
    row.cells[kDescriptionCell] =
        shown(stored.description, display.showPasswords || display.showDescriptions);
    row.cells[kUsernameCell] = shown(stored.username, display.showPasswords);
    row.cells[kPasswordCell] = shown(stored.password, display.showPasswords);
    row.cells[kUrlCell] = shown(stored.url, display.showPasswords);
    row.cells[kEmailCell] = shown(stored.email, display.showPasswords);

    // The date is decrypted whatever the display setting, because the expired mark needs it. An
    // empty date leaves the mark false and the cell empty.
    std::string date = cipher.DecryptField(stored.expirationDate);
    ScopedWipe wipeDate(date);
    if (!date.empty()) {
        row.expired = IsExpired(date, clock);
        std::string text = ExpiryText(date, clock);
        ScopedWipe wipeText(text);
        // When values are hidden, the expiry text is encrypted, so this cell shows stored-form
        // text like the other hidden cells.
        row.cells[kExpiryCell] = display.showPasswords ? text : cipher.EncryptField(text);
    }
    return row;
}

// Takes a block's line into the values it names; a later line of a name wins.
void TakeLine(std::string_view line, StoredValues& values) {
    const std::string_view name = NameOfLine(line);
    const std::string_view value = ValueOfLine(line);
    // Names match case-sensitively here, unlike LineStore lookups. Other names are ignored, and so
    // are lines without "=", whose name is empty.
    if (name == "PasswordID") {
        values.passwordID = value;
    } else if (name == "GroupID") {
        values.groupID = value;
    } else if (name == "Description") {
        values.description = value;
    } else if (name == "Username") {
        values.username = value;
    } else if (name == "Password") {
        values.password = value;
    } else if (name == "URL") {
        values.url = value;
    } else if (name == "Email") {
        values.email = value;
    } else if (name == "ExpirationDate") {
        values.expirationDate = value;
    }
}

}  // namespace

PasswordRowData::~PasswordRowData() {
    WipeAndClear(storedPasswordID);
    for (std::string& cell : cells) WipeAndClear(cell);
}

PasswordRows ReadGroupPasswordRows(const std::vector<std::string>& lines, FieldCipher& cipher,
                                   std::string_view storedGroupID, PasswordCellDisplay display,
                                   const Clock& clock) {
    PasswordRows result;
    // It starts at 7 so that a failure while decrypting storedGroupID, before the walk begins, is
    // reported as position 7.
    int position = 7;
    try {
        std::string group = cipher.DecryptField(storedGroupID);
        ScopedWipe wipeGroup(group);
        std::size_t i = 0;
        while (true) {
            position = 4;
            if (i >= lines.size()) {
                result.failedPosition = 4;
                result.failure = kDataFileError;
                return result;
            }
            // The walk starts at the first line, not at the passwords section, and skips any line
            // outside a block until it reaches "[EndPasswords]".
            if (lines[i] == kEndPasswords) return result;
            if (lines[i] != kBeginPassword) {
                ++i;
                continue;
            }
            position = 6;
            StoredValues values;
            bool closed = false;
            for (++i; i < lines.size(); ++i) {
                const std::string& line = lines[i];
                if (line == kEndPassword) {
                    closed = true;
                    // Stepping past the end line lets the next round start after the block.
                    ++i;
                    break;
                }
                // A new begin line or the section end before the block's end line leaves closed
                // false, which reports position 6.
                if (line == kBeginPassword || line == kEndPasswords) break;
                TakeLine(line, values);
            }
            if (!closed) {
                result.failedPosition = 6;
                result.failure = kDataFileError;
                return result;
            }
            position = 7;
            // Equal stored texts decrypt alike; only the others need decrypting.
            bool member = values.groupID == storedGroupID;
            if (!member) {
                std::string blockGroup = cipher.DecryptField(values.groupID);
                member = blockGroup == group;
                // The decrypted GroupID of another block is wiped as soon as it has been compared.
                WipeAndClear(blockGroup);
            }
            if (member) result.rows.push_back(RowFor(values, cipher, display, clock));
        }
    } catch (const std::exception& error) {
        // The rows pushed before the failure stay in result.
        result.failedPosition = position;
        result.failure = error.what();
    }
    return result;
}

PasswordRowData PasswordRowFor(const PasswordBuffer& stored, FieldCipher& cipher,
                               PasswordCellDisplay display, const Clock& clock) {
    // The initialiser is positional, so it must follow the field order of StoredValues.
    const StoredValues values{stored.PasswordID, stored.GroupID,       stored.Description,
                              stored.Username,   stored.Password,      stored.URL,
                              stored.Email,      stored.ExpirationDate};
    return RowFor(values, cipher, display, clock);
}

}  // namespace tolvane
