// Widgets: bitmap-font glyphs, menus, control buttons, edit boxes and particle counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/widgets/BMFontConfiguration.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"
#include "engine/widgets/ParticleSystem.h"
#include "support/TestSupport.h"

using namespace eng;

namespace {

// Exercises widgets against a running director: touches go in through its dispatcher, time passes
// by stepped frames, and handlers report into counters and logs that the test then compares. The
// fixture starts an empty scene, to which a test adds its widgets when they need touches or
// frames, and points the file search at the layout fixtures. The handlers hold references or
// pointers to locals of the test, so those locals must stay alive as long as the widgets can still
// call them.
class WidgetTest : public gftest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->setSearchPaths({gftest::sourcePath("tests/fixtures/layouts")});
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // Brings the scene on stage, so that whatever a test adds afterwards joins a scene that is
        // already running.
        gftest::stepFrames(1);
    }
    TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }
    // Not retained here: the director keeps the scene alive.
    Scene* scene = nullptr;
};

// --- bitmap-font labels ---

TEST_F(WidgetTest, BitmapLabelHasOneGlyphPerCharacterTaggedByIndexWithTheFontsAdvances) {
    LabelBMFont* label = LabelBMFont::create("Hi!", "test.fnt");
    ASSERT_EQ(label->getLetterCount(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(label->getLetter(i), nullptr);
        EXPECT_EQ(label->getChildByTag(i), label->getLetter(i));
    }
    // The width is the sum of the three advances, 21, and the height is one line of the font.
    EXPECT_EQ(label->getContentSize(), Size(12 + 5 + 4, 20));
    // The image of "H" is 10 wide while its advance is 12, so a width summed from glyph images
    // would come out wrong.
    EXPECT_EQ(label->getLetter(0)->getTextureRect(), Rect(0, 0, 10, 14));
    EXPECT_NE(label->getLetter(0)->getTexture(), nullptr);

    label->getLetter(1)->setVisible(false);
    // Going from three letters to two has to remove the spare child as well, and asking for an
    // index past the end gives null.
    label->setString("Hi");
    EXPECT_EQ(label->getLetterCount(), 2);
    EXPECT_EQ(label->getChildrenCount(), 2u);
    EXPECT_EQ(label->getLetter(2), nullptr);
    EXPECT_TRUE(label->getLetter(1)->isVisible());  // a new text shows whole
}

TEST_F(WidgetTest, BitmapFontLinesWithoutAValidCharacterCodeAreSkipped) {
    // The first line has a negative code and the second has none, which leaves only 65, the code
    // of "A".
    const BMFontConfiguration config = BMFontConfiguration::parse(
        "char id=-1 x=0 y=0 width=5 height=5 xadvance=5\n"
        "char x=0 y=0 width=5 height=5 xadvance=5\n"
        "char id=65 x=1 y=2 width=5 height=5 xadvance=6\n",
        "");
    ASSERT_EQ(config.glyphs.size(), 1u);
    ASSERT_NE(config.find('A'), nullptr);
    EXPECT_FLOAT_EQ(config.find('A')->xAdvance, 6);
}

TEST_F(WidgetTest, BitmapLabelWithoutItsFontFileMeasuresWithTheFallbackAdvance) {
    // A missing font is reported once per process: a fresh name keeps repeated runs honest.
    static int run = 0;
    const std::string font = "missing" + std::to_string(++run) + ".fnt";
    // Has to exist before the label is created, because the message is logged during creation.
    LogCapture capture;
    LabelBMFont* label = LabelBMFont::create("abcd", font);
    EXPECT_FALSE(label->hasFontFile());
    EXPECT_EQ(label->getLetterCount(), 4);
    // Four characters on a single line, all measured with the same fallback advance.
    EXPECT_EQ(label->getContentSize(), Size(4 * LabelBMFont::FALLBACK_ADVANCE, LabelBMFont::FALLBACK_LINE_HEIGHT));
    EXPECT_TRUE(capture.contains("bitmap font not found: " + font));
}

TEST_F(WidgetTest, BitmapLabelWrapsAtSpacesWithinItsWidthAndKeepsLineEndsAsGlyphs) {
    // "Hi" takes 12 + 5 = 17, so two of them and a space stay within 40 but three do not. The
    // label reports the width it was given, not that of its longest line, and two lines of 20 make
    // the height 40.
    LabelBMFont* wrapped = LabelBMFont::create("Hi Hi Hi", "test.fnt", 40);
    EXPECT_EQ(wrapped->getContentSize(), Size(40, 40));  // "Hi Hi" fits in 40, the last "Hi" wraps
    LabelBMFont* lines = LabelBMFont::create("Hi\nHi", "test.fnt");
    // The line end takes index 2 as an invisible glyph, so the second "H" is letter 3 and indexes
    // still match positions in the string.
    EXPECT_EQ(lines->getLetterCount(), 5);
    EXPECT_FALSE(lines->getLetter(2)->isVisible());
    EXPECT_EQ(lines->getContentSize(), Size(17, 40));
    // The y axis points up: the first line has the greater y.
    EXPECT_GT(lines->getLetter(0)->getPositionY(), lines->getLetter(3)->getPositionY());
}

// --- menus ---

struct TapCounter : public Ref {
    void onTap(Ref*) { ++taps; }
    int taps = 0;
};

TEST_F(WidgetTest, MenuItemActivatesOnAReleaseInsideOnlyWhenEnabled) {
    TapCounter counter;
    MenuItemImage* item = MenuItemImage::create("a.png", "b.png", "", &counter, GF_MENU_HANDLER(TapCounter::onTap));
    item->setPosition(100, 100);  // a 32x32 placeholder image around (100, 100)
    // The null pointer ends the list of items.
    Menu* menu = Menu::create(item, static_cast<MenuItem*>(nullptr));
    // With the menu at the origin, an item's position is also the point to touch.
    menu->setPosition(Vec2::ZERO);
    scene->addChild(menu);

    touches()->tap(Vec2(100, 100));
    EXPECT_EQ(counter.taps, 1);
    touches()->tap(Vec2(200, 200));  // outside
    EXPECT_EQ(counter.taps, 1);
    touches()->touchBegan(0, Vec2(100, 100));
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    // Dragging off the item deselects it at once, before the release.
    touches()->touchMoved(0, Vec2(200, 200));
    EXPECT_FALSE(item->isSelected());
    touches()->touchEnded(0, Vec2(200, 200));  // pressed inside, released outside
    EXPECT_EQ(counter.taps, 1);
    item->setEnabled(false);
    touches()->tap(Vec2(100, 100));
    EXPECT_EQ(counter.taps, 1);
}

TEST_F(WidgetTest, MenuSwallowsTheTouchesItClaimsBeforeOrdinaryLayers) {
    int callbackTaps = 0;
    MenuItemImage* item = MenuItemImage::create("a.png", "", "", [&](Ref*) { ++callbackTaps; });
    item->setPosition(50, 50);
    Menu* menu = Menu::create(item, static_cast<MenuItem*>(nullptr));
    menu->setPosition(Vec2::ZERO);
    // Claims whatever reaches it, so a count of 0 can only mean that the touch was swallowed
    // earlier.
    struct Catcher : public Layer {
        bool handleTouchBegan(Touch*, Event*) override {
            ++began;
            return true;
        }
        int began = 0;
    };
    auto* catcher = new Catcher;
    // Made with plain new, so init and autorelease have to be called by hand.
    catcher->init();
    catcher->autorelease();
    catcher->setTouchMode(Layer::TouchMode::OneByOne);
    catcher->setTouchEnabled(true);
    scene->addChild(catcher);
    scene->addChild(menu);
    // The touch priority decides who is asked first here: the menu's own default puts it before
    // the catcher.
    EXPECT_EQ(menu->getTouchPriority(), Menu::HANDLER_PRIORITY);
    touches()->tap(Vec2(50, 50));
    EXPECT_EQ(callbackTaps, 1);
    EXPECT_EQ(catcher->began, 0);
    touches()->tap(Vec2(300, 300));  // no item there: the menu declines
    EXPECT_EQ(catcher->began, 1);
}

// --- control buttons ---

struct EventLog : public Ref {
    void onEvent(Ref*, Control::EventType event) { events.push_back(event); }
    // Held as plain unsigned numbers, so that a log can be compared with a list of the event
    // flags.
    std::vector<unsigned> events;
};

// Adds a button of known size, so that tests can tell which points hit it: placed at (100, 100),
// it is hit at (110, 105) and missed at (200, 200). The priority is set before the button joins
// the scene, because a change while it is registered would cancel a press in progress.
ControlButton* buttonAt(Scene* scene, Vec2 position, int priority) {
    ControlButton* button = ControlButton::create("OK", "Arial", 12);
    button->setPreferredSize(Size(40, 20));
    button->setPosition(position);
    button->setTouchPriority(priority);
    scene->addChild(button);
    return button;
}

TEST_F(WidgetTest, ControlButtonReportsUpInsideAndUpOutside) {
    EventLog log;
    ControlButton* button = buttonAt(scene, Vec2(100, 100), 0);
    // The flags combine into one mask. Events left out of it, such as the drags, do not reach the
    // log, so the lists below hold only these four kinds.
    button->addTargetWithActionForControlEvents(
        &log, GF_CONTROL_HANDLER(EventLog::onEvent),
        Control::TOUCH_DOWN | Control::TOUCH_UP_INSIDE | Control::TOUCH_UP_OUTSIDE | Control::DRAG_EXIT);
    touches()->tap(Vec2(110, 105));
    EXPECT_EQ(log.events, (std::vector<unsigned>{Control::TOUCH_DOWN, Control::TOUCH_UP_INSIDE}));
    log.events.clear();
    touches()->touchBegan(0, Vec2(100, 100));
    EXPECT_TRUE(button->isHighlighted());
    // Moving off ends the highlight and reports DRAG_EXIT, but the press still belongs to the
    // button. That is why the release far away comes back to it as TOUCH_UP_OUTSIDE.
    touches()->touchMoved(0, Vec2(300, 300));
    EXPECT_FALSE(button->isHighlighted());
    touches()->touchEnded(0, Vec2(300, 300));
    EXPECT_EQ(log.events, (std::vector<unsigned>{Control::TOUCH_DOWN, Control::DRAG_EXIT, Control::TOUCH_UP_OUTSIDE}));
    log.events.clear();
    touches()->tap(Vec2(200, 200));  // never on the button
    button->setEnabled(false);
    touches()->tap(Vec2(100, 100));
    // One check covers both taps above: the miss and the tap on the disabled button.
    EXPECT_TRUE(log.events.empty());
}

TEST_F(WidgetTest, OverlappingButtonsGoByPriorityAndALeavingButtonStopsListening) {
    int lowTaps = 0, highTaps = 0;
    // Both buttons cover the same spot, so only the priority can decide; the lower number is asked
    // first.
    ControlButton* low = buttonAt(scene, Vec2(100, 100), -2002);
    ControlButton* high = buttonAt(scene, Vec2(100, 100), -2000);
    low->addHandlerForControlEvents([&](Ref*, Control::EventType) { ++lowTaps; }, Control::TOUCH_UP_INSIDE);
    high->addHandlerForControlEvents([&](Ref*, Control::EventType) { ++highTaps; }, Control::TOUCH_UP_INSIDE);
    touches()->tap(Vec2(100, 100));
    EXPECT_EQ(lowTaps, 1);
    EXPECT_EQ(highTaps, 0);  // swallowed by the lower priority
    // With the first button gone, the same tap has to reach the one beneath it.
    low->removeFromParent();
    touches()->tap(Vec2(100, 100));
    EXPECT_EQ(lowTaps, 1);
    EXPECT_EQ(highTaps, 1);
    // The cast selects the base class through which the button takes single touches.
    EXPECT_FALSE(touches()->isRegistered(static_cast<TargetedTouchDelegate*>(low)));
}

TEST_F(WidgetTest, ControlButtonShowsTheBackgroundAndTitleOfItsState) {
    NineSliceSprite* normal = NineSliceSprite::create("normal.png");
    NineSliceSprite* pressed = NineSliceSprite::create("pressed.png");
    ControlButton* button = ControlButton::create(LabelTTF::create("Go", "Arial", 12), normal);
    button->setBackgroundSpriteForState(pressed, Control::State::HIGHLIGHTED);
    button->setTitleForState("Going", Control::State::HIGHLIGHTED);
    // The sprite returned is the one for the current state. The sprites of other states stay with
    // the button, only hidden.
    EXPECT_EQ(button->getBackgroundSprite(), normal);
    EXPECT_FALSE(pressed->isVisible());
    button->setHighlighted(true);
    EXPECT_EQ(button->getBackgroundSprite(), pressed);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_EQ(static_cast<LabelTTF*>(button->getTitleLabel())->getString(), "Going");
    button->setEnabled(false);  // no disabled look: the normal one stands in
    EXPECT_EQ(button->getBackgroundSprite(), normal);
    // The title falls back to the normal state in the same way as the background.
    EXPECT_EQ(button->getCurrentTitle(), "Go");
}

// A press that began while enabled and ends after the widget was disabled (a handler elsewhere
// disabling it, say) must not fire: the game disables buttons to stop their actions.
TEST_F(WidgetTest, APressEndingAfterItsButtonOrMenuWasDisabledFiresNothing) {
    EventLog log;
    ControlButton* button = buttonAt(scene, Vec2(100, 100), 0);
    button->addTargetWithActionForControlEvents(&log, GF_CONTROL_HANDLER(EventLog::onEvent),
                                                Control::TOUCH_UP_INSIDE | Control::TOUCH_UP_OUTSIDE);
    touches()->touchBegan(0, Vec2(100, 100));
    button->setEnabled(false);
    touches()->touchEnded(0, Vec2(100, 100));
    // The log listens for releases both inside and outside, so an empty one shows that the release
    // was dropped, not reported as the other kind.
    EXPECT_TRUE(log.events.empty());
    // The release still has to clear the pressed state, though it fires no event; otherwise the
    // button would stay pushed once enabled again.
    EXPECT_FALSE(button->isPushed());
    EXPECT_FALSE(button->isHighlighted());
    button->setEnabled(true);  // and the next press works again
    touches()->tap(Vec2(100, 100));
    EXPECT_EQ(log.events, (std::vector<unsigned>{Control::TOUCH_UP_INSIDE}));

    int taps = 0;
    MenuItemImage* item = MenuItemImage::create("a.png", "", "", [&](Ref*) { ++taps; });
    item->setPosition(300, 200);
    Menu* menu = Menu::create(item, static_cast<MenuItem*>(nullptr));
    menu->setPosition(Vec2::ZERO);
    scene->addChild(menu);
    // A different touch id and a point away from the button keep this half apart from the first.
    touches()->touchBegan(1, Vec2(300, 200));
    // The menu is disabled here, not the item, and the item must lose its selection all the same.
    menu->setEnabled(false);
    touches()->touchEnded(1, Vec2(300, 200));
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(item->isSelected());
}

// A registration change in the middle of a press (touches off and on, a new priority, swallow
// setting or mode) loses that press's end: the widget hears a cancel instead, so it is never
// left pressed and deaf to later taps.
struct RegistrationChange {
    const char* what;
    // Takes the common base, so that one row can be applied to a button and to a menu. The lambdas
    // below capture nothing, which lets them convert to a plain function pointer.
    void (*change)(Layer* widget);
};
const RegistrationChange REGISTRATION_CHANGES[] = {
    {"touches off and on",
     [](Layer* w) {
         // The settings end up as they began, so comparing them before and after would show no
         // change; the press is lost all the same.
         w->setTouchEnabled(false);
         w->setTouchEnabled(true);
     }},
    {"a new priority", [](Layer* w) { w->setTouchPriority(w->getTouchPriority() + 1); }},
    {"a new swallow setting", [](Layer* w) { w->setSwallowsTouches(!w->isSwallowsTouches()); }},
    {"a mode change and back",
     [](Layer* w) {
         // Leaving the one-by-one mode is enough to lose the press, even though the widget returns
         // to it at once.
         w->setTouchMode(Layer::TouchMode::AllAtOnce);
         w->setTouchMode(Layer::TouchMode::OneByOne);
     }},
};

TEST_F(WidgetTest, APressWhoseRegistrationChangesIsCancelledAndLaterTapsWork) {
    for (const RegistrationChange& c : REGISTRATION_CHANGES) {
        SCOPED_TRACE(c.what);
        EventLog log;
        ControlButton* button = buttonAt(scene, Vec2(100, 100), 0);
        button->addTargetWithActionForControlEvents(&log, GF_CONTROL_HANDLER(EventLog::onEvent),
                                                    Control::TOUCH_UP_INSIDE | Control::TOUCH_CANCEL);
        touches()->touchBegan(0, Vec2(100, 100));
        c.change(button);
        // The cancel arrives during the change itself, before the dispatcher is given any further
        // touch.
        EXPECT_EQ(log.events, (std::vector<unsigned>{Control::TOUCH_CANCEL}));
        EXPECT_FALSE(button->isPushed());
        EXPECT_FALSE(button->isHighlighted());
        // The end of the cancelled press comes late and must add nothing: after it the log grows
        // only by the two taps.
        touches()->touchEnded(0, Vec2(100, 100));
        touches()->tap(Vec2(100, 100));
        touches()->tap(Vec2(100, 100));
        EXPECT_EQ(log.events,
                  (std::vector<unsigned>{Control::TOUCH_CANCEL, Control::TOUCH_UP_INSIDE, Control::TOUCH_UP_INSIDE}));
        // The next row puts its button at the same spot, where this one could still take the
        // touches.
        button->removeFromParent();

        int taps = 0;
        MenuItemImage* item = MenuItemImage::create("a.png", "", "", [&](Ref*) { ++taps; });
        item->setPosition(300, 200);
        Menu* menu = Menu::create(item, static_cast<MenuItem*>(nullptr));
        menu->setPosition(Vec2::ZERO);
        scene->addChild(menu);
        touches()->touchBegan(1, Vec2(300, 200));
        EXPECT_TRUE(item->isSelected());
        c.change(menu);
        // A menu has no cancel event to log, so the lost selection is what shows that the press
        // was dropped.
        EXPECT_FALSE(item->isSelected());
        touches()->touchEnded(1, Vec2(300, 200));
        touches()->tap(Vec2(300, 200));
        touches()->tap(Vec2(300, 200));
        // Two, not three: the release of the cancelled press does not count as a tap.
        EXPECT_EQ(taps, 2);
        menu->removeFromParent();
    }
}

// A fade turns touches off: a press held when it starts is cancelled, not left pending.
TEST_F(WidgetTest, APressHeldWhenAFadeStartsIsCancelled) {
    EventLog log;
    ControlButton* button = buttonAt(scene, Vec2(100, 100), 0);
    button->addTargetWithActionForControlEvents(&log, GF_CONTROL_HANDLER(EventLog::onEvent),
                                                Control::TOUCH_UP_INSIDE | Control::TOUCH_CANCEL);
    touches()->touchBegan(0, Vec2(100, 100));
    // Half a second is 30 frames, so the single frame stepped next only begins the fade and the
    // cancel cannot come from its end.
    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, Scene::create()));
    gftest::stepFrames(1);
    EXPECT_EQ(log.events, (std::vector<unsigned>{Control::TOUCH_CANCEL}));
    EXPECT_FALSE(button->isPushed());
    // The finger lifts while touches are off, and the log must stay as it was.
    touches()->touchEnded(0, Vec2(100, 100));
    EXPECT_EQ(log.events, (std::vector<unsigned>{Control::TOUCH_CANCEL}));
}

