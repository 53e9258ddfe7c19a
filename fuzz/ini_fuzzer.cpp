// An options file of any bytes, read as the program reads it after a logon
// (every session setting, window sizes, fonts, colours), and edited as the
// options dialog edits it: setting one key must give that key the new value
// and leave every other key's value as it was.

#include <array>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "settings/ini_text.h"
#include "settings/options_file.h"
#include "settings/session_settings.h"

namespace tolvane::fuzz {
namespace {

// Keys of every type, with names that differ only in digits and case.
constexpr std::array<std::string_view, 8> kKeys{
    options::kCol01Width.name,     options::kCol02Width.name,   options::kShowPasswords.name,
    options::kListFontName.name,   options::kUrlColor.name,     options::kSortDirection.name,
    options::kLastUsedDBPath.name, options::kAdvancedLogon.name};

void ReadLikeTheProgram(const OptionsFile& file) {
    ReadSessionSettings(file);
    for (const IntegerKey& key : options::kColumnWidths) file.Read(key);
    file.Read(options::kFrmMainWidth);
    file.Read(options::kListFontName);
    file.Read(options::kUrlColor);
    file.Read(options::kShowGridLines);
}

std::optional<std::string> ValueOf(std::string_view text, std::string_view key) {
    const auto value = FindIniValue(text, options::kSection, key);
    if (!value) return std::nullopt;
    return std::string(*value);
}

}  // namespace
}  // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolvane;
    using namespace tolvane::fuzz;
    static const ScratchFolder folder;
    const std::string_view text = BytesOf(data, size);
    ReadLikeTheProgram(OptionsFile(folder.Write("options.ini", text)));

    const std::string_view changed = kKeys[size % kKeys.size()];
    constexpr std::string_view kNewValue = "4321";
    const std::string edited = SetIniValue(text, options::kSection, changed, kNewValue);
    for (const std::string_view key : kKeys) {
        if (key == changed) {
            Check(ValueOf(edited, key) == kNewValue, "the key set does not read back");
        } else {
            Check(ValueOf(edited, key) == ValueOf(text, key), "setting a key changed another");
        }
    }
    return 0;
}
