// PuzzleTile's node work: the tile node, the look of each type and its cross-fade, the
// reachability dot, the joints, the current, volcanic and melting-ice looks, gates and wiggles.
#include <array>
#include <string>

#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "frame/kit/Check.h"
#include "frame/layout/LayoutCopies.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/PuzzleTileJoints.h"
#include "puzzle/PuzzleTileKinds.h"

namespace {

using T = PuzzleTileTypes;

// Depths among the tile node's children: a fading look lies under the new one, while a crumbling
// house is lifted to the dot's depth, over the new look.
constexpr int PREVIOUS_LOOK_DEPTH = 0;
constexpr int LOOK_DEPTH = 1;
constexpr int DOT_DEPTH = 2;
constexpr int DESTROYED_HOUSE_DEPTH = 2;
constexpr int MELTING_ICE_TAG = 80;
constexpr int WATER_LOOK_VARIANTS = 3;
constexpr int LIFE_LOOK_VARIANTS = 2;
constexpr int HOUSE_VARIANTS = 2;
constexpr float CURRENT_ARROW_TURN = 90;  // the arrow's art points right

// The looks of one file, by type (Rocks, Water, Life, House and the stairs choose in buildLook).
struct LookFile {
    T::Type type;
    const char* file;
};
constexpr std::array<LookFile, 6> SINGLE_LOOKS = {{
    {T::EARTH, "PuzzleRedTile"},
    {T::LIGHT, "PuzzleYellowTile"},
    {T::FIRE, "PuzzleOrangeTile"},
    {T::FOG, "PuzzlePurpleTile"},
    {T::GATE, "PuzzleGateTile"},
    {T::LOCK, "PuzzleGateLocks"},
}};
constexpr const char* PLAIN_LOOK = "PuzzleTile";

// The joint holders' offsets from the tile's point, by slot.
const std::array<eng::Vec2, PuzzleTile::JOINT_SLOTS> JOINT_OFFSETS = {
    eng::Vec2(0, 0),   eng::Vec2(0, 0),     eng::Vec2(0, 0),   eng::Vec2(0, -40),
    eng::Vec2(0, -40), eng::Vec2(-40, -40), eng::Vec2(-40, 0), eng::Vec2(-40, 0)};
// The joint picture of a slot: 0 horizontal (joining left and right), 1 vertical, 2 diagonal.
int jointPicture(int slot) {
    // Odd slots are the diagonals. Of the even ones, 0 and 4 run vertically and 2 and 6
    // horizontally, so slot 4 gives picture 1 and slot 6 picture 0.
    if (slot % 2 == 1) return 2;
    return (slot == 0 || slot == 4) ? 1 : 0;
}

// A layout's root (a copy while a screen builds); an empty node when the file cannot be read
// (the loader has said why).
eng::Node* loadLook(const std::string& name) {
    // Callers may use the result without a null test, but must still test for its tagged children,
    // which the empty node lacks.
    if (eng::Node* look = LayoutCopies::loadLayout(name + LAYOUT_FILE_EXTENSION)) return look;
    return eng::Node::create();
}

// Shows the child of `tag` among the children of tags 0..count-1, hiding the others.
void showOnlyChild(eng::Node* look, int tag, int count) {
    // Tags without a child are skipped, and a tag outside the range hides every child in it.
    for (int i = 0; i < count; ++i)
        if (eng::Node* child = look->getChildByTag(i)) child->setVisible(i == tag);
}

// A picture look anchored at its lower-left corner. It has nothing to fade, so its placeholder
// starts hidden and a previous look goes at once.
eng::Node* pictureLook(const char* file) {
    eng::Node* look = SpriteLoader::loadSprite(file, eng::Vec2(0, 0), eng::Vec2(0, 0));
    eng::Node* placeholder = eng::Node::create();
    placeholder->setVisible(false);
    look->addChild(placeholder, 0, PuzzleTile::FADE_PLACEHOLDER_CHILD);
    return look;
}

// Taking the node off its parent comes first: dropping the holder's reference alone would leave
// the node on display, since the parent keeps its children.
void detach(kit::RefHolder<eng::Node>& holder) {
    if (holder) holder->removeFromParent();
    holder.reset();
}

}  // namespace

