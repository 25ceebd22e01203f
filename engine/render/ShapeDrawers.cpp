// Drawers of flat-colour widgets: colour and gradient layers, shape nodes and particles.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/DrawHelpers.h"
#include "engine/render/WidgetDrawers.h"
#include "engine/widgets/DrawNode.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/ParticleSystem.h"

namespace eng::drawers {

namespace {

constexpr int GRADIENT_BANDS = 32;                 // steps of a colour gradient
constexpr float CIRCLE_SEGMENTS_PER_PIXEL = 1.5f;  // of radius: round at any scale
constexpr int MIN_CIRCLE_SEGMENTS = 8, MAX_CIRCLE_SEGMENTS = 64;

Rect contentRect(const Node& node) { return Rect(Vec2::ZERO, node.getContentSize()); }

void fillCircle(Canvas& canvas, Vec2 centre, float radius, const AffineTransform& toFrame, Color4B color) {
    if (!(radius > 0)) return;
    const int n = clampToInt(radius * pixelScaleOf(toFrame) * CIRCLE_SEGMENTS_PER_PIXEL, MIN_CIRCLE_SEGMENTS,
                             MAX_CIRCLE_SEGMENTS);
    std::vector<Vec2> ring;
    ring.reserve(n);
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        ring.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
    }
    canvas.fillPolygon(ring, toFrame, color);
}

// A thick line with round ends.
void fillSegment(Canvas& canvas, Vec2 from, Vec2 to, float halfWidth, const AffineTransform& toFrame, Color4B color) {
    Vec2 d = to - from;
    float len = d.length();
    if (len > 0 && halfWidth > 0) {
        Vec2 side = Vec2(-d.y, d.x) * (halfWidth / len);
        canvas.fillPolygon({from + side, to + side, to - side, from - side}, toFrame, color);
    }
    fillCircle(canvas, from, halfWidth, toFrame, color);
    fillCircle(canvas, to, halfWidth, toFrame, color);
}

}  // namespace

void drawLayerColor(const LayerColor& layer, const DrawContext& c) {
    c.canvas.fillRect(contentRect(layer), c.nodeToFrame, c.tint);
}

// Bands across the layer from the start colour to the end colour, along the main axis of the
// gradient's direction.
void drawLayerGradient(const LayerGradient& layer, const DrawContext& c) {
    const Rect box = contentRect(layer);
    const Vec2 v = layer.getVector();
    const bool alongX = std::fabs(v.x) > std::fabs(v.y);
    const bool reversed = alongX ? v.x < 0 : v.y < 0;  // runs towards smaller coordinates
    const Color4B from = layer.getStartColor(), to = layer.getEndColor();
    for (int i = 0; i < GRADIENT_BANDS; ++i) {
        float f = (i + 0.5f) / GRADIENT_BANDS;
        auto mix = [f](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * f)); };
        Color4B band(mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a));
        // The layer's own colour is the gradient; its opacity still applies.
        band.a = static_cast<uint8_t>(band.a * c.tint.a / 255);
        float k0 = static_cast<float>(i) / GRADIENT_BANDS, k1 = static_cast<float>(i + 1) / GRADIENT_BANDS;
        if (reversed) {
            std::swap(k0, k1);
            k0 = 1 - k0;
            k1 = 1 - k1;
        }
        Rect r = alongX ? Rect(box.getMinX() + box.size.width * k0, box.getMinY(), box.size.width * (k1 - k0), box.size.height)
                        : Rect(box.getMinX(), box.getMinY() + box.size.height * k0, box.size.width, box.size.height * (k1 - k0));
        c.canvas.fillRect(r, c.nodeToFrame, band);
    }
}

void drawDrawNode(const DrawNode& node, const DrawContext& c) {
    for (const DrawNode::Shape& shape : node.getShapes()) {
        Color4B fill = multiply(toBytes(shape.fill), c.tint);
        switch (shape.kind) {
            case DrawNode::Kind::Dot:
                if (!shape.points.empty()) fillCircle(c.canvas, shape.points[0], shape.radius, c.nodeToFrame, fill);
                break;
            case DrawNode::Kind::Segment:
                if (shape.points.size() >= 2)
                    fillSegment(c.canvas, shape.points[0], shape.points[1], shape.radius, c.nodeToFrame, fill);
                break;
            case DrawNode::Kind::Polygon: {
                c.canvas.fillPolygon(shape.points, c.nodeToFrame, fill);
                Color4B border = multiply(toBytes(shape.border), c.tint);
                if (shape.radius <= 0 || border.a == 0) break;
                for (size_t i = 0, j = shape.points.size() - 1; i < shape.points.size(); j = i++)
                    fillSegment(c.canvas, shape.points[j], shape.points[i], shape.radius, c.nodeToFrame, border);
                break;
            }
        }
    }
}

// Each particle as its texture (when we have the image) or a round dot, at its place in the
// system's particle space, its colour, size and spin running from start to end over its life;
// additive systems add their light to what is below.
void drawParticleSystem(const ParticleSystem& system, const DrawContext& c) {
    if (system.getParticles().empty()) return;
    const Texture2D* texture = system.getTexture();
    const ImageView image = texture ? imageOf(*texture) : ImageView{};
    const ImageRegion whole{Rect(0, 0, static_cast<float>(image.width), static_cast<float>(image.height))};
    const AffineTransform particleToNode = system.getParticleToNodeTransform();
    const BlendMode before = c.canvas.blendMode();
    if (system.isBlendAdditive()) c.canvas.setBlendMode(BlendMode::Additive);
    for (const ParticleSystem::Particle& p : system.getParticles()) {
        const float size = std::min(p.size(), ParticleSystem::MAX_PARTICLE_SIZE);
        if (!(size > 0)) continue;
        const Color4B color = multiply(toBytes(p.color()), c.tint);
        const Vec2 centre = system.particleCentre(p, particleToNode);
        if (image.empty()) {
            fillCircle(c.canvas, centre, size / 2, c.nodeToFrame, color);
            continue;
        }
        // The quad around the centre, turned by the particle's spin (clockwise, like nodes).
        const float radians = -p.spin() * 3.14159265f / 180.0f;
        const float cs = std::cos(radians), sn = std::sin(radians);
        const AffineTransform spun{cs, sn, -sn, cs, centre.x, centre.y};
        c.canvas.drawImage(image, whole, Rect(-size / 2, -size / 2, size, size), c.nodeToFrame.concat(spun), color);
    }
    c.canvas.setBlendMode(before);
}

}  // namespace eng::drawers
