// The look-up from folder listings answers as the search on the disk does, for every file of
// the asset tree under each name it can be asked by, for missing names and for odd spellings,
// on the launch's search paths of both resource sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "launch/LaunchSettings.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Every name a file can be asked by: each tail of its path from the source root ("assets/a/b.png",
// "a/b.png", "b.png"); for a spread of them, odd spellings a caller might write and near misses.
std::set<std::string> namesInTheAssetTree() {
    std::set<std::string> names;
    const fs::path root(GF_SOURCE_DIR);
    size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "assets")) {
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        names.insert(relative);
        for (size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1))
            names.insert(relative.substr(slash + 1));
        if (++count % 8 != 0) continue;  // odd spellings and misses for a spread of the files
        const std::string bare = entry.path().filename().string();
        const std::string folder = entry.path().parent_path().filename().string();
        names.insert("./" + bare);
        names.insert(folder + "//" + bare);
        names.insert(folder + "/./" + bare);
        names.insert(folder + "/../" + folder + "/" + bare);
        names.insert(bare + "/");
        names.insert("missing_" + bare);
        names.insert(folder + "/missing_" + bare);
        names.insert("NoSuchFolder/" + bare);
    }
    return names;
}

class AssetLookup : public gftest::EngineTest {};

}  // namespace

TEST_F(AssetLookup, ListingsAnswerAsTheSearchOnTheDiskForEveryNameOfTheTree) {
    const std::set<std::string> names = namesInTheAssetTree();
    ASSERT_GT(names.size(), 1000u);
    auto* files = eng::FileUtils::getInstance();
    for (float frameWidth : {1136.f, 2048.f}) {
        files->setSearchPaths(LaunchSettings::searchPathsForFrameWidth(frameWidth));
        std::vector<std::pair<std::string, std::string>> answers;  // name, path found on the disk
        size_t found = 0;
        for (const std::string& name : names) {
            answers.emplace_back(name, files->searchOnDisk(name));
            found += !answers.back().second.empty();
        }
        EXPECT_GT(found, names.size() / 2);  // most are there, under one name or another
        for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from the name map
            for (const auto& [name, onDisk] : answers)
                ASSERT_EQ(files->fullPathForFilename(name), onDisk) << name << " at width " << frameWidth;
        }
    }
}

TEST_F(AssetLookup, EveryFileTheGameReadsIsFoundInItsFirstFolder) {
    auto* files = eng::FileUtils::getInstance();
    files->setSearchPaths(LaunchSettings::searchPathsForFrameWidth(1136));
    for (const char* name : {"FowMapTile.layout", "FraustTileMap.map", "GenericPopup.layout",
                             "MapScreenResources/FogTiles/FowMapTile.layout"}) {
        const std::string path = files->fullPathForFilename(name);
        EXPECT_FALSE(path.empty()) << name;
        EXPECT_EQ(path, files->searchOnDisk(name));
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
    }
}