void PuzzleTile::createTileNode() {
    _tileNode.reset(eng::Node::create());
    node = _tileNode.get();
    node->setContentSize(eng::Size(TILE_SIZE, TILE_SIZE));
    node->setPosition(_point);
}

// The tile node's parent is taken to be the board, so this is null until the tile has been added
// there. Work on board-level nodes has to wait until then.
eng::Node* PuzzleTile::boardNode() const { return node ? node->getParent() : nullptr; }

// --- the look of a type ---

eng::Node* PuzzleTile::buildLook(Type type) const {
    // Water, Life and House draw a variant at random, so two calls for one type may give different
    // pictures. Keep the node instead of building it again to get the same look.
    switch (type) {
        case ROCKS: {
            if (_rocksAsWall) return loadLook("PuzzleWall");
            eng::Node* boulder = loadLook("PuzzleBoulder");
            showOnlyChild(boulder, _difficulty ? _difficulty->getMaxElementIndex() : 0,
                          PuzzleDifficulty::ELEMENT_COUNT);
            return boulder;
        }
        case WATER:
            return loadLook("PuzzleBlueTile" +
                            std::to_string(1 + ZelbarUtilities::safeRandBetween(0, WATER_LOOK_VARIANTS - 1)));
        case LIFE:
            return loadLook(ZelbarUtilities::safeRandBetween(0, LIFE_LOOK_VARIANTS - 1) == 0 ? "PuzzleGreenTile"
                                                                                             : "PuzzleGreenTile2");
        case HOUSE: {
            eng::Node* house = loadLook("PuzzleHouseTile");
            showOnlyChild(house, ZelbarUtilities::safeRandBetween(0, HOUSE_VARIANTS - 1), HOUSE_VARIANTS);
            return house;
        }
        case STAIRS_UP:
            return pictureLook("stairs_up.png");
        case STAIRS_DOWN:
            return pictureLook("stairs_down.png");
        case GOLEM_PORTAL:
            return loadLook("GolemPortalTile");
        default:
            break;
    }
    for (const LookFile& look : SINGLE_LOOKS)
        if (look.type == type) return loadLook(look.file);
    // Empty, Undefined, Invisible Block and Void end here, as would a new type that nobody gave a
    // look.
    return loadLook(PLAIN_LOOK);
}

void PuzzleTile::createElementNode() {
    GF_CHECK_RETURN(node, "A tile without its node has no look");
    if (_elementLayerNode) _elementLayerNode->removeFromParent();
    // A tile in a current has Water in its tile node. Its own look floats above that as the
    // current node, made by updateFlowingCurrentVisuals.
    _elementLayerNode.reset(buildLook(hasCurrent() ? WATER : _type));
    node->addChild(_elementLayerNode.get(), LOOK_DEPTH);
    if (_type == GATE) showGateState();
}

// The present look stays under the new one until the new one has faded in (update).
void PuzzleTile::replaceElementLook() {
    if (!_elementLayerNode) return;  // the looks are not built yet
    // In a current the Water underneath stays as it is and only the floating look is rebuilt,
    // without a cross-fade.
    if (hasCurrent()) {
        updateFlowingCurrentVisuals();
    } else {
        // Only one previous look is held, so one still fading from an earlier change has to go
        // before the present look takes its place.
        removePreviousLook();
        _previousLookNode = _elementLayerNode;
        node->reorderChild(_previousLookNode.get(), PREVIOUS_LOOK_DEPTH);
        _elementLayerNode.reset(buildLook(_type));
        node->addChild(_elementLayerNode.get(), LOOK_DEPTH);
        if (_type == GATE) showGateState();
    }
    updateTileNodeZOrder();
    reloadJointSprites();
}

