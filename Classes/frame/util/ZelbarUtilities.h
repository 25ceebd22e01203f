// Static helpers shared by every subsystem: grid/point conversion, directions, the random
// numbers with their reproducible chain, scene switching by name, screen-shape classes,
// text conversions, node and label helpers, and the display names of puzzles.
//
// The pure helpers live in ZelbarUtilities.cpp, the random numbers in
// ZelbarUtilitiesRandom.cpp, the names in ZelbarUtilitiesNames.cpp and everything that
// touches nodes, labels or the director in ZelbarUtilitiesNodes.cpp.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "frame/values/ZelbarEnums.h"
#include "frame/values/ZelbarGridPosition.h"
#include "frame/vocabulary/AuthoredPuzzleTypes.h"
#include "frame/vocabulary/PuzzleTypes.h"

namespace eng {
class LabelBMFont;
class LabelTTF;
class Scene;
class Node;
class Ref;
class Touch;
}  // namespace eng

class Item;

class ZelbarUtilities {
public:
    // --- board and map geometry ---
    static constexpr float PUZZLE_CELL_PITCH = 40;
    static constexpr float PUZZLE_ORIGIN_X = 37;
    static constexpr float PUZZLE_ORIGIN_Y = 15;
    static constexpr float WORLD_TILE_WIDTH = 56;
    static constexpr float WORLD_TILE_HEIGHT = 34;
    static constexpr int REGION_SIZE = 50;  // rows and columns of a map region

    static eng::Vec2 puzzlePositionToPoint(const ZelbarGridPosition& p);
    static ZelbarGridPosition pointToPuzzlePosition(const eng::Vec2& q);  // truncated toward zero
    static eng::Vec2 mapPositionToPoint(const ZelbarGridPosition& p);     // p is (row, column)
    static ZelbarGridPosition pointToMapPosition(const eng::Vec2& q);     // floored
    static eng::Size getWorldTileSize();
    static eng::Size getWorldTileHalfSize();
    static ZelbarGridPosition getRandomMapPosition();  // plain draws, row first
    static bool arePositionsNeighbors(const ZelbarGridPosition& a, const ZelbarGridPosition& b);  // 8-neighbourhood
    static bool findPositionInVector(const ZelbarGridPosition& p, const std::vector<ZelbarGridPosition>& list);
    // The nearest element by Euclidean distance, the first of equals; (0, 0) for an empty list.
    static ZelbarGridPosition findClosestPositionInVector(const ZelbarGridPosition& p,
                                                          const std::vector<ZelbarGridPosition>& list);

    // --- directions ---
    static ZelbarGridPosition directionToPuzzlePosition(ZelbarEnums::directions d);
    static ZelbarGridPosition directionToMapPosition(ZelbarEnums::directions d);
    static eng::Vec2 directionToPoint(ZelbarEnums::directions d);
    static float directionToDegrees(ZelbarEnums::directions d);
    // Only straight offsets have a direction; (0, 0) and diagonals give NO_DIRECTION.
    static ZelbarEnums::directions gridPositionToDirection(const ZelbarGridPosition& offset);

    // --- random numbers ---
    // Plain draws from the shared generator: a + next % (b - a + 1). b < a logs a failed
    // check and gives a.
    static int randBetween(int a, int b);
    static float randBetween(float a, float b);  // in [a, b)
    // The reproducible chain: each draw reseeds the shared generator with the previous
    // result, so it depends only on the seed and the number of chain draws, never on plain
    // draws in between. Boards and map tiles that must repeat draw only from it.
    static void setSafeRandomSeed(int seed);
    static int getSafeRandom();
    static int safeRandBetween(int a, int b);
    static float safeRandBetween(float a, float b);
    static int _rd;                // the chain's current seed
    static int nbRandomCallsTest;  // chain draws so far (diagnostic)

    // --- scenes and screen shape ---
    // Builds the named scene through SceneRegistry and replaces the running scene, through a
    // cross-fade or a fade through black when fadeSeconds > 0. A name without a registered
    // screen logs a line and changes nothing.
    static void replaceScene(ZelbarEnums::SceneName name, float fadeSeconds, bool crossFade);
    // Replaces the running scene with this one, through a fade (black) or a cross-fade when fadeSeconds > 0.
    static void replaceSceneWith(eng::Scene* scene, float fadeSeconds, bool crossFade);

