#include "engine/prefs/PrefSalvage.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace eng {
namespace {

// The on-disk layout of an SQLite database and its write-ahead log (the documented file format):
// only what reading leaf pages of our one table needs.
constexpr std::string_view kMagic("SQLite format 3\0", 16);
constexpr size_t kFileHeader = 100;  // page 1 starts with the file header
// A WITHOUT ROWID table is an index b-tree: its rows sit in the cells of the leaves and of the
// inner pages alike (an inner cell starts with the 4-byte number of its left child).
constexpr uint8_t kLeafIndexPage = 0x0a;
constexpr uint8_t kInnerIndexPage = 0x02;
constexpr size_t kLeafHeader = 8;
constexpr size_t kInnerHeader = 12;
constexpr uint32_t kWalMagic = 0x377f0682;  // | 1 for the other checksum byte order
constexpr size_t kWalHeader = 32;
constexpr size_t kWalFrameHeader = 24;
constexpr size_t kDefaultPageSize = 4096;
constexpr size_t kMaxOverflowPages = 1 << 16;

uint32_t Be(std::string_view bytes, size_t at, size_t width) {
    uint32_t v = 0;
    for (size_t i = 0; i < width; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

bool ValidPageSize(size_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// Reads an SQLite varint at pos (1 to 9 bytes); nullopt when it runs past end.
std::optional<uint64_t> Varint(std::string_view bytes, size_t& pos, size_t end) {
    uint64_t v = 0;
    for (int i = 0; i < 9; ++i) {
        if (pos >= end) return std::nullopt;
        const uint8_t b = static_cast<uint8_t>(bytes[pos++]);
        if (i == 8) return (v << 8) | b;
        v = (v << 7) | (b & 0x7f);
        if (!(b & 0x80)) return v;
    }
    return v;
}

// Byte length of a value of this serial type (none for the reserved types 10 and 11).
std::optional<size_t> SerialLength(uint64_t type) {
    static constexpr size_t kIntLength[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < 10) return kIntLength[type];
    if (type < 12) return std::nullopt;
    return static_cast<size_t>((type - 12) / 2);
}

bool IsInteger(uint64_t type) {
    return (type >= 1 && type <= 6) || type == 8 || type == 9;
}

int64_t IntegerValue(uint64_t type, std::string_view body) {
    if (type == 8) return 0;
    if (type == 9) return 1;
    int64_t v = static_cast<int8_t>(body[0]);  // big-endian two's complement, sign from the first byte
    for (size_t i = 1; i < body.size(); ++i)
        v = static_cast<int64_t>(static_cast<uint64_t>(v) << 8) | static_cast<uint8_t>(body[i]);
    return v;
}

// Decodes a record as one of our rows: (key text, type 0 or 1, integer or text value).
std::optional<PrefSalvage::Row> DecodeRow(std::string_view record) {
    size_t pos = 0;
    const auto headerSize = Varint(record, pos, record.size());
    if (!headerSize || *headerSize > record.size() || *headerSize < pos) return std::nullopt;
    uint64_t types[3];
    int columns = 0;
    while (pos < *headerSize) {
        const auto type = Varint(record, pos, static_cast<size_t>(*headerSize));
        if (!type || columns == 3) return std::nullopt;
        types[columns++] = *type;
    }
    if (columns != 3) return std::nullopt;
    std::string_view values[3];
    size_t at = static_cast<size_t>(*headerSize);
    for (int i = 0; i < 3; ++i) {
        const auto length = SerialLength(types[i]);
        if (!length || *length > record.size() - at) return std::nullopt;
        values[i] = record.substr(at, *length);
        at += *length;
    }
    if (at != record.size()) return std::nullopt;
    const bool keyIsText = types[0] >= 13 && types[0] % 2 == 1;
    if (!keyIsText || !IsInteger(types[1])) return std::nullopt;
    const int64_t kind = IntegerValue(types[1], values[1]);
    PrefSalvage::Row row;
    row.key.assign(values[0]);
    if (kind == 1) {
        if (types[2] < 13 || types[2] % 2 == 0) return std::nullopt;
        row.isText = true;
        row.text.assign(values[2]);
        return row;
    }
    if (kind != 0 || !IsInteger(types[2])) return std::nullopt;
    const int64_t number = IntegerValue(types[2], values[2]);
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    row.number = static_cast<int32_t>(number);
    return row;
}

struct Pages {
    size_t pageSize = kDefaultPageSize;
    size_t usable = kDefaultPageSize;
    std::map<uint32_t, std::string_view> file;  // page number (from 1) -> contents
    std::map<uint32_t, std::string_view> wal;   // the newest committed copy in the log

    std::string_view Page(uint32_t number) const {
        if (auto it = wal.find(number); it != wal.end()) return it->second;
        if (auto it = file.find(number); it != file.end()) return it->second;
        return {};
    }
};

Pages Split(std::string_view file, std::string_view wal) {
    Pages pages;
    std::optional<size_t> walPageSize;
    if (wal.size() >= kWalHeader && (Be(wal, 0, 4) | 1) == (kWalMagic | 1) && ValidPageSize(Be(wal, 8, 4)))
        walPageSize = Be(wal, 8, 4);
    size_t reserved = 0;
    if (file.size() >= kFileHeader && file.substr(0, kMagic.size()) == kMagic) {
        const size_t size = Be(file, 16, 2) == 1 ? 65536 : Be(file, 16, 2);
        if (ValidPageSize(size))
            pages.pageSize = size;
        else if (walPageSize)
            pages.pageSize = *walPageSize;
        reserved = static_cast<uint8_t>(file[20]);
    } else if (walPageSize) {
        pages.pageSize = *walPageSize;
    }
    if (reserved + 480 > pages.pageSize) reserved = 0;
    pages.usable = pages.pageSize - reserved;

    for (size_t at = 0, number = 1; at + pages.pageSize <= file.size(); at += pages.pageSize, ++number)
        pages.file[static_cast<uint32_t>(number)] = file.substr(at, pages.pageSize);

    // Frames count once the transaction they belong to committed (a frame with a database size);
    // a frame with other salts belongs to an older generation of the log, which ends the log.
    if (walPageSize && *walPageSize == pages.pageSize) {
        const uint32_t salt1 = Be(wal, 16, 4), salt2 = Be(wal, 20, 4);
        std::map<uint32_t, std::string_view> pending;
        for (size_t at = kWalHeader; at + kWalFrameHeader + pages.pageSize <= wal.size();
             at += kWalFrameHeader + pages.pageSize) {
            if (Be(wal, at + 8, 4) != salt1 || Be(wal, at + 12, 4) != salt2) break;
            const uint32_t number = Be(wal, at, 4);
            if (number == 0) break;
            pending[number] = wal.substr(at + kWalFrameHeader, pages.pageSize);
            if (Be(wal, at + 4, 4) != 0) {
                for (auto& [n, page] : pending) pages.wal[n] = page;
                pending.clear();
            }
        }
    }
    return pages;
}

// The payload of the cell at offset in an index page (past an inner cell's child number),
// following its overflow chain.
std::optional<std::string> CellPayload(const Pages& pages, std::string_view page, size_t offset) {
    const size_t u = pages.usable;
    if (u < 480 || offset >= u) return std::nullopt;
    size_t pos = offset;
    const auto total = Varint(page, pos, u);
    if (!total || *total > (uint64_t{1} << 31)) return std::nullopt;
    const size_t p = static_cast<size_t>(*total);
    const size_t maxLocal = (u - 12) * 64 / 255 - 23;
    const size_t minLocal = (u - 12) * 32 / 255 - 23;
    size_t local = p;
    if (p > maxLocal) {
        const size_t k = minLocal + (p - minLocal) % (u - 4);
        local = k <= maxLocal ? k : minLocal;
    }
    if (local > u - pos) return std::nullopt;
    std::string payload(page.substr(pos, local));
    if (local == p) return payload;
    if (pos + local + 4 > u) return std::nullopt;
    uint32_t next = Be(page, pos + local, 4);
    std::set<uint32_t> seen;
    while (payload.size() < p) {
        if (next == 0 || !seen.insert(next).second || seen.size() > kMaxOverflowPages) return std::nullopt;
        const std::string_view overflow = pages.Page(next);
        if (overflow.size() < u) return std::nullopt;
        const size_t take = std::min(p - payload.size(), u - 4);
        payload.append(overflow.substr(4, take));
        next = Be(overflow, 0, 4);
    }
    return payload;
}

struct Found {
    PrefSalvage::Row row;
    bool fromWal = false;
};

bool SameValue(const PrefSalvage::Row& a, const PrefSalvage::Row& b) {
    return a.isText == b.isText && (a.isText ? a.text == b.text : a.number == b.number);
}

void ReadLeaf(const Pages& pages, uint32_t number, bool fromWal, std::map<std::string, Found>& rows,
              size_t& conflicts) {
    const std::string_view page = pages.Page(number);
    const size_t header = number == 1 ? kFileHeader : 0;
    if (page.size() < pages.usable || header + kInnerHeader > pages.usable) return;
    const uint8_t kind = static_cast<uint8_t>(page[header]);
    if (kind != kLeafIndexPage && kind != kInnerIndexPage) return;
    const size_t skip = kind == kInnerIndexPage ? 4 : 0;
    const size_t cells = Be(page, header + 3, 2);
    const size_t pointers = header + (kind == kInnerIndexPage ? kInnerHeader : kLeafHeader);
    if (pointers + 2 * cells > pages.usable) return;
    for (size_t i = 0; i < cells; ++i) {
        const size_t offset = Be(page, pointers + 2 * i, 2);
        if (offset < pointers + 2 * cells) continue;
        const auto payload = CellPayload(pages, page, offset + skip);
        if (!payload) continue;
        auto row = DecodeRow(*payload);
        if (!row) continue;
        auto [it, added] = rows.try_emplace(row->key, Found{*row, fromWal});
        if (added) continue;
        if (!SameValue(it->second.row, *row)) {
            ++conflicts;
            if (fromWal && !it->second.fromWal) it->second = Found{*row, fromWal};
        }
    }
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

PrefSalvage::Result PrefSalvage::Parse(const std::string& file, const std::string& wal) {
    Result result;
    const Pages pages = Split(file, wal);
    std::set<uint32_t> numbers;
    for (const auto& [n, page] : pages.file) numbers.insert(n);
    for (const auto& [n, page] : pages.wal) numbers.insert(n);
    std::map<std::string, Found> rows;
    for (uint32_t n : numbers) ReadLeaf(pages, n, pages.wal.count(n) != 0, rows, result.conflicts);
    result.pages = numbers.size();
    result.rows.reserve(rows.size());
    for (auto& [key, found] : rows) result.rows.push_back(std::move(found.row));
    return result;
}

PrefSalvage::Result PrefSalvage::Read(const std::string& path) {
    return Parse(ReadWhole(path), ReadWhole(path + "-wal"));
}

}  // namespace eng
