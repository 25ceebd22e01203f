// What the puzzle overlays share: the label shadow they all use, null-safe showing and texts
// (a layout may lack a member: the overlay goes on without it), and the one-tap recogniser.
// Their one-shot steps are the screen kit's (frame/screenkit/ScreenKit.h).
#pragma once

#include <functional>
#include <string>

namespace eng {
class LabelBMFont;
class LabelTTF;
class Node;
}  // namespace eng

namespace overlay {

constexpr float SHADOW_DX = 2;
constexpr float SHADOW_DY = -2;
constexpr float SHADOW_OPACITY = 0.9f;
constexpr float SHADOW_BLUR = 2;

void addShadow(eng::LabelTTF* label);
void setVisible(eng::Node* node, bool visible);
void setText(eng::LabelTTF* label, const std::string& text);
void setText(eng::LabelBMFont* label, const std::string& text);
// Sets the text and applies its colour markup.
void setMarkedUpText(eng::LabelBMFont* label, const std::string& text);

// A one-tap recogniser added to `owner`; it leaves with its owner.
void addTapRecognizer(eng::Node* owner, std::function<void()> onTap);

// "%d" in the text replaced by the number.
std::string withNumber(const char* format, int number);

}  // namespace overlay