    enum AspectRatio { ASPECT_4_3 = 0, ASPECT_3_2 = 1, ASPECT_OTHER = 2, ASPECT_5_3 = 3, ASPECT_16_10 = 4 };
    enum Platform { PLATFORM_OTHER = 0, PLATFORM_1136 = 1, PLATFORM_TABLET = 2, PLATFORM_1334 = 3, PLATFORM_2208 = 4 };
    static constexpr float ASPECT_TOLERANCE = 0.005f;
    static int getAspectRatio();  // of the view's frame size
    static int getPlatform();     // by the view's frame width
    static int aspectRatioClass(float width, float height);
    static int platformClass(float width);
    static bool isApprox(float a, float b, float tolerance);
    static eng::Vec2 centerOfScreen();

    // --- touch and node geometry ---
    // Our touches already carry design (screen) coordinates, so this is the touch's location.
    static eng::Vec2 convertTouchToScreenPoint(const eng::Touch* touch);
    // A point in view coordinates (y down) to screen coordinates (x, window height - y).
    static eng::Vec2 convertTouchPointToScreenPoint(const eng::Vec2& point);
    static eng::Vec2 convertPointBetweenNodeSpaces(const eng::Vec2& point, const eng::Node* from, const eng::Node* to);
    static eng::Vec2 getWorldPosition(const eng::Vec2& point, const eng::Node* node);
    static eng::Vec2 getWorldPositionForNode(const eng::Node* node);  // the node needs a parent
    static eng::Rect getWorldRect(const eng::Rect& rect, const eng::Node* node);  // origin moved, size kept
    static bool isTouchCompletelyContainedInsideNode(const eng::Touch* touch, const eng::Node* node);
    // Swaps `node` for `newNode` in node's parent and stores newNode in the caller's pointer.
    static void replaceNode(eng::Node*& node, eng::Node* newNode);

    // --- conversions ---
    static std::string toString(int value);
    static std::string toString(float value);  // six significant digits
    static int toInt(const std::string& text);  // the leading integer; 0 when none
    static std::string toUpper(const std::string& text);
    static std::string pointToString(const eng::Vec2& point);
    // Pieces between delimiters; a trailing delimiter gives an empty last piece. An empty
    // delimiter gives the whole text as one piece.
    static std::vector<std::string> parseStringWithDelimiter(const std::string& text, const std::string& delimiter);
    static float capToRange(float value, float low, float high);
    static float roundToNearestWholeNumber(float value);  // halves away from zero
    // The whole part (towards zero), held within the int range (NaN gives 0): converting a float
    // too large for an int as it is, as one read from a damaged save can be, is undefined.
    static int toWholeNumber(float value);
    static float getDecimal(float value);
    static std::string getGenderSubject(bool male, bool capitalised);
    static std::string getGenderPronoun(bool male, bool capitalised);

    // --- labels and layout nodes ---
    static void setBMFLabelCharsVisible(eng::LabelBMFont* label, int lastVisibleIndex);
    static eng::LabelTTF* createCopyOfLabelTFF(eng::LabelTTF* label);
    static eng::LabelBMFont* createReplacementLabelBMFont_ForLabelTTF(eng::LabelTTF* label, float scale,
                                                                     const std::string& fontFile);
    // Runs a timeline of the animation manager the layout reader attached to the node.
    static void playLayoutAnimation(eng::Node* node, const std::string& timelineName);
    static void transitionBackButton(eng::Node* node, bool in, float delay, float duration);
    // The popup that shows a special reward: the layout "SpecialRewardPopup" in a new node
    // added to the parent, the item's display node in its tag 0 child, the name in capitals in
    // the tag 1 label, the tag 2 child only with showThird; it bounces in from scale 1.3.
    // Returns the wrapper. Defined with the items (game/items/), whose nodes and names it shows.
    static eng::Node* createSpecialRewardPopup(Item* item, eng::Node* parent, bool showThird);
    static void displayRetainCount(const eng::Ref* object, const std::string& label);

    // --- puzzle names ---
    static std::string puzzleTypeToString(PuzzleTypes::Type type);
    static std::string getAuthoredPuzzleToString(AuthoredPuzzleTypes::Type type);
    static std::string getAuthoredPuzzleDescriptionToString(AuthoredPuzzleTypes::Type type);
};
