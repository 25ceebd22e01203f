// What the overlays share: label shadows, null-safe texts and the one-tap recogniser.
#include "hub/popups/OverlaySupport.h"

#include <cstdio>

#include "engine/scene/Node.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/util/TextFormatting.h"
#include "platform/gestures/TapGestureRecognizer.h"

namespace overlay {

// Forwards each call to the label or node only when there is one, so an overlay can pass its
// layout members on unchecked. The helpers keep no state between calls.
void addShadow(eng::LabelTTF* label) {
    if (label) label->enableShadow(eng::Size(SHADOW_DX, SHADOW_DY), SHADOW_OPACITY, SHADOW_BLUR);
}

void setVisible(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void setText(eng::LabelTTF* label, const std::string& text) {
    if (label) label->setString(text);
}

void setText(eng::LabelBMFont* label, const std::string& text) {
    if (label) label->setString(text);
}

void setMarkedUpText(eng::LabelBMFont* label, const std::string& text) {
    if (!label) return;
    label->setString(text);
    // Comes after setString because the formatter is given only the label and has to work from the
    // text it already holds.
    TextFormatting::formatBitmapLabel(label);
}

void addTapRecognizer(eng::Node* owner, std::function<void()> onTap) {
    auto* tap = gfgesture::TapGestureRecognizer::create(1);
    if (!tap) return;
    // The handler owns the callback from here on, so whatever the callback captures must stay
    // valid while the recogniser can fire.
    tap->setHandler([onTap = std::move(onTap)](gfgesture::TapGestureRecognizer&) { onTap(); });
    owner->addChild(tap);
}

std::string withNumber(const char* format, int number) {
    char text[64];
    // Text beyond 63 characters is cut off, and the format may consume no more than this one int.
    std::snprintf(text, sizeof text, format, number);
    return text;
}

}  // namespace overlay
