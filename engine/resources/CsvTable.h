#pragma once
// Rows of fields read from comma-separated text, and whether the whole text was read.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

struct CsvTable {
    // Records in file order; each record is its fields in order. A blank line is a record with one empty
    // field.
    std::vector<std::vector<std::string>> rows;
    // False when the text broke off (an unclosed quote): rows then holds every record before the broken one.
    bool complete = true;
    // What was wrong with the text (empty when it was well formed).
    std::string warning;

    // Field `index` of every record that has one, in order; empty fields left out when skipEmpty.
    std::vector<std::string> Column(std::size_t index, bool skipEmpty = true) const;
};

}  // namespace eng
