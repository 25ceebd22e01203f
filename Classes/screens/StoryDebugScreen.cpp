// The story debug screen: its buttons by tag, forced completions, back to the map.
#include "screens/StoryDebugScreen.h"

#include "engine/Engine.h"
#include "engine/widgets/ControlButton.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/util/ZelbarUtilities.h"
#include "storyline/QuestDescriptionLibrary.h"
#include "storyline/StoryDirector.h"
#include "storyline/StoryScreens.h"

namespace {
// Ties up to six layout buttons to the leading entries of the director's activeEvents. onEnter
// collects the buttons by tag and labels them; a tap goes through LAYOUT_BINDINGS to a
// completeEvent handler, whose number is a position in that list, not a story event's number.
// completeStoryEvent completes the entry and labels the buttons again, so the same button may
// stand for another event afterwards. The director may be null, which both of its users check.
StoryDirector* director() { return static_cast<StoryDirector*>(StoryDirector::_instance); }
}  // namespace

// The strings are what resolveControlHandler looks names up by, so they must keep the layout's
// spelling.
const layoutbind::Table<StoryDebugScreen> StoryDebugScreen::LAYOUT_BINDINGS = {
    .controls =
        {
            {"back", GF_CONTROL_HANDLER(StoryDebugScreen::back)},
            {"completeEvent_0", GF_CONTROL_HANDLER(StoryDebugScreen::completeEvent_0)},
            {"completeEvent_1", GF_CONTROL_HANDLER(StoryDebugScreen::completeEvent_1)},
            {"completeEvent_2", GF_CONTROL_HANDLER(StoryDebugScreen::completeEvent_2)},
            {"completeEvent_3", GF_CONTROL_HANDLER(StoryDebugScreen::completeEvent_3)},
            {"completeEvent_4", GF_CONTROL_HANDLER(StoryDebugScreen::completeEvent_4)},
            {"completeEvent_5", GF_CONTROL_HANDLER(StoryDebugScreen::completeEvent_5)},
        },
};
GF_REGISTER_LAYOUT_BINDINGS(StoryDebugScreen);

eng::ControlHandler StoryDebugScreen::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}

eng::Scene* StoryDebugScreen::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (StoryDebugScreen* screen = readLayout<StoryDebugScreen>()) scene->addChild(screen);
    else eng::log("StoryDebugScreen: the layout could not be read; the scene is empty");
    return scene;
}

void StoryDebugScreen::registerScene() { StoryScreens::setStoryDebugFactory([] { return scene(); }); }

void StoryDebugScreen::onEnter() {
    eng::Layer::onEnter();
    setTouchEnabled(true);
    // Without this, entering again would append the buttons a second time: with three active
    // events, button 0 would be shown at index 0, then hidden at index 6.
    eventButtons.clear();
    // A child that is not a ControlButton is stored as null rather than skipped, so that index and
    // tag stay equal.
    for (int tag = 0; tag < BUTTON_COUNT; ++tag)
        eventButtons.push_back(dynamic_cast<eng::ControlButton*>(getChildByTag(tag)));
    refreshStoryEventButtons();
}

void StoryDebugScreen::back(eng::Ref*, eng::Control::EventType) {
    ZelbarUtilities::replaceScene(ZelbarEnums::MAP, 0, false);
}

void StoryDebugScreen::completeEvent_0(eng::Ref*, eng::Control::EventType) { completeStoryEvent(0); }
void StoryDebugScreen::completeEvent_1(eng::Ref*, eng::Control::EventType) { completeStoryEvent(1); }
void StoryDebugScreen::completeEvent_2(eng::Ref*, eng::Control::EventType) { completeStoryEvent(2); }
void StoryDebugScreen::completeEvent_3(eng::Ref*, eng::Control::EventType) { completeStoryEvent(3); }
void StoryDebugScreen::completeEvent_4(eng::Ref*, eng::Control::EventType) { completeStoryEvent(4); }
void StoryDebugScreen::completeEvent_5(eng::Ref*, eng::Control::EventType) { completeStoryEvent(5); }

// A button past the active list is hidden, so its tap cannot come; the check keeps it so.
void StoryDebugScreen::completeStoryEvent(int i) {
    StoryDirector* story = director();
    if (!story || i < 0 || i >= int(story->activeEvents.size())) return;
    if (StoryEvent* event = story->getStoryEvent(story->activeEvents[size_t(i)])) event->complete(true);
    refreshStoryEventButtons();
}

void StoryDebugScreen::refreshStoryEventButtons() {
    StoryDirector* story = director();
    // With no director the list is empty, so the loop hides every button.
    const std::vector<StoryEvent::Name> active = story ? story->activeEvents : std::vector<StoryEvent::Name>();
    for (int i = 0; i < int(eventButtons.size()); ++i) {
        eng::ControlButton* button = eventButtons[size_t(i)];
        if (!button) continue;
        // With two active events, buttons 0 and 1 show and 2 to 5 hide; with eight, the last two
        // have no button.
        const bool shown = i < int(active.size());
        if (shown)
            button->setTitleForState(QuestDescriptionLibrary::getQuestName(active[size_t(i)]),
                                     eng::Control::State::NORMAL);
        button->setVisible(shown);
    }
}
