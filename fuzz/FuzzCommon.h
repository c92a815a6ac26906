#pragma once
// Shared by the request-parser fuzz targets: a parsed body must respect every limit the parser
// promises, and a refused one must carry a 4xx answer.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "server/Wire.h"

#define FUZZ_CHECK(cond)           \
    do {                           \
        if (!(cond)) std::abort(); \
    } while (0)

// The parsed value inside `r` (which must outlive the pointer), or null for a refusal.
template <class T>
const T* FuzzParsed(const std::variant<T, srv::WireError>&& r) = delete;
template <class T>
const T* FuzzParsed(const std::variant<T, srv::WireError>& r) {
    if (const auto* e = std::get_if<srv::WireError>(&r)) {
        FUZZ_CHECK(e->status >= 400 && e->status < 500 && !e->code.empty());
        return nullptr;
    }
    return &std::get<T>(r);
}

inline std::string_view FuzzText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
