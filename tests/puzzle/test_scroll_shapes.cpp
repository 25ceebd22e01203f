// The thirteen shape scrolls used on a blue toolbox, as a table: the shapes before, while on
// and after switching off; whether their requirement lets them be used on that toolbox; and the
// on and off looks of the scroll and of a copy made while it is on.
#include <gtest/gtest.h>

#include "frame/kit/RefHolder.h"
#include "game/items/Scroll.h"
#include "puzzle/ToolboxFixture.h"

namespace {

using Shape = ZelbarEnums::TETRIS_SHAPES;
using Shapes = std::vector<Shape>;
using namespace ZelbarEnums;

class ScrollShapesTest : public gftest::ToolboxTest {
protected:
    void SetUp() override {
        gftest::ToolboxTest::SetUp();
        ItemGenerator::resetMakers();  // the real scrolls, not the stand-ins
    }
    Shapes slotShapes() const {
        Shapes shapes;
        for (const auto& slot : tetris->getSlots()) shapes.push_back(slot.shape);
        return shapes;
    }
    // The alternatives of the scroll's requirement, against the shapes the toolbox holds.
    bool requirementHolds(const Item& scroll) const {
        for (const auto& [kind, shape] : scroll.getUsageRequirements())
            if (kind == TOOLBOX_HOLDS_SHAPE && tetris->getSlotWithShape(Shape(shape)) >= 0) return true;
        return false;
    }
};

struct ScrollCase {
    Item::ItemType type;
    Shapes before;
    Shapes whileOn;
    bool usableBefore;
};

TEST_F(ScrollShapesTest, EachScrollSwapsItsShapesWhileOnAndBackWhenOff) {
    const ScrollCase cases[] = {
        {Item::BeamScroll, {SHAPE_6, SHAPE_2}, {SHAPE_10, SHAPE_2}, true},
        {Item::CrossScroll, {SHAPE_3, SHAPE_2}, {SHAPE_8, SHAPE_2}, true},
        {Item::WallScroll, {SHAPE_2, SHAPE_6}, {SHAPE_12, SHAPE_6}, true},
        {Item::SnakeScroll, {SHAPE_0, SHAPE_1}, {SHAPE_21, SHAPE_30}, true},
        {Item::SnakeScroll, {SHAPE_1, SHAPE_2}, {SHAPE_30, SHAPE_2}, true},  // shape 1 alone is enough
        {Item::ArrowheadScroll, {SHAPE_0, SHAPE_1}, {SHAPE_22, SHAPE_31}, true},
        {Item::AxeScroll, {SHAPE_7, SHAPE_5}, {SHAPE_23, SHAPE_29}, true},
        {Item::HalberdScroll, {SHAPE_7, SHAPE_5}, {SHAPE_34, SHAPE_35}, true},
        {Item::MoonScroll, {SHAPE_7, SHAPE_5}, {SHAPE_24, SHAPE_32}, true},
        {Item::CobraScroll, {SHAPE_7, SHAPE_5}, {SHAPE_25, SHAPE_26}, true},
        {Item::PinnacleScroll, {SHAPE_7, SHAPE_5}, {SHAPE_27, SHAPE_33}, true},
        // It asks for the shapes it makes, so a toolbox of thumbs-up shapes cannot switch it on.
        {Item::WhirlwindScroll, {SHAPE_11, SHAPE_9}, {SHAPE_39, SHAPE_40}, false},
        {Item::FlagScroll, {SHAPE_17, SHAPE_19}, {SHAPE_37, SHAPE_38}, true},
        {Item::BowScroll, {SHAPE_18, SHAPE_2}, {SHAPE_36, SHAPE_2}, true},
        // A toolbox without the scroll's shapes is left alone.
        {Item::BowScroll, {SHAPE_2, SHAPE_6}, {SHAPE_2, SHAPE_6}, false},
    };
    startGame(Element::blue(), 2, 3);
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(int(c.type));
        fillWith(c.before);
        kit::RefHolder<Item> item(make(c.type));
        ASSERT_TRUE(item);
        auto* scroll = static_cast<Scroll*>(item.get());
        EXPECT_EQ(requirementHolds(*scroll), c.usableBefore);
        EXPECT_TRUE(scroll->use());  // "Scroll On", through the hub to the toolbox
        EXPECT_TRUE(scroll->getToggleMode());
        EXPECT_EQ(slotShapes(), c.whileOn);
        EXPECT_EQ(tetris->getActiveScrolls(), std::vector<Scroll*>{scroll});
        EXPECT_TRUE(scroll->use());  // "Scroll Off"
        EXPECT_FALSE(scroll->getToggleMode());
        EXPECT_EQ(slotShapes(), c.before);
        EXPECT_TRUE(tetris->getActiveScrolls().empty());
        EXPECT_EQ(scroll->getUsageFailResponse(), Item::SHAPE_FAIL_TEXT);
        drainPool();
    }
}

