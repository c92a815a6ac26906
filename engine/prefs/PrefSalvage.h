#pragma once
// Reads what can still be read out of a damaged preference-store file, without SQLite: every page
// of the file (and of its write-ahead log, whose newest committed copy of a page wins) is looked at
// on its own, and every cell of the table's pages that decodes as one of our rows (key text, type
// 0 or 1, a 32-bit integer or a text) is kept. A damaged page costs only the rows on it: nothing
// depends on the file header, the schema or the pages that lead to it being intact. Rows are not
// checked beyond their shape, so a flipped byte inside a value can survive as a wrong value of the
// right type.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class PrefSalvage {
public:
    struct Row {
        std::string key;
        bool isText = false;
        int32_t number = 0;  // when !isText
        std::string text;    // when isText
    };
    struct Result {
        std::vector<Row> rows;  // one per key, in key order
        size_t pages = 0;       // pages looked at (file and log)
        size_t conflicts = 0;   // keys found with different values on several pages (the newest kept)
    };

    // The rows of the file at path and of path + "-wal" when there is one. Never throws; an
    // unreadable file gives no rows.
    static Result Read(const std::string& path);
    // The same over file contents already in memory (wal may be empty).
    static Result Parse(const std::string& file, const std::string& wal);
};

}  // namespace eng
