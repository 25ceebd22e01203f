// Reading and writing the "{name}text" bundle of categories.
#include "game/save/CategoryBundle.h"

#include "frame/values/RegionKey.h"
#include "game/save/FileOperation.h"

namespace {
constexpr char OPEN = '{';
constexpr char CLOSE = '}';
// A refused name is quoted in the damage text only up to this many characters.
constexpr size_t QUOTED_NAME_CHARS = 64;
constexpr size_t MOST_CATEGORIES = RegionKey::MOST_KEYS + 1;
}  // namespace

std::string CategoryBundle::join(const std::map<std::string, std::string>& categories) {
    std::string text;
    for (const auto& [name, categoryText] : categories) {
        text += OPEN;
        text += name;
        text += CLOSE;
        text += categoryText;
    }
    return text;
}

CategoryBundle CategoryBundle::split(const std::string& text) {
    CategoryBundle bundle;
    // A refused bundle holds no category, so nothing of it can be written by mistake.
    auto refuse = [&bundle](std::string damage) {
        bundle = CategoryBundle();
        bundle.damage = std::move(damage);
        return bundle;
    };
    size_t open = text.find(OPEN);
    while (open != std::string::npos) {
        const size_t next = text.find(OPEN, open + 1);
        const size_t pieceEnd = next == std::string::npos ? text.size() : next;
        const size_t close = text.find(CLOSE, open + 1);
        if (close == std::string::npos || close > pieceEnd) {
            return refuse("a \"{\" without its \"}\"");
        }
        std::string name = text.substr(open + 1, close - open - 1);
        if (!FileOperation::isValidCategory(name)) {
            return refuse("\"" + name.substr(0, QUOTED_NAME_CHARS) + "\" is not a category of a slot");
        }
        if (!bundle.categories.count(name)) {
            if (bundle.order.size() == MOST_CATEGORIES) {
                return refuse("more categories than a world has regions");
            }
            bundle.categories.emplace(name, text.substr(close + 1, pieceEnd - close - 1));
            bundle.order.push_back(std::move(name));
        }
        open = next;
    }
    return bundle;
}