TEST_F(ScrollShapesTest, AWhirlwindCanBeSwitchedOnOnlyWhileAWhirlwindIsHeld) {
    startGame(Element::blue(), 2, 3);
    kit::RefHolder<Item> whirlwind(make(Item::WhirlwindScroll));
    for (Shape held : {SHAPE_39, SHAPE_40}) {
        fillWith({held, SHAPE_2});
        EXPECT_TRUE(requirementHolds(*whirlwind)) << int(held);
    }
    fillWith({SHAPE_9, SHAPE_11});
    EXPECT_FALSE(requirementHolds(*whirlwind));
}

// The look of each scroll follows its mode; a copy shows the mode it was made in, and the
// sidebar's inverted look shows the other one without changing the mode.
TEST_F(ScrollShapesTest, EveryScrollShowsItsModeOnItsOwnAndItsCopies) {
    const Item::ItemType scrolls[] = {Item::BeamScroll,   Item::CrossScroll,     Item::WallScroll,     Item::SnakeScroll,
                                      Item::ArrowheadScroll, Item::AxeScroll,    Item::HalberdScroll,  Item::MoonScroll,
                                      Item::CobraScroll,  Item::PinnacleScroll,  Item::WhirlwindScroll, Item::FlagScroll,
                                      Item::BowScroll};
    auto shows = [](eng::Node* node) {
        const bool on = node->getChildByTag(Item::TAG_TOGGLE_ON)->isVisible();
        EXPECT_NE(on, node->getChildByTag(Item::TAG_TOGGLE_OFF)->isVisible()) << "exactly one look";
        return on;
    };
    for (Item::ItemType type : scrolls) {
        SCOPED_TRACE(int(type));
        kit::RefHolder<Item> scroll(make(type));
        ASSERT_NE(scroll->getDisplayNode()->getChildByTag(Item::TAG_TOGGLE_ON), nullptr);
        ASSERT_NE(scroll->getDisplayNode()->getChildByTag(Item::TAG_TOGGLE_OFF), nullptr);
        EXPECT_FALSE(shows(scroll->getDisplayNode()));
        kit::RefHolder<eng::Node> offCopy(scroll->getNewNode());
        EXPECT_FALSE(shows(offCopy.get()));
        scroll->switchToggle();
        EXPECT_TRUE(shows(scroll->getDisplayNode()));
        kit::RefHolder<eng::Node> onCopy(scroll->getNewNode());
        EXPECT_TRUE(shows(onCopy.get()));
        EXPECT_FALSE(shows(offCopy.get())) << "an earlier copy keeps its look until told";
        scroll->setSpecificNodeWithToggleGraphics(offCopy.get());
        EXPECT_TRUE(shows(offCopy.get()));
        scroll->invertToggleGraphically();
        EXPECT_FALSE(shows(scroll->getDisplayNode()));
        EXPECT_TRUE(scroll->getToggleMode());
        EXPECT_EQ(scroll->getScrollShapeBefore(), static_cast<Scroll*>(scroll.get())->getShapeChanges().front().first);
        EXPECT_EQ(scroll->getScrollShapeAfter(), static_cast<Scroll*>(scroll.get())->getShapeChanges().front().second);
    }
}

}  // namespace
