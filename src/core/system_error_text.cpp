// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/system_error_text.h"

#include <cerrno>

namespace noten {

// Each table entry is tried in order and the first match wins; the comparison goes through the
// error categories' equivalence, so a cause from another category that its category maps to the
// same condition matches too.
std::string systemErrorText(const std::error_code& cause) {
    struct Reason {
        std::errc code;
        const char* text;
    };
    // The table holds every cause with a German text of its own; permission_denied and
    // operation_not_permitted share one text, since both come down to missing rights.
    static constexpr Reason kReasons[] = {
        {std::errc::io_error, "Ein-/Ausgabefehler"},
        {std::errc::no_space_on_device, "kein Platz mehr auf dem Datenträger"},
        {std::errc::broken_pipe, "der Empfänger liest nicht mehr"},
        {std::errc::bad_file_descriptor, "sie ist nicht geöffnet"},
        {std::errc::file_too_large, "die Datei wird zu groß"},
        {std::errc::is_a_directory, "es ist ein Verzeichnis"},
        {std::errc::permission_denied, "keine Berechtigung"},
        {std::errc::operation_not_permitted, "keine Berechtigung"},
        {std::errc::no_such_file_or_directory, "nicht vorhanden"},
        {std::errc::filename_too_long, "der Name ist zu lang"},
        {std::errc::too_many_symbolic_link_levels, "zu viele symbolische Verweise"},
        {std::errc::invalid_argument, "ungültiges Argument"},
        {std::errc::too_many_files_open, "zu viele offene Dateien"},
        {std::errc::too_many_files_open_in_system, "zu viele offene Dateien im System"},
        {std::errc::not_enough_memory, "nicht genug Speicher"},
        {std::errc::read_only_file_system, "das Dateisystem ist schreibgeschützt"},
        {std::errc::connection_reset, "die Verbindung wurde zurückgesetzt"},
        {std::errc::no_such_device_or_address, "kein solches Gerät"},
    };
    for (const Reason& reason : kReasons) {
        if (cause == reason.code) {
            return reason.text;
        }
    }
#ifdef EDQUOT
    // EDQUOT has no std::errc name, so it is compared as a raw errno of the generic category, and
    // only where the platform defines it.
    if (cause == std::error_code(EDQUOT, std::generic_category())) {
        return "das Speicherkontingent ist erschöpft";
    }
#endif
    // Any other cause gives its category's own message.
    return cause.message();
}

}  // namespace noten
