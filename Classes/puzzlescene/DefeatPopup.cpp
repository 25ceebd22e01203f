// The defeat popup: the title and picture of each cause of defeat, and its closing.
#include "puzzlescene/DefeatPopup.h"

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/Sprite.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/TextFormatting.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "hub/GameManager.h"
#include "puzzle/PuzzleTile.h"
#include "hub/popups/OverlaySupport.h"

namespace {

using Cause = PuzzleOutcome::CauseOfDefeat;
using Tile = PuzzleTileTypes;

// Picks the title and picture for a cause of defeat, shows them over the running scene and closes
// on a tap or when all tiles have been switched. createNew stores the cause and detail before the
// popup enters the scene, because onEnter builds the graphics from them through lookFor. While the
// popup is up it passes each frame's update on to the hub. Both ways of closing meet in close,
// which fades the picture out only once popOut has agreed.
constexpr const char* CREATURE_TITLE = "DEFEATED BY EIDOLON";
constexpr const char* COVERED_TITLE = "COVERED BY ";
constexpr const char* FALLBACK_PICTURE = "puzz-defeat_golem_blue.png";
constexpr const char* FALLBACK_ELEMENT_PICTURE = "puzz-defeat_element_blue.png";

// The causes whose look needs no detail.
struct CauseLook {
    Cause cause;
    const char* title;
    const char* picture;
};
// lookFor searches this table first, so a cause listed here keeps its look whatever the detail. A
// cause left out is treated as covered or defeated by a creature.
constexpr CauseLook CAUSE_LOOKS[] = {
    {PuzzleOutcome::OUT_OF_TIME, "OUT OF TIME", "puzz-defeat_time.png"},
    {PuzzleOutcome::CAUGHT_IN_STORM, "CAUGHT IN THE STORM", "puzz-defeat_time.png"},
    {PuzzleOutcome::WASHED_AWAY, "WASHED AWAY", "puzz-defeat_currents.png"},
    {PuzzleOutcome::CARRIED_INTO_ROCKS, "CARRIED INTO ROCKS", "puzz-defeat_currents_rocks.png"},
    {PuzzleOutcome::CURSED_BY_GHOST, "CURSED BY A GHOST", "puzz-defeat_ghost.png"},
};

// The six colour tiles: their markup colour and their pictures.
struct DetailLook {
    Tile::Type type;
    // Key into the text formatter's colour table; markupColor turns an unknown key into white.
    const char* markupKey;
    const char* elementPicture;  // covered by the tile
    const char* golemPicture;    // defeated by a creature of that colour
};
constexpr DetailLook DETAIL_LOOKS[] = {
    {Tile::WATER, "b", "puzz-defeat_element_blue.png", "puzz-defeat_golem_blue.png"},
    {Tile::FIRE, "o", "puzz-defeat_element_orange.png", "puzz-defeat_golem_orange.png"},
    {Tile::EARTH, "r", "puzz-defeat_element_red.png", "puzz-defeat_golem_red.png"},
    {Tile::LIGHT, "y", "puzz-defeat_element_yellow.png", "puzz-defeat_golem_yellow.png"},
    {Tile::LIFE, "g", "puzz-defeat_element_green.png", "puzz-defeat_golem_green.png"},
    {Tile::FOG, "p", "puzz-defeat_element_purple.png", "puzz-defeat_golem_purple.png"},
};

// Returns a pointer into the constant table, so nobody frees it, or null for a type outside the
// table, which the caller must handle.
const DetailLook* detailLook(Tile::Type type) {
    for (const DetailLook& look : DETAIL_LOOKS)
        if (look.type == type) return &look;
    return nullptr;
}

// Used by the assertion in createNew; lookFor does not call it and sorts causes by its own order
// of checks.
bool causeTakesDetail(Cause cause) {
    return cause == PuzzleOutcome::COVERED_BY_UNWALKABLE_TILE || cause == PuzzleOutcome::DEFEATED_BY_CREATURE;
}

eng::Color3B markupColor(const char* key) {
    // The colour table is filled on first need, since without it each lookup would miss and give
    // white.
    if (TextFormatting::_colorCodingFromSymbol.empty()) TextFormatting::initColorCodes();
    const auto found = TextFormatting::_colorCodingFromSymbol.find(key);
    return found == TextFormatting::_colorCodingFromSymbol.end() ? eng::Color3B{255, 255, 255} : found->second;
}

// A look in the layout's own title colour.
DefeatPopup::Look plain(const std::string& title, const std::string& picture) {
    // With coloured false, setUpGraphics never calls setColor, so the empty colour here is not
    // applied.
    return DefeatPopup::Look{title, picture, false, eng::Color3B{}};
}

}  // namespace

// Resolves in order: fixed causes, then a missing detail, then the colour tables. Covered by FIRE
// gives "COVERED BY " plus the tile's name in capitals, the orange element picture and the colour
// for "o". Defeated by a FIRE creature gives the creature title in that same colour with the
// orange golem picture.
DefeatPopup::Look DefeatPopup::lookFor(Cause cause, Tile::Type detail) {
    for (const CauseLook& look : CAUSE_LOOKS)
        if (look.cause == cause) return plain(look.title, look.picture);
    // Any cause that is neither in CAUSE_LOOKS nor this one gets the creature's title and picture,
    // so a new cause needs a table row to have its own look.
    const bool covered = cause == PuzzleOutcome::COVERED_BY_UNWALKABLE_TILE;
    // Cause 2 or 3 without a detail: the creature's look.
    if (detail == Tile::UNDEFINED) return plain(CREATURE_TITLE, FALLBACK_PICTURE);
    const std::string title =
        covered ? COVERED_TITLE + ZelbarUtilities::toUpper(PuzzleTile::typeToString(detail)) : CREATURE_TITLE;
    const DetailLook* look = detailLook(detail);
    // A tile outside the six colours keeps its title, uncoloured, with the blue picture of its cause.
    if (!look) return plain(title, covered ? FALLBACK_ELEMENT_PICTURE : FALLBACK_PICTURE);
    return {title, covered ? look->elementPicture : look->golemPicture, true, markupColor(look->markupKey)};
}

