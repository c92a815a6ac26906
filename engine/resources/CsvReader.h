#pragma once
// Reads comma-separated values (RFC 4180): fields in double quotes may hold commas, line breaks
// and doubled quotes (""); lines end in LF or CRLF. Malformed text never fails: it is read as far
// as it is valid and the problem is logged as a warning.
#include <string_view>

#include "engine/resources/CsvTable.h"

namespace eng {

class CsvReader {
public:
    // Parses text; sourceName (for example "AINames") only labels the warning line in the log.
    static CsvTable Parse(std::string_view text, std::string_view sourceName = {}, char delimiter = ',');
};

}  // namespace eng