// The end of the cross-fade is read from the new look: the previous one stays while the
// placeholder is visible. A look without a placeholder, such as the empty node for an unreadable
// file, is reported and the previous look goes at once.
void PuzzleTile::checkPreviousLookFaded() {
    if (!_previousLookNode || !_elementLayerNode) return;
    eng::Node* placeholder = _elementLayerNode->getChildByTag(FADE_PLACEHOLDER_CHILD);
    if (!placeholder) {
        const std::string message = "Element Layer node missing the former visual node " + std::to_string(_type);
        GF_ASSERT(false, message.c_str());
        removePreviousLook();  // nothing would ever tell it to go
        return;
    }
    if (!placeholder->isVisible()) removePreviousLook();
}

void PuzzleTile::removePreviousLook() {
    if (!_previousLookNode) return;
    if (!_previousLookNode->getParent())
        GF_LOG("ERROR: Tried to remove oldElementLayerNode before it was attached to the TileNode");
    else
        _previousLookNode->removeFromParent();
    // Emptied in both cases, so the next change does not meet a stale look.
    _previousLookNode.reset();
}

void PuzzleTile::playOnLook(const std::string& timeline) {
    if (_elementLayerNode) eng::playTimeline(_elementLayerNode.get(), timeline);
}

// The old house (now the previous look) crumbles over the new look, which keeps it until its own
// fade ends.
void PuzzleTile::playHouseDestruction() {
    // Call this after replaceElementLook, which makes the house the previous look. Without a
    // previous look nothing happens.
    eng::Node* house = _previousLookNode.get();
    if (!house || !_elementLayerNode) return;
    node->reorderChild(house, DESTROYED_HOUSE_DEPTH);
    eng::playTimeline(house, "Destroy");
    for (int variant = 0; variant < HOUSE_VARIANTS; ++variant) {
        eng::Node* shown = house->getChildByTag(variant);
        // Only the variant on display falls: with child 1 visible, child 1 is hidden and its ruin,
        // child 11, is shown.
        if (!shown || !shown->isVisible()) continue;
        shown->setVisible(false);
        if (eng::Node* ruin = house->getChildByTag(variant + HOUSE_RUIN_OFFSET)) ruin->setVisible(true);
    }
    // A visible placeholder is what makes checkPreviousLookFaded leave the house standing.
    showLookChild(FADE_PLACEHOLDER_CHILD, true);
}

void PuzzleTile::showLookChild(int tag, bool shown) {
    if (!_elementLayerNode) return;
    if (eng::Node* child = _elementLayerNode->getChildByTag(tag)) child->setVisible(shown);
}

// Needed after each new gate look as well as after a change of state, because a freshly loaded
// layout does not know _gateClosed.
void PuzzleTile::showGateState() {
    showLookChild(GATE_CLOSED_CHILD, _gateClosed);
    showLookChild(GATE_OPEN_CHILD, !_gateClosed);
}

void PuzzleTile::wiggle() {
    // House and Gate are named separately because the walking test does not cover them: a house is
    // not walkable, nor is a closed gate.
    if (isWalkable() || _type == HOUSE || _type == GATE) return;
    // In a current the floating look is the one to shake, not the Water beneath it.
    eng::Node* target = (hasCurrent() && _currentNode) ? _currentNode.get() : _elementLayerNode.get();
    if (!target || !eng::getAnimationManager(target)) {
        GF_LOG("Failed to wiggle (animation manager is NULL)");
        return;
    }
    eng::playTimeline(target, "OutOfBounds");
}

void PuzzleTile::updateTileNodeZOrder() {
    if (!node) return;
    const PuzzleTileKind* kind = PuzzleTileKinds::find(_type);
    // With a depth base of 10, Rocks stand at 31 and Water at 10. A type without a row in the
    // table gets the bare base.
    const int depth = _depthBase + (kind ? kind->depthRaise : 0);
    if (eng::Node* board = boardNode())
        board->reorderChild(node, depth);
    else
        node->setLocalZOrder(depth);
}

// --- the reachability dot ---