DefeatPopup* DefeatPopup::createNew(Cause cause, GameManager* hub, Tile::Type detail) {
    // An undefined detail passes for every cause; a real one passes only for the two causes that
    // use it.
    GF_ASSERT(detail == Tile::UNDEFINED || causeTakesDetail(cause),
              "You passed an element type along with a cause of defeat that doesn't care about element types!");
    DefeatPopup* popup = readLayout<DefeatPopup>();
    // Callers must expect null when the layout cannot be read.
    if (!popup) return nullptr;
    popup->_cause = cause;
    popup->_detail = detail;
    popup->_hub = hub;
    // Comes after the fields are set, because entering the scene runs setUpGraphics, which reads
    // the cause and detail. Without a running scene the popup is returned with no parent.
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) scene->addChild(popup, Z_ORDER);
    return popup;
}

// Both bindMember and resolveControlHandler read this table, so a node or button handler added to
// the layout needs its row here to reach the class.
const layoutbind::Table<DefeatPopup> DefeatPopup::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(DefeatPopup, _titleLbl),
            GF_LAYOUT_MEMBER(DefeatPopup, _tapToContinueGraphic),
            GF_LAYOUT_MEMBER(DefeatPopup, _tapToContinueLbl),
            GF_LAYOUT_MEMBER(DefeatPopup, _tapToContinueLblShadow),
            GF_LAYOUT_MEMBER(DefeatPopup, _imageAnchor),
        },
    .controls = {{"onTapToContinueBtnTapped", GF_CONTROL_HANDLER(DefeatPopup::onTapToContinueBtnTapped)}},
};
GF_REGISTER_LAYOUT_BINDINGS(DefeatPopup);

bool DefeatPopup::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

eng::ControlHandler DefeatPopup::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}

void DefeatPopup::onEnter() {
    NarrativeSlide::onEnter();
    AudioStatic::startEvent(AudioManager::FX_Defeat);
    scheduleUpdate();
    // Hides the tap graphic before the next call receives it to allow continuing after the delay;
    // the other order could hide it again.
    setUpGraphics();
    allowContinuingAfterDelay(_tapToContinueGraphic);
    eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(DefeatPopup::onAllTilesSwitched),
                                                        Notifications::ON_ALL_TILES_SWITCHED);
}

// Undoes what onEnter set up, so neither frame updates, notifications nor timers reach a popup
// that has left the scene. The picture pointer does not own its sprite and is cleared so that
// nothing uses it after the exit.
void DefeatPopup::onExit() {
    unscheduleUpdate();
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    unscheduleAllTimers();
    _picture = nullptr;
    NarrativeSlide::onExit();
}

void DefeatPopup::update(float dt) {
    // A popup made without a hub simply skips this.
    if (_hub) _hub->update(dt);
}

void DefeatPopup::setUpGraphics() {
    const Look look = lookFor(_cause, _detail);
    overlay::setText(_titleLbl, look.title);
    // The label may be unbound, and an uncoloured look leaves the layout's colour in place.
    if (_titleLbl && look.coloured) _titleLbl->setColor(look.titleColor);
    overlay::addShadow(_titleLbl);
    overlay::setVisible(_tapToContinueGraphic, false);
    eng::Sprite* picture = SpriteLoader::loadSprite(look.picture.c_str(), eng::Vec2(0, 0), eng::Vec2(0, 0));
    if (!picture) return;  // the loader has logged the missing picture
    // Shown once: the cache need not keep its texture.
    if (eng::Texture2D* texture = picture->getTexture()) eng::TextureCache::getInstance()->removeTexture(texture);
    // Starts transparent so that the fade-in has something to raise. Without an image anchor the
    // picture hangs on the popup itself.
    picture->setOpacity(0);
    (_imageAnchor ? _imageAnchor : this)->addChild(picture);
    picture->runAction(eng::FadeIn::create(PICTURE_FADE_SECONDS));
    _picture = picture;
}

void DefeatPopup::onTapToContinueBtnTapped(eng::Ref*, eng::Control::EventType) {
    // takeContinueTap decides whether this tap counts; a refused tap leaves the popup open.
    if (takeContinueTap()) close();
}

// Goes straight to close without asking takeContinueTap, so this way out does not depend on the
// tap being allowed yet.
void DefeatPopup::onAllTilesSwitched(eng::Ref*) { close(); }

void DefeatPopup::close() {
    // When popOut refuses, the fade is not started, so a tap and a tile switch may both call
    // close. The picture is checked as well, because it stays null when its sprite failed to load.
    if (!popOut(Notifications::CLOSED_DEFEAT_OVERLAY)) return;
    if (_picture) _picture->runAction(eng::FadeOut::create(PICTURE_FADE_SECONDS));
}
