// A temporary storage directory for save files: installed as the platform's files directory for
// the test, inside a root folder of its own so a test can check nothing beside it was touched.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "frame/bridge/PlatformServices.h"

namespace gftest {

class SaveDirectory {
public:
    SaveDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gf-saves-XXXXXX").string();
        root = mkdtemp(pattern.data());
        data = root / "data";
        std::filesystem::create_directories(data);
        // Neighbours a hostile category might reach for.
        write(root / "other.xml", "outside");
        std::filesystem::create_directories(root / "sibling");
        write(root / "sibling" / "slot_0_main.xml", "sibling");
        PlatformServices::install(PlatformServices::desktop(data.string()));
    }
    ~SaveDirectory() {
        PlatformServices::clear();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    SaveDirectory(const SaveDirectory&) = delete;
    SaveDirectory& operator=(const SaveDirectory&) = delete;

    static void write(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path file(const std::string& name) const { return data / name; }
    bool has(const std::string& name) const { return std::filesystem::exists(file(name)); }

    // Every file below the root (relative path -> content).
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            files[std::filesystem::relative(entry.path(), root).string()] =
                entry.is_regular_file() ? read(entry.path()) : "<dir>";
        return files;
    }

    std::filesystem::path root, data;
};

}  // namespace gftest
