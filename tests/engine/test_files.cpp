// File look-up: search-path order and shadowing, replacement of the list, relative and
// absolute paths, names with folders, files that appear after a miss, and whole reads.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// FileUtils is a single shared instance, so each test gets its own folder as the resource root,
// and the root and search list are put back afterwards.
class Files : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests running in parallel out of each other's
        // folders.
        root = fs::temp_directory_path() / ("gf_files_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a folder under the same name, and stale
        // files would change the answers.
        fs::remove_all(root);
        fs::create_directories(root);
        files()->setResourceRoot(root.string());
        files()->setSearchPaths({});
    }
    void TearDown() override {
        // The shared instance stops pointing at the folder before it is deleted.
        files()->setSearchPaths({});
        files()->setResourceRoot("");
        fs::remove_all(root);
    }
    static FileUtils* files() { return FileUtils::getInstance(); }
    // Creates missing parent folders and returns the full path, in the form that
    // fullPathForFilename is compared with. Writing to an existing name replaces its text.
    std::string write(const std::string& relative, const std::string& text) {
        fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        // Binary mode writes the bytes unchanged. The temporary stream closes at the end of the
        // statement, so the file is complete before anyone looks it up.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    fs::path root;
};

}  // namespace

TEST_F(Files, FirstFolderHoldingTheNameWins) {
    const std::string inHd = write("assets/HD/button.png", "hd");
    write("assets/Common/button.png", "common");
    const std::string onlyCommon = write("assets/Common/frame.png", "frame");
    files()->setSearchPaths({"assets/HD", "assets/Common"});
    // Both folders hold button.png, so list order decides. Only the second holds frame.png, so the
    // search has to go on past the first.
    EXPECT_EQ(files()->fullPathForFilename("button.png"), inHd);
    EXPECT_EQ(files()->fullPathForFilename("frame.png"), onlyCommon);
    EXPECT_EQ(files()->getStringFromFile("button.png"), "hd");
}

TEST_F(Files, ReplacingTheListChangesTheAnswer) {
    write("assets/HD/button.png", "hd");
    write("assets/Common/button.png", "common");
    files()->setSearchPaths({"assets/HD", "assets/Common"});
    EXPECT_EQ(files()->getStringFromFile("button.png"), "hd");  // now cached
    files()->setSearchPaths({"assets/Common"});
    // An answer remembered from the previous list would still give "hd" here, so setting the list
    // must drop it.
    EXPECT_EQ(files()->getStringFromFile("button.png"), "common");
    // Folders are stored with a trailing slash, so the getter does not return the exact text that
    // was set.
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{"assets/Common/"}));
}

TEST_F(Files, ChangingTheRootResolvesRelativeFoldersAgain) {
    write("one/assets/a.txt", "one");
    write("two/assets/a.txt", "two");
    // The list is set before either root. Relative folders must therefore be joined with the root
    // in force at look-up, not with the one in force when they were added.
    files()->setSearchPaths({"assets"});
    files()->setResourceRoot((root / "one").string());
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "one");
    files()->setResourceRoot((root / "two").string());
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "two");
}

TEST_F(Files, AFileCreatedAfterAMissIsFound) {
    files()->setSearchPaths({"saves"});
    // The folder itself doesn't exist yet. A miss gives an empty string and must not be
    // remembered, or the file written next would stay hidden.
    EXPECT_EQ(files()->fullPathForFilename("late.xml"), "");
    EXPECT_FALSE(files()->isFileExist("late.xml"));
    const std::string path = write("saves/late.xml", "<x/>");
    EXPECT_EQ(files()->fullPathForFilename("late.xml"), path);
    EXPECT_TRUE(files()->isFileExist("late.xml"));
}

TEST_F(Files, ADeletedFileIsNotServedFromTheCache) {
    const std::string path = write("assets/gone.txt", "x");
    files()->setSearchPaths({"assets"});
    // Looks the file up once, so that there is an earlier answer which the deletion has to make
    // invalid.
    EXPECT_TRUE(files()->isFileExist("gone.txt"));
    fs::remove(path);
    EXPECT_FALSE(files()->isFileExist("gone.txt"));
    EXPECT_FALSE(files()->getContents("gone.txt").has_value());
}

TEST_F(Files, NamesWithFoldersAreResolvedPerSearchPathThenAtTheRoot) {
    const std::string nested = write("assets/Published/Items/Gold/coin.png", "coin");
    const std::string atRoot = write("docs/readme.txt", "doc");
    files()->setSearchPaths({"assets/layoutResources", "assets/Published"});
    // The first search folder doesn't exist, which is no error: the whole relative name is tried
    // under the next one.
    EXPECT_EQ(files()->fullPathForFilename("Items/Gold/coin.png"), nested);
    // Neither search folder holds docs/readme.txt, so it is found directly under the resource
    // root, which is tried after them.
    EXPECT_EQ(files()->fullPathForFilename("docs/readme.txt"), atRoot);
}