// --- edit boxes ---

struct DelegateLog : public EditBoxDelegate {
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("end"); }
    // Records the text that came with the change, so the log shows what the delegate was told and
    // not merely that it was called.
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed:" + text); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
    std::vector<std::string> calls;
};

TEST_F(WidgetTest, EditBoxTapTypeAndReturnReachTheDelegateInOrderWithinTheMaximumLength) {
    DelegateLog delegate;
    EditBox* box = EditBox::create(Size(120, 30), NineSliceSprite::create("field.png"));
    ASSERT_NE(box, nullptr);
    box->setPosition(200, 200);
    // The limit counts characters, not bytes: the final text has four characters but takes five
    // bytes in UTF-8.
    box->setMaxLength(4);
    box->setPlaceHolder("Name");
    box->setDelegate(&delegate);
    scene->addChild(box);
    // While the box is empty, the label shows the placeholder in place of the text.
    EXPECT_EQ(box->getDisplayLabel()->getString(), "Name");

    touches()->tap(Vec2(200, 200));
    // An assertion that stops the test, because the next lines call through this pointer.
    ASSERT_EQ(EditBox::focused(), box);
    EditBox::focused()->typeText("Ka");
    EditBox::focused()->typeText("\xC3\xA9ve!");  // "éve!": only two more characters fit
    EditBox::focused()->typeText("x");          // full: nothing changes
    EXPECT_STREQ(box->getText(), "Ka\xC3\xA9v");
    EditBox::focused()->pressReturn();
    EXPECT_EQ(EditBox::focused(), nullptr);
    // The rejected "x" leaves no "changed" entry. Pressing return ends the editing first and
    // reports the return after it.
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"begin", "changed:Ka", "changed:Ka\xC3\xA9v", "end", "return"}));
    EXPECT_EQ(box->getDisplayLabel()->getString(), "Ka\xC3\xA9v");
}

