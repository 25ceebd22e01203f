// A narrative slide's tile: switching on and off, and the staggered pop-in.
#include "frame/widgets/NarrativeSlideTile.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/Check.h"
#include "frame/layout/LayoutUtil.h"

// Shows one tile as a picture with a glow whose opacity follows the mode. onEnter finds both child
// nodes by tag, so it must run before transitionIn, which needs the picture; switching tolerates a
// missing glow.
const layoutbind::Table<NarrativeSlideTile> NarrativeSlideTile::LAYOUT_BINDINGS = {};
GF_REGISTER_LAYOUT_BINDINGS(NarrativeSlideTile);

NarrativeSlideTile* NarrativeSlideTile::createNew() { return readLayout<NarrativeSlideTile>(); }

void NarrativeSlideTile::onEnter() {
    eng::Node::onEnter();
    glow = getChildByTag(GLOW_TAG);
    picture = getChildByTag(PICTURE_TAG);
    // Clears the glow at once, so the fade in switchOff starts from zero and nothing flashes on
    // entry.
    if (glow) glow->setOpacity(0);
    switchOff();
}

void NarrativeSlideTile::switchOn() {
    // Sounds only on a change from off to on.
    if (currentMode == OFF) AudioStatic::startEvent(AudioManager::FX_TileBtn);
    currentMode = ON;
    if (glow) glow->runAction(eng::FadeTo::create(GLOW_FADE_SECONDS, 255));
}

void NarrativeSlideTile::switchOff() {
    currentMode = OFF;
    if (glow) glow->runAction(eng::FadeTo::create(GLOW_FADE_SECONDS, 0));
}

void NarrativeSlideTile::transitionIn(float delay, float duration) {
    GF_CHECK_RETURN(picture, "A narrative slide tile needs its picture (tag 2)");
    // Reads the layout's scale before overwriting it with 1.4, as it is the target the bounce
    // returns to.
    const float scaleX = picture->getScaleX(), scaleY = picture->getScaleY();
    picture->setScale(POP_IN_START_SCALE);
    picture->setOpacity(0);
    picture->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                             eng::EaseBounceOut::create(eng::ScaleTo::create(duration, scaleX, scaleY))));
    // Runs alongside the scaling with the same delay; until then the picture stays transparent.
    picture->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::FadeIn::create(duration)));
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([] {
                                        AudioStatic::startEvent(AudioManager::FX_TileBtnAppearSingle);
                                    })));
}
