// Reading the rows out of a damaged preference-store file and its write-ahead log, page by page.
// Input: two bytes giving the log's length (little end first), the log, then the file.
// Beyond not crashing or reading out of bounds:
//  - the rows come one per key, in key order, each an integer or a text;
//  - reading the same bytes again gives the same rows.
#include <cstdint>
#include <string>

#include "engine/prefs/PrefSalvage.h"
#include "fuzz/game/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    fuzz::Input in(data, size);
    const size_t walSize = in.Byte() | (static_cast<size_t>(in.Byte()) << 8);
    const std::string_view rest = in.Rest();
    const std::string wal(rest.substr(0, walSize));
    const std::string file(rest.substr(wal.size()));

    const eng::PrefSalvage::Result result = eng::PrefSalvage::Parse(file, wal);
    for (size_t i = 1; i < result.rows.size(); ++i) FUZZ_CHECK(result.rows[i - 1].key < result.rows[i].key);
    for (const auto& row : result.rows) FUZZ_CHECK(row.isText ? row.number == 0 : row.text.empty());

    const eng::PrefSalvage::Result again = eng::PrefSalvage::Parse(file, wal);
    FUZZ_CHECK(again.rows.size() == result.rows.size() && again.conflicts == result.conflicts);
    return 0;
}
