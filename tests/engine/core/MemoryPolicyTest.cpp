// The allocator policy hands freed memory back to the system: blocks freed in the middle of the
// heap (a scene's objects, with something allocated after them still alive) stop counting towards
// the resident size once the free memory is released, and a large block never stays behind.
// Its own program: the policy is process-wide.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MemoryPolicy.h"

namespace eng {
namespace {

// Keeps the compiler from dropping stores into memory that is freed unread.
void Touch(char* p, size_t bytes) {
    std::memset(p, 0x5a, bytes);
    asm volatile("" : : "r"(p) : "memory");
}

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return -1.0;
}

class MemoryPolicyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!MemoryPolicy::Apply())
            GTEST_SKIP() << "not glibc's allocator (a sanitizer's, or another C library)";
    }
};

TEST_F(MemoryPolicyTest, LargeBlocksGoBackToTheSystemWhenFreed) {
    // glibc would otherwise raise its mapping threshold after the first such free and serve the
    // next ones from the heap, where they stay resident. (First in this program: a free stretch
    // of heap left by another test could serve the block instead.)
    for (int round = 0; round < 3; ++round) {
        const double before = ResidentMb();
        auto* big = static_cast<char*>(std::malloc(24u << 20));
        ASSERT_NE(big, nullptr);
        Touch(big, 24u << 20);
        std::free(big);
        EXPECT_LT(ResidentMb() - before, 4.0) << "round " << round;
    }
}

TEST_F(MemoryPolicyTest, FreedSmallBlocksLeaveTheResidentSizeOnceReleased) {
    constexpr size_t kBlock = 4000, kBlocks = 12000;  // ~46 MB of scene-sized pieces
    std::vector<char*> blocks(kBlocks);
    for (char*& b : blocks) {
        b = static_cast<char*>(std::malloc(kBlock));
        ASSERT_NE(b, nullptr);
        Touch(b, kBlock);  // resident
    }
    char* after =
        static_cast<char*>(std::malloc(kBlock));  // still alive: the heap cannot shrink from its top
    Touch(after, kBlock);
    const double full = ResidentMb();
    for (char* b : blocks) std::free(b);
    const double freed = ResidentMb();
    EXPECT_TRUE(MemoryPolicy::ReleaseFreeMemory());
    const double released = ResidentMb();
    EXPECT_GT(full - released, 35.0) << "full " << full << " MB, freed " << freed << " MB, released "
                                     << released << " MB";
    std::free(after);
}

}  // namespace
}  // namespace eng
