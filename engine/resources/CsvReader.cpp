#include "engine/resources/CsvReader.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace eng {

namespace {

// The parser's state over the whole text; one record is built at a time and only committed
// when it ends, so a broken record never reaches the table.
struct Parser {
    std::string_view text;
    char delimiter;
    std::size_t pos = 0;
    int line = 1;  // 1-based line of pos, for messages
    std::vector<std::string> record;
    std::string field;
    std::string stray;  // first problem that did not stop the reading

    bool AtEnd() const { return pos >= text.size(); }

    // Consumes one line break at pos (LF, CRLF or a lone CR); false when there is none.
    bool TakeLineBreak() {
        if (AtEnd()) return false;
        if (text[pos] == '\n') {
            ++pos;
        } else if (text[pos] == '\r') {
            ++pos;
            if (!AtEnd() && text[pos] == '\n') ++pos;
        } else {
            return false;
        }
        ++line;
        return true;
    }

    void EndField() {
        record.push_back(std::move(field));
        field.clear();
    }
};

}  // namespace

CsvTable CsvReader::Parse(std::string_view text, std::string_view sourceName, char delimiter) {
    CsvTable table;
    // A UTF-8 byte order mark is not part of the first field.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    Parser p{text, delimiter};
    while (!p.AtEnd()) {
        // One record: fields up to an unquoted line break or the end of the text.
        bool recordDone = false;
        while (!recordDone) {
            if (!p.AtEnd() && p.text[p.pos] == '"') {
                // Quoted field: runs to the closing quote; "" stands for one quote.
                const int quoteLine = p.line;
                ++p.pos;
                bool closed = false;
                while (!p.AtEnd()) {
                    char c = p.text[p.pos];
                    if (c == '"') {
                        if (p.pos + 1 < p.text.size() && p.text[p.pos + 1] == '"') {
                            p.field += '"';
                            p.pos += 2;
                            continue;
                        }
                        ++p.pos;
                        closed = true;
                        break;
                    }
                    if (c == '\r' && p.pos + 1 < p.text.size() && p.text[p.pos + 1] == '\n') {
                        ++p.pos;  // a CRLF inside a field reads as LF, whatever the file's line ends
                        continue;
                    }
                    if (c == '\n' || c == '\r') ++p.line;
                    p.field += c;
                    ++p.pos;
                }
                if (!closed) {
                    table.complete = false;
                    table.warning = fmt::format(
                        "unclosed quote in the field that starts on line {}; read the {} record(s) before it",
                        quoteLine, table.rows.size());
                    break;
                }
                // Text between the closing quote and the delimiter is kept as it stands.
                while (!p.AtEnd() && p.text[p.pos] != p.delimiter && p.text[p.pos] != '\n' &&
                       p.text[p.pos] != '\r') {
                    if (p.stray.empty())
                        p.stray =
                            fmt::format("text after a closing quote on line {} kept as it stands", p.line);
                    p.field += p.text[p.pos++];
                }
            } else {
                // Plain field: runs to the delimiter or the line break; quotes inside it are ordinary.
                while (!p.AtEnd() && p.text[p.pos] != p.delimiter && p.text[p.pos] != '\n' &&
                       p.text[p.pos] != '\r')
                    p.field += p.text[p.pos++];
            }
            p.EndField();
            if (p.AtEnd()) {
                recordDone = true;
            } else if (p.text[p.pos] == p.delimiter) {
                ++p.pos;
                // A delimiter at the very end of the text still opens one (empty) last field.
                if (p.AtEnd()) {
                    p.EndField();
                    recordDone = true;
                }
            } else {
                p.TakeLineBreak();
                recordDone = true;
            }
        }
        if (!table.complete) break;
        table.rows.push_back(std::move(p.record));
        p.record.clear();
    }

    if (table.warning.empty() && !p.stray.empty()) table.warning = p.stray;
    if (!table.warning.empty()) {
        if (sourceName.empty())
            Log::Warning("CSV: {}", table.warning);
        else
            Log::Warning("CSV \"{}\": {}", sourceName, table.warning);
    }
    return table;
}

}  // namespace eng
