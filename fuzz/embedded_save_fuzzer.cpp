// Fuzzes copying the packaged embedded save into a slot: the input is the whole
// "EmbeddedSaveData.txt". Whatever it holds, the copy must not crash; a refused copy leaves the
// slot's files exactly as they were; a copy that is taken writes exactly the bundle's texts
// under its names and the slot then loads; and the bundle, joined again, splits to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "frame/bridge/PlatformServices.h"
#include "game/save/CategoryBundle.h"
#include "game/save/FileOperation.h"
#include "game/save/GameSaves.h"

namespace {

std::filesystem::path root, dataDir, packagedDir;
const std::string SLOT_MAIN = "<?xml version='1.0' ?><player><name>Before</name></player><shopInventories></shopInventories>";

std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::map<std::string, std::string> files() {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        out[entry.path().filename().string()] = read(entry.path());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    root = std::filesystem::temp_directory_path() / ("gf_fuzz_embedded_save_" + std::to_string(getpid()));
    dataDir = root / "data";
    packagedDir = root / "packaged";
    std::filesystem::create_directories(packagedDir);
    PlatformServices::install(PlatformServices::desktop(dataDir.string()));
    eng::FileUtils::getInstance()->setSearchPaths({packagedDir.string()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::LogCapture quiet;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "slot_0_main.xml", std::ios::binary) << SLOT_MAIN;
    std::ofstream(dataDir / "slot_0_0_2.xml", std::ios::binary) << "region before";
    std::ofstream(packagedDir / GameSaves::EMBEDDED_SAVE_FILE, std::ios::binary) << input;
    const auto before = files();

    const CategoryBundle bundle = CategoryBundle::split(input);
    if (bundle.damage.empty() && CategoryBundle::split(CategoryBundle::join(bundle.categories)).categories !=
                                     bundle.categories)
        std::abort();

    GameSaves::clearSaveData();
    if (!GameSaves::copyEmbeddedSaveDataToSlot(0)) {
        if (files() != before) std::abort();
        return 0;
    }
    if (!bundle.damage.empty()) std::abort();
    for (const auto& [name, text] : bundle.categories) {
        if (read(dataDir / ("slot_0_" + name + ".xml")) != text) std::abort();
    }
    if (!GameSaves::loadFromSaveSlot(0)) std::abort();
    return 0;
}
