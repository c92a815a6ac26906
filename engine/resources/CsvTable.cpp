/*
 * Picks one field out of each record, passing over short records, so results may not line up with
 * row numbers.
 */
#include "engine/resources/CsvTable.h"

namespace eng {

std::vector<std::string> CsvTable::Column(std::size_t index, bool skipEmpty) const {
    std::vector<std::string> out;
    for (const auto& row : rows) {
        if (index >= row.size()) continue;
        if (skipEmpty && row[index].empty()) continue;
        out.push_back(row[index]);
    }
    return out;
}

}  // namespace eng
