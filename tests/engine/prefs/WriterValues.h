#pragma once
// The keys and values prefs_writer writes, shared with the test that checks them.
// Even indices hold integers, odd ones texts.
#include <cstdint>
#include <string>

namespace eng::test {

inline std::string WriterKey(long i) {
    return "k" + std::to_string(i);
}
inline int32_t WriterInt(long i) {
    return static_cast<int32_t>(static_cast<uint32_t>(i) * 2654435761u);
}
inline std::string WriterText(long i) {
    return "v" + std::to_string(i) + " \xE2\x86\x91 caf\xC3\xA9";
}

}  // namespace eng::test
