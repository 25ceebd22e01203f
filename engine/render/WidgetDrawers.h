// The widget drawers of the renderer (engine-internal): one function per widget kind, and the
// pieces they share. addWidgetDrawers (NodeDrawers.h) puts them in the table.
#pragma once

#include "engine/render/Canvas.h"
#include "engine/render/NodeDrawers.h"
#include "engine/textures/TextureCache.h"

namespace eng {

class DrawNode;
class LabelBMFont;
class LabelTTF;
class LayerColor;
class LayerGradient;
class ParticleSystem;
class NineSliceSprite;
class Sprite;

namespace drawers {

void drawSprite(const Sprite& sprite, const DrawContext& c);
void drawNineSliceSprite(const NineSliceSprite& sprite, const DrawContext& c);
void drawLabelTTF(const LabelTTF& label, const DrawContext& c);
void drawLabelBMFont(const LabelBMFont& label, const DrawContext& c);
void drawLayerColor(const LayerColor& layer, const DrawContext& c);
void drawLayerGradient(const LayerGradient& layer, const DrawContext& c);
void drawDrawNode(const DrawNode& node, const DrawContext& c);
void drawParticleSystem(const ParticleSystem& system, const DrawContext& c);

// The colour and opacity a node hands to its children (its cascade flags decide).
Color4B passedToChildren(const Node& node, Color4B tint);
// Texels per point of a texture (its content scale).
Vec2 texelsPerPoint(const Texture2D& texture);
// The decoded image of a texture, or empty when it has none (missing or undecodable file).
ImageView imageOf(const Texture2D& texture);
// A rectangle of the texture in points as a texel region.
ImageRegion regionOf(const Texture2D& texture, const Rect& points, bool flipX = false, bool flipY = false);
// A bitmap font whose page image we have draws through its glyph sprites; otherwise the label
// writes its text with the default font and the glyphs stay empty.
bool fontPageDrawable(const LabelBMFont& label);
Color4B toBytes(const Color4F& color);

}  // namespace drawers
}  // namespace eng
