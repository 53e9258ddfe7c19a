#pragma once
// The two record buffers through which dialogs and commands pass one record to
// and from the record store. Values are held exactly as stored (encrypted where
// the file encrypts them). Field names are the data file's key names.

#include <array>
#include <string>
#include <string_view>

namespace tolvane {

struct GroupBuffer {
    std::string GroupID;
    std::string ParentGroupID;
    std::string GroupName;
    std::string CreateDate;
    std::string LastUpdated;

    // Overwrites every field with '0' characters; the lengths stay.
    void Wipe();
    // Wipe, then empty every field.
    void WipeAndClear();
};

struct PasswordBuffer {
    std::string GroupID;
    std::string PasswordID;
    std::string Description;
    std::string Username;
    std::string Password;
    std::string URL;
    std::string Email;
    std::string ExpirationDate;
    std::string ExpirationInterval;
    std::string Comments;
    std::string CreateDate;
    std::string LastUpdated;

    void Wipe();
    void WipeAndClear();
};

// A key name of a block and the buffer field that holds its value.
template <typename Buffer>
struct RecordField {
    std::string_view name;
    std::string Buffer::*field;
};

// The group block's keys in file order.
inline constexpr std::array<RecordField<GroupBuffer>, 5> kGroupFields{{
    {"GroupID", &GroupBuffer::GroupID},
    {"ParentGroupID", &GroupBuffer::ParentGroupID},
    {"GroupName", &GroupBuffer::GroupName},
    {"CreateDate", &GroupBuffer::CreateDate},
    {"LastUpdated", &GroupBuffer::LastUpdated},
}};

// The password block's keys in file order.
inline constexpr std::array<RecordField<PasswordBuffer>, 12> kPasswordFields{{
    {"PasswordID", &PasswordBuffer::PasswordID},
    {"GroupID", &PasswordBuffer::GroupID},
    {"Description", &PasswordBuffer::Description},
    {"Username", &PasswordBuffer::Username},
    {"Password", &PasswordBuffer::Password},
    {"URL", &PasswordBuffer::URL},
    {"Email", &PasswordBuffer::Email},
    {"ExpirationDate", &PasswordBuffer::ExpirationDate},
    {"ExpirationInterval", &PasswordBuffer::ExpirationInterval},
    {"Comments", &PasswordBuffer::Comments},
    {"CreateDate", &PasswordBuffer::CreateDate},
    {"LastUpdated", &PasswordBuffer::LastUpdated},
}};

}  // namespace tolvane
