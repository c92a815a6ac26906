#pragma once
// The outcome of loading a named text resource: the text, or what went wrong.
#include <string>

namespace eng {

struct TextResource {
    std::string text;   // the file's contents (a UTF-8 byte order mark removed); empty on failure
    std::string path;   // the file that was read, or the folder that was searched on failure
    std::string error;  // empty when the load succeeded

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

}  // namespace eng