void PuzzleTile::buildDot() {
    _dot.reset(loadLook("PuzzleDot"));
    const PuzzleDifficulty::Color majority = _difficulty ? _difficulty->getMajorityColor() : PuzzleDifficulty::NO_COLOR;
    // The dot's children are tagged from 0, one below the colour's value: value 3 shows child 2.
    // The two values that name no element colour fall back to child 0.
    int shown = majority - 1;
    if (majority == PuzzleDifficulty::NO_COLOR || majority == PuzzleDifficulty::VOID_COLOR) {
        GF_LOG("ERROR: This puzzle has no Majority Color!");
        shown = 0;
    }
    showOnlyChild(_dot.get(), shown, PuzzleDifficulty::ELEMENT_COUNT);
    _dot->setVisible(false);
    node->addChild(_dot.get(), DOT_DEPTH);
}

void PuzzleTile::setDotShown(bool shown) {
    if (_dot) _dot->setVisible(shown);
}

// --- joints ---

void PuzzleTile::createJoints(bool edgeJoints) {
    eng::Node* board = boardNode();
    GF_CHECK_RETURN(board, "Joints need the tile on the board node");
    const int slots = edgeJoints ? JOINT_SLOTS : INNER_JOINT_SLOTS;
    // All eight slots are visited even when only three are wanted, so a second call without edge
    // joints also removes the edge holders of the first.
    for (int slot = 0; slot < JOINT_SLOTS; ++slot) {
        detach(_joints[slot].holder);
        _joints[slot].wasVisible = false;
        if (slot >= slots) continue;
        eng::Node* holder = eng::Node::create();
        holder->setPosition(_point + JOINT_OFFSETS[slot]);
        holder->setVisible(false);
        // The diagonal joints (odd slots) lie one above the straight ones, over the place where
        // those meet.
        board->addChild(holder, _depthBase + (slot % 2 == 0 ? 1 : 2));
        _joints[slot].holder.reset(holder);
    }
    // The holders must exist by now, as reloadJointSprites skips empty slots. The two effects
    // below were also waiting for the board node.
    reloadJointSprites();
    if (_volcanic) showVolcanicEffect(true);
    if (hasCurrent()) updateFlowingCurrentVisuals();
}

// Never null: a tile without a colour gets an empty node. Fire in slot 4 loads "OrangeTileJoint1".
eng::Node* PuzzleTile::buildJointSprite(int slot) const {
    const PuzzleTileKind* kind = PuzzleTileKinds::find(getJointType());
    if (!kind || !kind->isElement()) return eng::Node::create();
    return loadLook(std::string(kind->colourWord) + "TileJoint" + std::to_string(jointPicture(slot)));
}

// Only the holders' children are swapped, so a joint that is showing stays visible in its new
// colour.
void PuzzleTile::reloadJointSprites() {
    for (int slot = 0; slot < JOINT_SLOTS; ++slot) {
        eng::Node* holder = _joints[slot].holder.get();
        if (!holder) continue;
        holder->removeAllChildren();
        holder->addChild(buildJointSprite(slot));
    }
}

// With rememberVisibility, showJoint can later tell a joint that stays from one that is new.
// Without it, every joint shown next plays its timeline again.
void PuzzleTile::hideJoints(bool rememberVisibility) {
    for (Joint& joint : _joints) {
        if (!joint.holder) continue;
        joint.wasVisible = rememberVisibility && joint.holder->isVisible();
        joint.holder->setVisible(false);
    }
}

void PuzzleTile::showJoint(int slot) {
    if (slot < 0 || slot >= JOINT_SLOTS || !_joints[slot].holder) return;
    Joint& joint = _joints[slot];
    joint.holder->setVisible(true);
    if (!joint.wasVisible && !joint.holder->getChildren().empty())
        eng::playTimeline(joint.holder->getChildren().front(), "Unbalance");
    joint.wasVisible = true;
}

bool PuzzleTile::isJointVisible(int slot) const {
    if (slot < 0 || slot >= JOINT_SLOTS || !_joints[slot].holder) return false;
    return _joints[slot].holder->isVisible();
}

eng::Node* PuzzleTile::getJointNode(int slot) const {
    if (slot < 0 || slot >= JOINT_SLOTS) return nullptr;
    return _joints[slot].holder.get();
}

