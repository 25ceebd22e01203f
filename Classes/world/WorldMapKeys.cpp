// Region keys: the start region of a colour and the key text parser.
#include "world/WorldMap.h"

#include "engine/base/Log.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Element.h"

namespace {
// Row first, then column: in the start layout these cells hold Fraust, Kabuzan and Dekku, the
// three kinds that have a start haven.
const ZelbarGridPosition BLUE_START_REGION(0, 2);
const ZelbarGridPosition RED_START_REGION(1, 1);
const ZelbarGridPosition OTHER_START_REGION(1, 3);
}  // namespace

// A null element, or one that is neither pure blue nor pure red, gets the third region.
ZelbarGridPosition WorldMap::getKeyForElement(const Element* element) {
    if (element && element->isPureBlue()) return BLUE_START_REGION;
    if (element && element->isPureRed()) return RED_START_REGION;
    return OTHER_START_REGION;
}

ZelbarGridPosition WorldMap::regionKeyStringToCoords(const std::string& text) {
    std::string key = text;
    const std::vector<std::string> tagged = ZelbarUtilities::parseStringWithDelimiter(text, ">");
    // For "<t>1_3</t>" the piece after the first ">" is "1_3</t", and cutting at "<" leaves "1_3",
    // read as row 1, column 3.
    if (tagged.size() >= 2) key = tagged[1].substr(0, tagged[1].find('<'));
    const std::vector<std::string> pieces = ZelbarUtilities::parseStringWithDelimiter(key, "_");
    if (pieces.size() < 2) {
        eng::log("ERROR: Failed to load region coordinates");
        return ZelbarGridPosition(0, 0);
    }
    return ZelbarGridPosition(ZelbarUtilities::toInt(pieces[0]), ZelbarUtilities::toInt(pieces[1]));
}
