// Helper for the durability test: writes k<first>, k<first+1>, ... into the store at argv[1] until
// it is killed, printing each key on stdout once its write has returned.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/engine/prefs/WriterValues.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: prefs_writer <store file> <first index> [count]\n");
        return 2;
    }
    eng::Log::SetConsole(true, eng::LogLevel::Warning);
    auto store = eng::SqlitePrefStore::Open(argv[1]);
    using Outcome = eng::SqlitePrefStore::Outcome;
    if (store->outcome() != Outcome::Opened && store->outcome() != Outcome::Created) {
        std::fprintf(stderr, "prefs_writer: the store did not open cleanly\n");
        return 3;
    }
    long first = std::atol(argv[2]);
    long count = argc > 3 ? std::atol(argv[3]) : 1'000'000;
    for (long i = first; i < first + count; ++i) {
        std::string key = eng::test::WriterKey(i);
        if (i % 2 == 0)
            store->SetInt(key, eng::test::WriterInt(i));
        else
            store->SetString(key, eng::test::WriterText(i));
        // One write(2) per line: a line in the pipe means the write above had returned.
        std::string line = key + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 4;
    }
    return 0;
}