TEST_F(Files, AbsolutePathsPassThroughAndExistenceAsksTheDisk) {
    const std::string path = (root / "slot_0_main.xml").string();
    // An absolute path comes back unchanged even though the file isn't there yet, so a non-empty
    // result does not prove that the file exists.
    EXPECT_EQ(files()->fullPathForFilename(path), path);
    EXPECT_FALSE(files()->isFileExist(path));
    write("slot_0_main.xml", "<main/>");
    EXPECT_TRUE(files()->isFileExist(path));
    EXPECT_EQ(files()->getStringFromFile(path), "<main/>");
    fs::remove(path);
    EXPECT_FALSE(files()->isFileExist(path));
    // A missing file reads as an empty string here, just like an empty file. Callers that must
    // tell them apart need getContents.
    EXPECT_EQ(files()->getStringFromFile(path), "");
}

TEST_F(Files, FoldersAreNotFilesAndEmptyNamesFindNothing) {
    fs::create_directories(root / "assets" / "fonts");
    files()->setSearchPaths({"assets"});
    EXPECT_FALSE(files()->isFileExist("fonts"));
    // An empty name joined to a search folder would give the folder itself, so it has to count as
    // a miss.
    EXPECT_EQ(files()->fullPathForFilename(""), "");
    EXPECT_FALSE(files()->isFileExist(""));
}

TEST_F(Files, WholeReadsKeepEveryByte) {
    // The explicit length of 7 is needed because the text holds a zero byte, where the plain
    // constructor would stop after "a". The line ending and the 0xff byte would show up any text
    // conversion.
    const std::string bytes("a\0b\r\nc\xff", 7);
    write("assets/bin.dat", bytes);
    files()->setSearchPaths({"assets"});
    auto contents = files()->getContents("bin.dat");
    // Must stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(contents.has_value());
    EXPECT_EQ(*contents, bytes);
    write("assets/empty.txt", "");
    // An empty file gives a present but empty value, while a missing file gives no value.
    EXPECT_EQ(files()->getContents("empty.txt"), std::optional<std::string>(""));
}

TEST_F(Files, AddSearchPathAtTheFrontShadowsAndSkipsDuplicates) {
    write("assets/Common/a.png", "common");
    const std::string hd = write("assets/HD/a.png", "hd");
    files()->setSearchPaths({"assets/Common"});
    // Makes an answer known before the list changes, so the new front folder has to override it.
    EXPECT_EQ(files()->getStringFromFile("a.png"), "common");
    files()->addSearchPath("assets/HD", true);
    // The list already holds this folder as "assets/Common/", so the duplicate has to be
    // recognised despite the missing slash. It is dropped and the size stays at 2.
    files()->addSearchPath("assets/Common");
    EXPECT_EQ(files()->fullPathForFilename("a.png"), hd);
    EXPECT_EQ(files()->getSearchPaths().size(), 2u);
}

// The answers come from listings kept while nothing changes: a folder renamed away, or one
// made under a name the search path holds, changes the next answer as the disk would.
TEST_F(Files, FoldersRenamedOrCreatedOnTheSearchPathChangeTheNextAnswer) {
    write("assets/HD/Items/a.png", "hd");
    const std::string common = write("assets/Common/Items/a.png", "common");
    files()->setSearchPaths({"assets/HD", "assets/Common", "assets/Late"});
    // This first answer lets the listings be built, so the rename below tests whether they are
    // noticed as stale.
    EXPECT_EQ(files()->getStringFromFile("Items/a.png"), "hd");
    fs::rename(root / "assets" / "HD", root / "assets" / "Gone");
    EXPECT_EQ(files()->fullPathForFilename("Items/a.png"), common);
    EXPECT_EQ(files()->fullPathForFilename("Items/b.png"), "");
    // Creates both assets/Late and its Items folder, neither of which existed when the look-up
    // above missed.
    const std::string late = write("assets/Late/Items/b.png", "late");
    EXPECT_EQ(files()->fullPathForFilename("Items/b.png"), late);
    // The answer from the listings must equal a direct search of the disk.
    EXPECT_EQ(files()->fullPathForFilename("Items/b.png"), files()->searchOnDisk("Items/b.png"));
}

// A file written into a folder earlier in the order than the one that answered takes over the
// name, as the search on the disk would say.
TEST_F(Files, AFileWrittenIntoAnEarlierFolderTakesOverTheName) {
    const std::string late = write("assets/Late/a.png", "late");
    // Makes the earlier folder exist without a.png, so its listing is a valid one that lacks the
    // name until the later write.
    write("assets/Early/other.png", "other");
    files()->setSearchPaths({"assets/Early", "assets/Late"});
    EXPECT_EQ(files()->fullPathForFilename("a.png"), late);
    const std::string early = write("assets/Early/a.png", "early");
    EXPECT_EQ(files()->fullPathForFilename("a.png"), early);
    EXPECT_EQ(files()->getStringFromFile("a.png"), "early");
}

// Whatever is not a regular file gives no contents, and a fifo is not waited on.
TEST_F(Files, ReadsRefuseFifosAndFoldersWithoutWaiting) {
    const std::string fifo = (root / "pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a fifo for reading normally blocks until a writer appears, and there is none here. A
    // read that didn't refuse it would hang the test instead of failing it.
    EXPECT_FALSE(files()->getContents(fifo).has_value());
    EXPECT_FALSE(files()->getContents(root.string()).has_value());
}