void PuzzleTile::updateJoints(const PuzzleTile* right, const PuzzleTile* up, const PuzzleTile* upRight) {
    const Type self = getJointType();
    if (!isTypeAnElement(self)) return;
    auto jointTypeOf = [](const PuzzleTile* tile) {
        // No tile becomes an empty optional, which the joint rule counts as a match, and not as a
        // type of its own.
        return tile ? std::optional<Type>(tile->getJointType()) : std::nullopt;
    };
    const PuzzleTileJoints::Slots shown = PuzzleTileJoints::visibleJoints(
        self, gridPosition.x, gridPosition.y, jointTypeOf(right), jointTypeOf(up), jointTypeOf(upRight));
    // Hiding with memory must come before showing. A joint shown before and after returns without
    // its timeline, a new one plays "Unbalance", and one that no longer joins stays hidden.
    hideJoints(true);
    for (int slot = 0; slot < JOINT_SLOTS; ++slot)
        if (shown[slot]) showJoint(slot);
}

// --- currents ---

void PuzzleTile::setCurrentDirection(ZelbarEnums::directions direction) { _currentDirection = direction; }

void PuzzleTile::updateFlowingCurrentVisuals() {
    // The old node goes first, so calling this after the current has ended simply clears it.
    detach(_currentNode);
    eng::Node* board = boardNode();
    if (!hasCurrent() || !board) return;
    eng::Node* look = nullptr;
    if (_type == WATER) {
        look = loadLook("PuzzleCurrent");
        // The art already points right, so a direction of 180 degrees turns the arrow by 90.
        if (eng::Node* arrow = look->getChildByTag(CURRENT_ARROW_CHILD))
            arrow->setRotation(ZelbarUtilities::directionToDegrees(_currentDirection) - CURRENT_ARROW_TURN);
    } else if (_type == EMPTY || _type == INVISIBLE_BLOCK) {
        look = loadLook("PuzzleIceberg");
    } else {
        // Any other type floats with its own look, over the Water in the tile node.
        look = buildLook(_type);
    }
    look->setPosition(_point);
    board->addChild(look, _depthBase + OVERLAY_DEPTH_RAISE);
    _currentNode.reset(look);
}

void PuzzleTile::resetFlowingCurrentNodePosition() {
    if (!_currentNode) {
        GF_LOG("CAN'T RESET FLOWING CURRENT NODE...IT'S NULL!!!");
        return;
    }
    _currentNode->setPosition(_point);
}

void PuzzleTile::updateFlowingCurrentAnimation(bool fadeIn, bool fadeOut) {
    // The fade timelines are played only on the stream of a Water tile, not on an iceberg or
    // another floating look.
    if (_type != WATER || !_currentNode) return;
    const char* timeline = fadeIn && fadeOut ? "FadeInNOut" : fadeIn ? "FadeIn" : fadeOut ? "FadeOut" : "NoFade";
    eng::playTimeline(_currentNode.get(), timeline);
}

// --- per-turn effects ---

void PuzzleTile::showVolcanicEffect(bool shown) {
    if (!shown) {
        detach(_volcanicEffectNode);
        return;
    }
    eng::Node* board = boardNode();
    // An effect already there is kept, so repeated calls do not stack a second one.
    if (_volcanicEffectNode || !board) return;  // made with the joints once the tile is on the board
    eng::Node* effect = loadLook("RedVolcanicTileEffect");
    effect->setPosition(_point);
    board->addChild(effect, _depthBase + OVERLAY_DEPTH_RAISE);
    _volcanicEffectNode.reset(effect);
}

void PuzzleTile::showMeltingIce(bool shown) {
    if (!_elementLayerNode) return;
    // Removing before adding leaves at most one ice layer however often this is called. The ice is
    // a child of the look, so it disappears along with that look.
    _elementLayerNode->removeChildByTag(MELTING_ICE_TAG);
    if (shown) _elementLayerNode->addChild(loadLook("PuzzleMeltingIce"), 0, MELTING_ICE_TAG);
}

void PuzzleTile::removeBoardNodes() {
    // The joints, the current and the volcanic effect are siblings of the tile node, so removing
    // the tile node would leave them on the board.
    for (Joint& joint : _joints) detach(joint.holder);
    detach(_currentNode);
    detach(_volcanicEffectNode);
    if (_dot) _dot->removeFromParent();
}
