#pragma once
// The fixed texts of the data file: section markers, block markers and the
// header keys that the record store keeps up to date.

#include <string_view>

namespace tolvane {

inline constexpr std::string_view kGeneralSection = "[General]";
inline constexpr std::string_view kGroups = "[Groups]";
inline constexpr std::string_view kEndGroups = "[EndGroups]";
inline constexpr std::string_view kPasswords = "[Passwords]";
inline constexpr std::string_view kEndPasswords = "[EndPasswords]";

inline constexpr std::string_view kBeginGroup = "--- Beg Group Info ---";
inline constexpr std::string_view kEndGroup = "--- End Group Info ---";
inline constexpr std::string_view kBeginPassword = "--- Beg Password Info ---";
inline constexpr std::string_view kEndPassword = "--- End Password Info ---";

inline constexpr std::string_view kFileFormatVersionKey = "FileFormatVersion";
inline constexpr std::string_view kEncryptionKey = "Encryption";
inline constexpr std::string_view kMasterPasswordKey = "MasterPassword";
inline constexpr std::string_view kMasterUsernameKey = "MasterUsername";
inline constexpr std::string_view kLastGroupKey = "LastGroup";
inline constexpr std::string_view kTotalGroupsKey = "TotalGroups";
inline constexpr std::string_view kTotalPasswordsKey = "TotalPasswords";

inline constexpr std::string_view kCurrentFormatVersion = "4.01";
inline constexpr std::string_view kLegacyFormatVersion = "4.00";

// The kind argument of the block look-ups; any other text means a password.
inline constexpr std::string_view kGroupKind = "Group";
inline constexpr std::string_view kPasswordKind = "Password";

}  // namespace tolvane
