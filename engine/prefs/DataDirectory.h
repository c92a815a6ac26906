#pragma once
// The user's data directory: where the preference store's file lives.
#include <string>

namespace eng {

class DataDirectory {
public:
    static constexpr const char* kOrganization = "SmallStudio";
    static constexpr const char* kApplication = "PartyGame";

    // Uses path as the data directory from now on (the app's --data-dir); "" goes back to the default.
    static void Set(const std::string& path);
    // The override set with Set, or "" when none is set.
    static std::string Override();
    // The data directory, created when missing (no trailing slash): the override when set, else
    // SDL's pref path for kOrganization/kApplication, else $XDG_DATA_HOME (or ~/.local/share)
    // + "/SmallStudio/PartyGame". A directory that cannot be created is logged; the path is
    // returned anyway and whatever opens a file there reports its own failure.
    static std::string Path();
    // Path() + "/" + name.
    static std::string File(const std::string& name);
};

}  // namespace eng
