#pragma once
// The rows of the password list for one group, free of widgets: which password
// blocks belong to the group, what each of the six cells shows with values
// shown or hidden, and which rows carry the expired mark. The desktop list, the
// modify dialog's in-place row update and the list benchmark all use these, so
// a row looks the same however it was made.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/record_buffers.h"

namespace tolvane {

class Clock;
class FieldCipher;

// The cells of a row, in column order.
enum PasswordCell {
    kDescriptionCell,
    kUsernameCell,
    kPasswordCell,
    kUrlCell,
    kEmailCell,
    kExpiryCell,
    kPasswordCellCount
};

// Which values are shown decrypted. Hidden values show their stored
// (encrypted) text rather than placeholder characters.
struct PasswordCellDisplay {
    bool showPasswords = true;     // every value in clear
    bool showDescriptions = true;  // the description stays readable while the rest is hidden
};

struct PasswordRowData {
    std::string storedPasswordID;  // exactly as in the data file
    std::array<std::string, kPasswordCellCount> cells;
    bool expired = false;  // the expiration date is today or already past

    PasswordRowData() = default;
    PasswordRowData(PasswordRowData&&) = default;
    PasswordRowData& operator=(PasswordRowData&&) = default;
    ~PasswordRowData();  // wipes every text
};

struct PasswordRows {
    std::vector<PasswordRowData> rows;  // in data-file order
    // Set when the walk stopped: 4 no "[EndPasswords]", 6 a block without its
    // end line, 7 a value of the group's blocks that cannot be read (a broken
    // field or an expiration date that is no date). The rows read before stay.
    std::optional<int> failedPosition;
    std::string failure;  // the error's text
};

// Every password block whose GroupID decrypts to the same identifier as
// storedGroupID, with its cells by the display rule. Only the GroupID of other
// groups' blocks is decrypted.
PasswordRows ReadGroupPasswordRows(const std::vector<std::string>& lines, FieldCipher& cipher,
                                   std::string_view storedGroupID, PasswordCellDisplay display,
                                   const Clock& clock);

// The row of one record held in stored form (for instance the PasswordBuffer
// after ReadPassword). Throws when a value cannot be read.
PasswordRowData PasswordRowFor(const PasswordBuffer& stored, FieldCipher& cipher,
                               PasswordCellDisplay display, const Clock& clock);

}  // namespace tolvane