TEST_F(WidgetTest, EditBoxNeedsABackgroundAndForgetsFocusWhenItLeaves) {
    // A missing background makes creation fail with null, so callers have to check the result.
    EXPECT_EQ(EditBox::create(Size(10, 10), nullptr), nullptr);
    EditBox* box = EditBox::create(Size(120, 30), NineSliceSprite::create("field.png"));
    scene->addChild(box);
    // Gives the box the focus without a tap, so no touch has to be aimed at it.
    box->openKeyboard();
    EXPECT_EQ(EditBox::focused(), box);
    // The focus is shared by all boxes and would otherwise go on pointing at a box that has left
    // the scene.
    box->removeFromParent();
    EXPECT_EQ(EditBox::focused(), nullptr);
}

TEST_F(WidgetTest, EditBoxMaximumLengthCutsTextSetBeforeItAndTheTextStaysCentredWhenTheBoxResizes) {
    EditBox* box = EditBox::create(Size(120, 30), NineSliceSprite::create("field.png"));
    box->setText("ABCDEFGH");
    // Lowering the limit cuts the eight characters already stored, and the label has to follow
    // along with the text.
    box->setMaxLength(4);  // a layout applies the text before the maximum length
    EXPECT_STREQ(box->getText(), "ABCD");
    EXPECT_EQ(box->getDisplayLabel()->getString(), "ABCD");
    box->setPreferredSize(Size(200, 60));
    // Half of the new height of 60.
    EXPECT_FLOAT_EQ(box->getDisplayLabel()->getPositionY(), 30);
}

