#pragma once
// Named text resources in the content folder: LoadText("AINames") reads content/AINames.csv
// (or .txt, or .json, first found in that order). The content folder is, first found:
//   1. the one set with SetContentRoot (the app passes --content-dir here),
//   2. the environment variable PG_CONTENT_DIR,
//   3. $PG_SOURCE_DIR/content (CTest sets PG_SOURCE_DIR to the source tree),
//   4. a folder "content" beside the executable or in one of its parent folders,
//   5. "content" in the working directory.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/resources/CsvTable.h"
#include "engine/resources/TextResource.h"

namespace eng {

class Resources {
public:
    // Reads the named resource. A name is a relative path without extension ("AINames",
    // "tuning/economy"); a name that ends in .csv/.txt/.json is read as given. A missing or
    // unreadable resource, or a name that leaves the content folder, logs an error and
    // returns an empty text with the reason.
    static TextResource LoadText(std::string_view name);
    // LoadText, then CsvReader::Parse; an empty table when the resource is missing.
    static CsvTable LoadCsv(std::string_view name);

    // Fixes the content folder (an empty path returns to the search above).
    static void SetContentRoot(const std::filesystem::path& root);
    // Takes "--content-dir DIR" or "--content-dir=DIR" from the command line when present.
    // Returns true when the option was found.
    static bool ConfigureFromCommandLine(int argc, const char* const* argv);
    // The content folder in use, found by the search above (may not exist).
    static std::filesystem::path ContentRoot();
};

}  // namespace eng
