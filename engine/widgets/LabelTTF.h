// A system-font label: text, font name and size, a box (dimensions) with alignment, colour,
// and the stroke and shadow settings the renderer draws with.
//
// Without a renderer's text measurer the content size is an estimate (characters x size x
// ESTIMATED_ADVANCE per line, ESTIMATED_LINE_HEIGHT x size per line); with dimensions set it is
// the dimensions. The renderer installs a real measurer with setTextMeasurer.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/widgets/TextAlignment.h"

namespace eng {

class LabelTTF : public Node {
public:
    static constexpr float ESTIMATED_ADVANCE = 0.5f;
    static constexpr float ESTIMATED_LINE_HEIGHT = 1.2f;

    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                            TextVAlignment vAlignment = TextVAlignment::TOP);
    LabelTTF();
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                        TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setDimensions(const Size& dimensions);  // zero: the box fits the text
    const Size& getDimensions() const { return _dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment) { _hAlignment = alignment; }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment) { _vAlignment = alignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    void enableStroke(const Color3B& color, float size);
    void disableStroke() { _strokeEnabled = false; }
    bool isStrokeEnabled() const { return _strokeEnabled; }
    const Color3B& getStrokeColor() const { return _strokeColor; }
    float getStrokeSize() const { return _strokeSize; }
    void enableShadow(const Size& offset, float opacity, float blur);
    void disableShadow() { _shadowEnabled = false; }
    bool isShadowEnabled() const { return _shadowEnabled; }
    const Size& getShadowOffset() const { return _shadowOffset; }
    float getShadowOpacity() const { return _shadowOpacity; }
    float getShadowBlur() const { return _shadowBlur; }

    // Measures the text of a label without dimensions; null restores the estimate.
    using TextMeasurer = std::function<Size(const LabelTTF&)>;
    static void setTextMeasurer(TextMeasurer measurer);
    Size estimateTextSize() const;

    std::string describe() const override;
    // The label alone with its text settings and measured size, not measured again.
    Node* copyAlone() const override;

private:
    void updateContentSize();
    std::string _text;
    std::string _fontName;
    float _fontSize = 12;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    bool _strokeEnabled = false;
    Color3B _strokeColor = Color3B::BLACK;
    float _strokeSize = 0;
    bool _shadowEnabled = false;
    Size _shadowOffset;
    float _shadowOpacity = 0, _shadowBlur = 0;
};

}  // namespace eng