// --- particles ---

TEST_F(WidgetTest, ParticleCountFollowsEmissionRateLifeAndStops) {
    ParticleSystem* particles = ParticleSystemQuad::create();
    // Ten a second: 5 particles after half a second. With a life of 1 s as many die as are born
    // once 10 are alive, so the limit of 50 is never reached.
    particles->setEmissionRate(10);
    particles->setLife(1);
    particles->setTotalParticles(50);
    scene->addChild(particles);
    gftest::stepFrames(1);  // the first frame only enters it
    gftest::stepSeconds(0.5f);
    EXPECT_EQ(particles->getParticleCount(), 5u);
    gftest::stepSeconds(1.5f);
    EXPECT_EQ(particles->getParticleCount(), 10u);  // steady: rate x life
    // Stopping ends only the emission. Particles already out live on to their end, and 1.1 s is
    // just longer than the life of 1 s.
    particles->stopSystem();
    EXPECT_FALSE(particles->isActive());
    gftest::stepSeconds(1.1f);
    EXPECT_EQ(particles->getParticleCount(), 0u);
    particles->resetSystem();
    EXPECT_TRUE(particles->isActive());
    gftest::stepSeconds(0.5f);
    // The same 5 as after the first start: a reset counts from nothing and carries over no earlier
    // time.
    EXPECT_EQ(particles->getParticleCount(), 5u);
}

