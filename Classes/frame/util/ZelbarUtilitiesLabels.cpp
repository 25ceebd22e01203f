// ZelbarUtilities: label helpers (letter-by-letter reveal, label copies and replacements).
#include "engine/base/Log.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/Sprite.h"
#include "frame/util/TextFormatting.h"
#include "frame/util/ZelbarUtilities.h"

namespace {
// The replacement bitmap label is a little wider than the system label, so it wraps alike.
constexpr float kReplacementWidthFactor = 1.025f;
}  // namespace

// Reveals bitmap labels glyph by glyph and builds new labels out of existing system-font ones. The
// reveal only toggles the visibility of glyph sprites, so it can be called again with a growing or
// shrinking index. The two builders read the source label and leave it unchanged, but differ in
// what they hand back: the copy has no parent yet, while the replacement is already placed beside
// its source in the same parent.
void ZelbarUtilities::setBMFLabelCharsVisible(eng::LabelBMFont* label, int lastVisibleIndex) {
    if (!label) return;
    for (int i = 0; i < label->getLetterCount(); ++i) {
        if (eng::Sprite* glyph = label->getLetter(i)) glyph->setVisible(i <= lastVisibleIndex);
    }
}

eng::LabelTTF* ZelbarUtilities::createCopyOfLabelTFF(eng::LabelTTF* label) {
    // Position and parent are not carried over, so the caller has to place the copy and add it to
    // a node.
    eng::LabelTTF* copy = eng::LabelTTF::create(label->getString(), label->getFontName(), label->getFontSize());
    copy->setOpacity(label->getOpacity());
    copy->setColor(label->getColor());
    copy->setVisible(label->isVisible());
    copy->setScale(label->getScaleX(), label->getScaleY());
    copy->setAnchorPoint(label->getAnchorPoint());
    copy->setHorizontalAlignment(label->getHorizontalAlignment());
    copy->setVerticalAlignment(label->getVerticalAlignment());
    return copy;
}

eng::LabelBMFont* ZelbarUtilities::createReplacementLabelBMFont_ForLabelTTF(eng::LabelTTF* label, float scale,
                                                                           const std::string& fontFile) {
    eng::LabelBMFont* replacement =
        eng::LabelBMFont::create(label->getString(), fontFile, label->getContentSize().width * kReplacementWidthFactor,
                                 label->getHorizontalAlignment());
    replacement->setPosition(label->getPosition());
    replacement->setAnchorPoint(label->getAnchorPoint());
    // The scale argument is a divisor: a source font size of 24 with 48 gives a node scale of 0.5.
    // Zero skips the division and keeps the scale the label was created with.
    if (scale != 0) replacement->setScale(label->getFontSize() / scale);
    if (label->getParent()) label->getParent()->addChild(replacement);
    else GF_ASSERT(false, "labelTTF must have a parent!");
    TextFormatting::formatBitmapLabel(replacement);
    return replacement;
}
