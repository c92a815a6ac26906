/*
 * Checks how a resource name becomes file content: which extension wins, how a missing or escaping
 * name fails, and where the content root comes from. The root is process-wide state, so the
 * fixture points it at a fresh temporary folder before each test and resets it to an empty path
 * afterwards. Tests write files below that folder, then load them back by name through static
 * calls.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A private content folder per test (tests run in parallel).
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the template must be a writable
        // array.
        char tmpl[] = "/tmp/pg_resources_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        Resources::SetContentRoot(root_);
    }
    void TearDown() override {
        Resources::SetContentRoot({});
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        // The temporary stream closes at the end of this statement, so a load that follows sees
        // the whole text.
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    fs::path root_;
};

TEST_F(ResourcesTest, FindsCsvBeforeTxtBeforeJson) {
    Write("Names.json", "[]");
    EXPECT_EQ(Resources::LoadText("Names").text, "[]");
    Write("Names.txt", "txt");
    EXPECT_EQ(Resources::LoadText("Names").text, "txt");
    // The byte order mark must be stripped: six bytes are written and three come back. The literal
    // is split because the c of csv would otherwise be read as another hex digit of the last
    // escape.
    Write("Names.csv",
          "\xEF\xBB\xBF"
          "csv");
    TextResource r = Resources::LoadText("Names");
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.text, "csv");
    EXPECT_EQ(fs::path(r.path).filename(), "Names.csv");
    EXPECT_EQ(Resources::LoadText("Names.txt").text, "txt");
}

TEST_F(ResourcesTest, SubfolderNamesAndCsvLoading) {
    Write("tuning/List.csv", "a,\"b,c\"\n");
    CsvTable t = Resources::LoadCsv("tuning/List");
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0], (std::vector<std::string>{"a", "b,c"}));
}

TEST_F(ResourcesTest, MissingResourceIsALoggedErrorAndEmpty) {
    LogCapture log;
    TextResource r = Resources::LoadText("NoSuchThing");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.text, "");
    EXPECT_TRUE(log.Contains("NoSuchThing", LogLevel::Error));
    EXPECT_TRUE(Resources::LoadCsv("NoSuchThing").rows.empty());
}

TEST_F(ResourcesTest, NamesThatLeaveTheContentFolderAreRefused) {
    // A file outside the content folder that a careless path join would reach.
    Write("inner/Secret.csv", "no");
    // Taken from here, ../Secret with .csv added names the file just written, so only a refusal
    // can explain the failed load.
    Resources::SetContentRoot(root_ / "inner" / "sub");
    fs::create_directories(root_ / "inner" / "sub");
    LogCapture log;
    for (const char* name : {"../Secret", "/etc/passwd", "a//b", "./x", "sub\\..\\x", ""}) {
        TextResource r = Resources::LoadText(name);
        EXPECT_FALSE(r.ok()) << name;
        EXPECT_EQ(r.text, "") << name;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
}

TEST(ResourcesRoot, CommandLineBeatsEnvironmentAndSourceTreeIsTheTestDefault) {
    // An empty root drops the explicit choice, which lets the environment and then the source tree
    // decide.
    Resources::SetContentRoot({});
    const char* src = std::getenv("PG_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "ctest sets PG_SOURCE_DIR";
    if (fs::is_directory(fs::path(src) / "content")) {
        EXPECT_EQ(Resources::ContentRoot(), fs::path(src) / "content");
    }

    ::setenv("PG_CONTENT_DIR", "/tmp/from-env", 1);
    EXPECT_EQ(Resources::ContentRoot(), fs::path("/tmp/from-env"));

    const char* argv1[] = {"game", "--seed", "3", "--content-dir", "/tmp/from-args"};
    EXPECT_TRUE(Resources::ConfigureFromCommandLine(5, argv1));
    EXPECT_EQ(Resources::ContentRoot(), fs::path("/tmp/from-args"));
    const char* argv2[] = {"game", "--content-dir=/tmp/eq"};
    EXPECT_TRUE(Resources::ConfigureFromCommandLine(2, argv2));
    EXPECT_EQ(Resources::ContentRoot(), fs::path("/tmp/eq"));
    const char* argv3[] = {"game", "--seed", "3"};
    EXPECT_FALSE(Resources::ConfigureFromCommandLine(3, argv3));

    Resources::SetContentRoot({});
    ::unsetenv("PG_CONTENT_DIR");
}

}  // namespace
}  // namespace eng
