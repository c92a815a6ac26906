// Where the preference file lives: the --data-dir override or the user's data directory,
// created when missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/engine/prefs/TempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Each case sets an override, or clears it with an empty text, then checks what DataDirectory
// answers and, where Path was asked, the directory on disk. The override and XDG_DATA_HOME belong
// to the whole process, so the fixture saves the variable beforehand and puts both back
// afterwards, which keeps cases independent of their order.
class DataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* xdg = std::getenv("XDG_DATA_HOME")) savedXdg_ = xdg;
    }
    void TearDown() override {
        DataDirectory::Set("");
        // An empty optional means the variable was unset, which differs from set but empty, so it
        // is then removed rather than written back.
        if (savedXdg_)
            setenv("XDG_DATA_HOME", savedXdg_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    test::TempDir dir_;
    std::optional<std::string> savedXdg_;
};

TEST_F(DataDirectoryTest, OverrideIsCreatedAndHoldsTheStore) {
    const std::string wanted = dir_.File("nested/data");
    // The trailing slash must be dropped, or File would give "data//prefs.db".
    DataDirectory::Set(wanted + "/");
    EXPECT_EQ(DataDirectory::Path(), wanted);
    EXPECT_TRUE(fs::is_directory(wanted));
    EXPECT_EQ(DataDirectory::File("prefs.db"), wanted + "/prefs.db");

    auto store = SqlitePrefStore::Open(DataDirectory::File(SqlitePrefStore::kFileName));
    EXPECT_EQ(store->outcome(), SqlitePrefStore::Outcome::Created);
    EXPECT_EQ(store->path(), wanted + "/" + SqlitePrefStore::kFileName);
    store->SetInt("Rank", 2);
    EXPECT_TRUE(fs::is_regular_file(store->path()));
}

TEST_F(DataDirectoryTest, RelativeOverrideIsTakenFromTheWorkingDirectoryAtOnce) {
    DataDirectory::Set("some/data");
    // With /work as the working directory this is /work/some/data.
    EXPECT_EQ(DataDirectory::Override(), (fs::current_path() / "some/data").lexically_normal().string());
}

TEST_F(DataDirectoryTest, DefaultIsTheUsersDataDirectory) {
    setenv("XDG_DATA_HOME", dir_.path().c_str(), 1);
    DataDirectory::Set("");
    const std::string expected = dir_.File("SmallStudio/PartyGame");
    EXPECT_EQ(DataDirectory::Path(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
}

TEST_F(DataDirectoryTest, AFileInTheWayIsLogged) {
    const std::string blocked = dir_.File("blocked");
    std::ofstream(blocked) << "x";
    DataDirectory::Set(blocked);
    LogCapture log;
    // The blocked path is still returned; only the log tells of the failure.
    EXPECT_EQ(DataDirectory::Path(), blocked);
    EXPECT_TRUE(log.Contains(blocked, LogLevel::Error));
}

}  // namespace
}  // namespace eng
