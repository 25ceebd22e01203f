// What the puzzle overlays share: the label shadow they all use, null-safe showing and texts
// (a layout may lack a member: the overlay goes on without it), one-shot steps on the frame
// clock, and the one-tap recogniser.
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

// A step of a timed sequence: runs once, `delay` seconds of frame time from now, under `key`
// (arming the same key again replaces the pending step). The step unschedules itself first.
void after(eng::Node* owner, float delay, const std::string& key, std::function<void()> step);

// A one-tap recogniser added to `owner`; it leaves with its owner.
void addTapRecognizer(eng::Node* owner, std::function<void()> onTap);

// "%d" in the text replaced by the number.
std::string withNumber(const char* format, int number);

}  // namespace overlay
