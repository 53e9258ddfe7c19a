/*
 * Builds the in-memory session settings by starting from the key table's defaults and overwriting
 * each field with one read from the options file. Two values are checked before use, so unusable
 * stored text falls back to the default.
 */
#include "settings/session_settings.h"

#include "settings/colour_text.h"
#include "settings/options_file.h"
#include "settings/options_keys.h"

#include <algorithm>

namespace tolvane {

SessionSettings ReadSessionSettings(const OptionsFile& file) {
    using namespace options;
    SessionSettings settings;  // the defaults
    settings.delete_warning = file.Read(kDeleteWarning);
    settings.no_timeout_edit = file.Read(kNoTimeoutEdit);
    settings.show_comments = file.Read(kShowComments);
    settings.show_descriptions = file.Read(kShowDescriptions);
    settings.show_group_names = file.Read(kShowGroupNames);
    settings.show_passwords = file.Read(kShowPasswords);

    // The colour is kept as its stored text. The default text is also ReadString's fallback, so a
    // missing key keeps it, and stored text replaces it only when ColourFromText accepts it.
    const QString stored_colour = file.ReadString(kUrlColor.name, settings.url_color);
    if (ColourFromText(stored_colour.toStdString())) settings.url_color = stored_colour;

    settings.display_expiration_dialog = file.Read(kDisplayExpirationDialog);
    settings.tray_minimize = file.Read(kTrayMinimize);
    settings.tray_timeout = file.Read(kTrayTimeout);
    settings.tray_timeout_time = file.Read(kTrayTimeoutTime);
    settings.tray_protect = file.Read(kTrayProtect);
    settings.clipboard_timed_clear = file.Read(kClipboardTimedClear);
    // Fewer than 5 seconds leaves no time to paste; hand-edited values are clamped.
    settings.clipboard_clear_seconds = std::clamp(file.Read(kClipboardClearSeconds), 5, 600);
    settings.sort_column = file.Read(kSortColumn);
    // Only 6 is remapped; any other stored column passes through unchanged.
    if (settings.sort_column == 6) settings.sort_column = 0;
    settings.sort_direction = file.Read(kSortDirection);
    return settings;
}

}  // namespace tolvane
