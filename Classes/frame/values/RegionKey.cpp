// Region keys: the start region of a colour and the key text parser.
#include "frame/values/RegionKey.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Element.h"

namespace {
const ZelbarGridPosition BLUE_START_REGION(0, 2);
const ZelbarGridPosition RED_START_REGION(1, 1);
const ZelbarGridPosition OTHER_START_REGION(1, 3);
}  // namespace

ZelbarGridPosition RegionKey::getKeyForElement(const Element* element) {
    // A null element fails both tests and gets the same start region as the remaining colours.
    if (element && element->isPureBlue()) return BLUE_START_REGION;
    if (element && element->isPureRed()) return RED_START_REGION;
    return OTHER_START_REGION;
}

ZelbarGridPosition RegionKey::regionKeyStringToCoords(const std::string& text) {
    std::string key = text;
    const std::vector<std::string> tagged = ZelbarUtilities::parseStringWithDelimiter(text, ">");
    // For "<currentRegion>0_2</currentRegion>" the second piece starts at "0_2", and cutting at
    // '<' drops the closing tag. With no '<' the whole piece is kept.
    if (tagged.size() >= 2) key = tagged[1].substr(0, tagged[1].find('<'));
    const std::vector<std::string> pieces = ZelbarUtilities::parseStringWithDelimiter(key, "_");
    if (pieces.size() < 2) {
        eng::log("ERROR: Failed to load region coordinates");
        return ZelbarGridPosition(0, 0);
    }
    // Pieces after the second are ignored.
    return ZelbarGridPosition(ZelbarUtilities::toInt(pieces[0]), ZelbarUtilities::toInt(pieces[1]));
}

std::string RegionKey::regionKeyText(const ZelbarGridPosition& key) {
    // Two ints of at most 11 characters, the underscore and the terminator need 24 bytes.
    char text[32];
    std::snprintf(text, sizeof text, "%d_%d", key.x, key.y);
    return text;
}

namespace {
// One int exactly as "%d" prints it (no blanks, "+", leading zeros or overflow).
bool isPrintedInt(const std::string& text) {
    // The longest int, -2147483648, has 11 characters.
    if (text.empty() || text.size() > 11) return false;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || value < INT_MIN || value > INT_MAX) return false;
    // Printing the value back rejects spellings strtoll accepts, such as "+5", " 5", "007" and
    // "-0".
    return std::to_string(value) == text;
}
}  // namespace

bool RegionKey::isRegionKeyText(const std::string& text) {
    // Splitting at the first underscore leaves any further one in the second part, where it stops
    // strtoll early, so "1_2_3" is refused.
    const size_t underscore = text.find('_');
    return underscore != std::string::npos && isPrintedInt(text.substr(0, underscore)) &&
           isPrintedInt(text.substr(underscore + 1));
}
