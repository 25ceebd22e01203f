// The engine's widget drawers in one table (derived kinds before their bases).
#include "engine/render/WidgetDrawers.h"

#include "engine/widgets/DrawNode.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/ParticleSystem.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/Sprite.h"

namespace eng {

// Pairs each widget class with its free draw function in the caller's table; a new widget kind
// needs its own entry here, placed with regard to its base class.
void addWidgetDrawers(NodeDrawerTable& table) {
    using namespace drawers;
    // Keep this entry ahead of LayerColor, since the order of these calls is what puts the more
    // specific kind first.
    table.add<LayerGradient>(drawLayerGradient);
    table.add<LayerColor>(drawLayerColor);
    table.add<Sprite>(drawSprite);
    table.add<NineSliceSprite>(drawNineSliceSprite);
    table.add<LabelTTF>(drawLabelTTF);
    table.add<LabelBMFont>(drawLabelBMFont);
    table.add<DrawNode>(drawDrawNode);
    table.add<ParticleSystem>(drawParticleSystem);
}

}  // namespace eng
