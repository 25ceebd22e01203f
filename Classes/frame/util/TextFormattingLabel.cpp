// TextFormatting: applying parsed colour markup to a bitmap-font label's glyphs.
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/Sprite.h"
#include "frame/util/TextFormatting.h"

// Parses the label's tagged string, then stores the plain text and colours its glyphs from the
// spans over the label's current colour.
void TextFormatting::formatBitmapLabel(eng::LabelBMFont* label) {
    if (!label) return;
    const eng::Color3B base = label->getColor();
    const ColorMarkup markup = parseColorMarkup(label->getString());
    // Set before the letters are counted, so glyph indices match the spans' positions.
    label->setString(markup.text);
    const std::vector<eng::Color3B> colors = glyphColors(markup, base, label->getLetterCount());
    for (int i = 0; i < label->getLetterCount(); ++i) {
        if (eng::Sprite* glyph = label->getLetter(i)) glyph->setColor(colors[size_t(i)]);
    }
}