TEST_F(WidgetTest, ParticleSystemWithADurationStopsItselfAndAMissingFileKeepsDefaults) {
    LogCapture capture;
    ParticleSystem* particles = ParticleSystem::create("NoSuch.particles");
    // Creation still returns a usable system, which the rest of the test runs on its default
    // settings.
    EXPECT_TRUE(capture.contains("particle file not found: NoSuch.particles"));
    particles->setDuration(0.3f);
    scene->addChild(particles);
    gftest::stepFrames(1);
    gftest::stepSeconds(0.5f);
    EXPECT_FALSE(particles->isActive());
    // Emission ended after 0.3 s, but the three particles born until then are still alive at 0.5
    // s. Inactive does not mean empty.
    EXPECT_EQ(particles->getParticleCount(), 3u);
}

}  // namespace

TEST_F(WidgetTest, BitmapLabelRebuildsItsGlyphsAfterSomeoneRemovedThem) {
    LabelBMFont* label = LabelBMFont::create("abc", "test.fnt");
    scene->addChild(label);
    // Takes the glyphs away without the label's own doing, so its list of letters no longer
    // matches its children.
    label->removeAllChildren();
    gftest::stepFrames(1);  // the removed glyphs would be freed here if the label did not keep them
    // Setting a shorter text has to attach the glyphs again, with their index as tag, and not
    // merely change the letters it still holds.
    label->setString("xy");
    EXPECT_EQ(label->getLetterCount(), 2);
    EXPECT_EQ(label->getChildrenCount(), 2u);
    EXPECT_EQ(label->getLetter(1)->getParent(), label);
    EXPECT_EQ(label->getChildByTag(1), label->getLetter(1));
}
