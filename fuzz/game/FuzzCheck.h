#pragma once
// What every fuzz target shares: a check that stops the run with a message (libFuzzer keeps the
// input that caused it), a quiet log, and a small reader that splits one input into several values.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "\nproperty broken at %s:%d: %s\n", file, line, what);
    std::abort();
}

// Log lines would cost more than the parsing; warnings are part of normal reading here.
inline void QuietLog() {
    static const bool once = [] {
        eng::Log::SetConsole(false);
        return true;
    }();
    (void)once;
}

// Reads pieces of one fuzz input: bytes, small numbers and texts cut at a separator byte.
class Input {
public:
    Input(const uint8_t* data, size_t size) : text_(reinterpret_cast<const char*>(data), size) {}

    bool Empty() const { return pos_ >= text_.size(); }
    uint8_t Byte() { return Empty() ? 0 : static_cast<uint8_t>(text_[pos_++]); }
    // A text up to the next separator (or the end); the separator is consumed.
    std::string_view Piece(char separator) {
        const size_t at = text_.find(separator, pos_);
        const size_t end = at == std::string_view::npos ? text_.size() : at;
        std::string_view piece = text_.substr(pos_, end - pos_);
        pos_ = at == std::string_view::npos ? text_.size() : at + 1;
        return piece;
    }
    std::string_view Rest() {
        std::string_view rest = text_.substr(pos_);
        pos_ = text_.size();
        return rest;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace fuzz

#define FUZZ_CHECK(cond)                                      \
    do {                                                      \
        if (!(cond)) ::fuzz::Fail(#cond, __FILE__, __LINE__); \
    } while (0)
