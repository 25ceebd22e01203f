// Reading the text form of bitmap-font files.
#include "engine/widgets/BMFontConfiguration.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace eng {

namespace {

// The value of key=value in a line, or "" when the key is absent. Quoted values lose their quotes.
std::string field(const std::string& line, const char* key) {
    std::string needle = std::string(" ") + key + "=";
    size_t at = line.find(needle);
    if (at == std::string::npos) return "";
    size_t begin = at + needle.size();
    if (begin < line.size() && line[begin] == '"') {
        size_t end = line.find('"', begin + 1);
        return line.substr(begin + 1, end == std::string::npos ? std::string::npos : end - begin - 1);
    }
    size_t end = line.find_first_of(" \t\r", begin);
    return line.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

float number(const std::string& line, const char* key) { return std::strtof(field(line, key).c_str(), nullptr); }

struct FontCache {
    std::unordered_map<std::string, std::shared_ptr<const BMFontConfiguration>> byPath;
    // By the name asked for, so labels made in bulk neither search nor touch the disk; any
    // change of the file look-up empties it.
    std::unordered_map<std::string, std::shared_ptr<const BMFontConfiguration>> byName;
    unsigned long lookupGeneration = 0;  // the file look-up the names were resolved with
};

FontCache& cache() {
    static FontCache fonts;
    return fonts;
}

}  // namespace

BMFontConfiguration BMFontConfiguration::parse(const std::string& text, const std::string& fntFolder) {
    BMFontConfiguration config;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line = " " + line;  // every key then has a space before it
        if (line.rfind(" char ", 0) == 0) {
            // Character codes are whole and not negative; a damaged line is skipped.
            const std::string idText = field(line, "id");
            char* idEnd = nullptr;
            const long id = std::strtol(idText.c_str(), &idEnd, 10);
            if (idEnd == idText.c_str() || id < 0) continue;
            BMFontGlyph glyph;
            glyph.rect = Rect(number(line, "x"), number(line, "y"), number(line, "width"), number(line, "height"));
            glyph.xOffset = number(line, "xoffset");
            glyph.yOffset = number(line, "yoffset");
            glyph.xAdvance = number(line, "xadvance");
            config.glyphs[static_cast<unsigned>(id)] = glyph;
        } else if (line.rfind(" common ", 0) == 0) {
            config.lineHeight = number(line, "lineHeight");
            config.base = number(line, "base");
        } else if (line.rfind(" page ", 0) == 0 && config.pageFile.empty()) {
            std::string file = field(line, "file");
            config.pageFile = fntFolder.empty() || file.empty() ? file : fntFolder + "/" + file;
        }
    }
    return config;
}

std::shared_ptr<const BMFontConfiguration> BMFontConfiguration::forFile(const std::string& fntFile) {
    FontCache& fonts = cache();
    FileUtils* files = FileUtils::getInstance();
    if (files->getLookupGeneration() != fonts.lookupGeneration) {
        fonts.byName.clear();
        fonts.lookupGeneration = files->getLookupGeneration();
    }
    auto known = fonts.byName.find(fntFile);
    if (known != fonts.byName.end()) return known->second;
    std::string path = files->fullPathForFilename(fntFile);
    if (path.empty()) return nullptr;
    auto found = fonts.byPath.find(path);
    if (found != fonts.byPath.end()) {
        fonts.byName.emplace(fntFile, found->second);
        return found->second;
    }
    auto contents = files->getContents(path);
    if (!contents) return nullptr;
    size_t slash = path.rfind('/');
    auto config = std::make_shared<const BMFontConfiguration>(
        parse(*contents, slash == std::string::npos ? "" : path.substr(0, slash)));
    if (config->glyphs.empty()) log("bitmap font %s holds no glyphs", fntFile.c_str());
    fonts.byPath[path] = config;
    fonts.byName[fntFile] = config;
    return config;
}

void BMFontConfiguration::purgeCache() {
    cache().byPath.clear();
    cache().byName.clear();
}

}  // namespace eng
