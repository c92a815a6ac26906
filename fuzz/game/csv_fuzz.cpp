// Comma-separated text (content/AINames.csv and every table read through Resources::LoadCsv).
// Input: one byte choosing the delimiter, then the text.
// Beyond not crashing: every record has a field; a broken text says why; Column() agrees with
// the rows; and the rows written back as RFC 4180 text read back as the same rows.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/resources/CsvReader.h"
#include "fuzz/game/FuzzCheck.h"

namespace {

bool NeedsQuotes(const std::string& field, char delimiter) {
    if (!field.empty() && field[0] == '\xEF') return true;  // could read as a byte order mark
    for (char c : field)
        if (c == delimiter || c == '"' || c == '\n' || c == '\r') return true;
    return false;
}

std::string Write(const std::vector<std::vector<std::string>>& rows, char delimiter) {
    std::string out;
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += delimiter;
            if (!NeedsQuotes(row[i], delimiter)) {
                out += row[i];
                continue;
            }
            out += '"';
            for (char c : row[i]) {
                if (c == '"') out += '"';
                out += c;
            }
            out += '"';
        }
        out += '\n';
    }
    return out;
}

// A CRLF inside a quoted field reads as LF; what the writer's quoted fields come back as.
std::string CollapseCrlf(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\r' && i + 1 < field.size() && field[i + 1] == '\n') continue;
        out += field[i];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    fuzz::Input in(data, size);
    static constexpr char kDelimiters[] = {',', ';', '\t', '|'};
    const char delimiter = kDelimiters[in.Byte() % 4];
    const std::string_view text = in.Rest();

    const eng::CsvTable table = eng::CsvReader::Parse(text, "fuzz", delimiter);
    FUZZ_CHECK(table.complete || !table.warning.empty());
    size_t widest = 0;
    for (const auto& row : table.rows) {
        FUZZ_CHECK(!row.empty());
        widest = std::max(widest, row.size());
    }
    for (size_t column = 0; column < std::min<size_t>(widest, 3); ++column) {
        const std::vector<std::string> all = table.Column(column, false);
        const std::vector<std::string> filled = table.Column(column, true);
        size_t a = 0, f = 0;
        for (const auto& row : table.rows) {
            if (column >= row.size()) continue;
            FUZZ_CHECK(a < all.size() && all[a++] == row[column]);
            if (!row[column].empty()) FUZZ_CHECK(f < filled.size() && filled[f++] == row[column]);
        }
        FUZZ_CHECK(a == all.size() && f == filled.size());
    }

    const std::string written = Write(table.rows, delimiter);
    const eng::CsvTable again = eng::CsvReader::Parse(written, "fuzz", delimiter);
    FUZZ_CHECK(again.complete && again.warning.empty());
    FUZZ_CHECK(again.rows.size() == table.rows.size());
    for (size_t r = 0; r < table.rows.size(); ++r) {
        FUZZ_CHECK(again.rows[r].size() == table.rows[r].size());
        for (size_t c = 0; c < table.rows[r].size(); ++c)
            FUZZ_CHECK(again.rows[r][c] == CollapseCrlf(table.rows[r][c]));
    }
    return 0;
}
