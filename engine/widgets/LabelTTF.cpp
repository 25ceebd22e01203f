// System-font labels: text settings and the content size (measured or estimated).
#include "engine/widgets/LabelTTF.h"

#include <algorithm>
#include <typeinfo>

#include "engine/widgets/WidgetSupport.h"

namespace eng {

using widgetdetail::createWith;

namespace {
// Stores a label's text settings and turns them into its content size. Setting the text, font or
// dimensions ends in updateContentSize, which uses the box, the installed measurer or the
// estimate, in that order of preference. Alignment, stroke and shadow are stored without touching
// the size. One measurer serves all labels, held in a function-local static so that it is
// constructed by its first use.
LabelTTF::TextMeasurer& measurer() {
    static LabelTTF::TextMeasurer current;
    return current;
}
}  // namespace

LabelTTF* LabelTTF::create() { return create("", "", 12); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWith<LabelTTF>([&](LabelTTF* l) {
        return l->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    });
}

LabelTTF::LabelTTF() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    _text = text;
    _fontName = fontName;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    // Comes last because a measurer is handed this label and may read any setting stored above.
    updateContentSize();
    return true;
}

Node* LabelTTF::copyAlone() const {
    if (typeid(*this) != typeid(LabelTTF)) return nullptr;  // a subclass's own state would be lost
    auto* copy = new LabelTTF();
    copy->autorelease();
    copy->copyPropertiesFrom(*this);  // the content size too: the same text measures the same
    // Assigned directly, since the setters would measure the text again. A setting added to the
    // class needs a line here too, or copies keep its default.
    copy->_text = _text;
    copy->_fontName = _fontName;
    copy->_fontSize = _fontSize;
    copy->_dimensions = _dimensions;
    copy->_hAlignment = _hAlignment;
    copy->_vAlignment = _vAlignment;
    copy->_strokeEnabled = _strokeEnabled;
    copy->_strokeColor = _strokeColor;
    copy->_strokeSize = _strokeSize;
    copy->_shadowEnabled = _shadowEnabled;
    copy->_shadowOffset = _shadowOffset;
    copy->_shadowOpacity = _shadowOpacity;
    copy->_shadowBlur = _shadowBlur;
    return copy;
}

void LabelTTF::setString(const std::string& text) {
    _text = text;
    updateContentSize();
}
void LabelTTF::setFontName(const std::string& name) {
    _fontName = name;
    updateContentSize();
}
void LabelTTF::setFontSize(float size) {
    _fontSize = size;
    updateContentSize();
}
void LabelTTF::setDimensions(const Size& dimensions) {
    _dimensions = dimensions;
    updateContentSize();
}

void LabelTTF::enableStroke(const Color3B& color, float size) {
    _strokeEnabled = true;
    _strokeColor = color;
    _strokeSize = size;
}

void LabelTTF::enableShadow(const Size& offset, float opacity, float blur) {
    _shadowEnabled = true;
    _shadowOffset = offset;
    _shadowOpacity = opacity;
    _shadowBlur = blur;
}

// Existing labels keep their size until their text, font or dimensions are next set.
void LabelTTF::setTextMeasurer(TextMeasurer m) { measurer() = std::move(m); }

// At font size 20, "ab\ncde" has 2 lines, the longest of 3 characters: 3 x 20 x 0.5 = 30 wide and
// 2 x 20 x 1.2 = 48 high. Empty text has no width but still counts as one line.
Size LabelTTF::estimateTextSize() const {
    size_t lines = 1, longest = 0, current = 0;
    for (char c : _text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // count characters, not UTF-8 bytes
            longest = std::max(longest, ++current);
        }
    }
    return Size(static_cast<float>(longest) * _fontSize * ESTIMATED_ADVANCE,
                static_cast<float>(lines) * _fontSize * ESTIMATED_LINE_HEIGHT);
}

void LabelTTF::updateContentSize() {
    // A box with both sides set needs no measuring. With a height but no width, the height is
    // ignored and the text's own size is used.
    if (_dimensions.width > 0 && _dimensions.height > 0) {
        setContentSize(_dimensions);
        return;
    }
    Size text = measurer() ? measurer()(*this) : estimateTextSize();
    // A box with only a width keeps that width and grows to the text's height.
    setContentSize(_dimensions.width > 0 ? Size(_dimensions.width, text.height) : text);
}

std::string LabelTTF::describe() const { return Node::describe() + " text=\"" + _text + "\""; }

}  // namespace eng
