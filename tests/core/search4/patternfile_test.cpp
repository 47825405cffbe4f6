// The pattern table file as the store opens it: what is not a regular file is refused unopened, so
// a FIFO without a writer, which would hold its reader for ever, costs nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "pattern.h"
#include "patterntables.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

struct TNotRegular {
    const char* Name;
    std::string Path;
    const char* Kind;
};

class TPatternFile : public testing::Test {
protected:
    void SetUp() override {
        Folder = fs::path(testing::TempDir()) / "patternfile_test";
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }

    // Load, ended if it blocks: a FIFO opened for writing and closed gives its reader the end of
    // the file.
    static std::string LoadError(const std::string& Path) {
        std::string error;
        std::future<bool> load = std::async(
            std::launch::async, [&] { return TPatternTables::Load(Path, error).has_value(); });
        if (load.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
#if !defined(_WIN32)
            const int writer = open(Path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                close(writer);
            }
#endif
            ADD_FAILURE() << "Load blocked on " << Path;
        }
        EXPECT_FALSE(load.get());
        return error;
    }

    fs::path Folder;
};

TEST_F(TPatternFile, WhatIsNotARegularFileIsRefusedUnopened) {
    std::vector<TNotRegular> cases = {{"a folder", Folder.string(), "a folder"}};
#if !defined(_WIN32)
    const std::string fifo = (Folder / "patterns.fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(fifo, Folder / "link.bin");
    cases.push_back({"a FIFO", fifo, "a FIFO"});
    cases.push_back({"a link to a FIFO", (Folder / "link.bin").string(), "a FIFO"});
    cases.push_back({"a device", "/dev/zero", "a device"});
#endif
    for (const TNotRegular& c : cases) {
        EXPECT_EQ(LoadError(c.Path), c.Path + ": not a regular file (" + c.Kind + ")") << c.Name;
    }
}

// What is refused is a kind of file, not a way to reach one.
TEST_F(TPatternFile, ALinkToTheTablesLoads) {
#if defined(_WIN32)
    GTEST_SKIP() << "links need rights of their own on Windows";
#else
    const fs::path link = Folder / "patterns.bin";
    fs::create_symlink(fs::absolute(TableFile), link);
    std::string error;
    const std::optional<TPatternTables> tables = TPatternTables::Load(link.string(), error);
    ASSERT_TRUE(tables) << error;
    EXPECT_TRUE(tables->Six() == Tables().Six());
#endif
}

} // namespace
