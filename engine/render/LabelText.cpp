// Font look-up and text measuring for system-font labels.
#include "engine/render/LabelText.h"

#include <unordered_map>

#include "engine/files/FileUtils.h"
#include "engine/render/TextRasterizer.h"
#include "engine/widgets/LabelTTF.h"

namespace eng {

namespace {
// Text is measured at twice its point size (the usual frame scale), so hinting at one pixel
// per point does not skew the size.
constexpr float MEASURE_SCALE = 2;
}  // namespace

const std::string& labelFontPath(const std::string& fontName) {
    static std::unordered_map<std::string, std::string> resolved;
    // Look-ups are kept until the file look-up changes (the launch sets the search paths after start-up).
    static unsigned long resolvedWith = 0;
    FileUtils* files = FileUtils::getInstance();
    if (files->getLookupGeneration() != resolvedWith) {
        resolved.clear();
        resolvedWith = files->getLookupGeneration();
    }
    auto it = resolved.find(fontName);
    if (it != resolved.end()) return it->second;
    auto endsWith = [&](const std::string& ext) {
        return fontName.size() > ext.size() && fontName.compare(fontName.size() - ext.size(), ext.size(), ext) == 0;
    };
    std::string path;
    if (endsWith(".ttf") || endsWith(".otf") || endsWith(".TTF") || endsWith(".OTF"))
        path = files->fullPathForFilename(fontName);
    return resolved.emplace(fontName, path).first->second;
}

Size measureLabelText(const LabelTTF& label) {
    TextRequest request;
    request.fontPath = labelFontPath(label.getFontName());
    request.pixelSize = label.getFontSize() * MEASURE_SCALE;
    request.text = label.getString();
    if (label.getDimensions().width > 0) request.wrapWidth = label.getDimensions().width * MEASURE_SCALE;
    Size px = TextRasterizer::shared().measure(request);
    return Size(px.width / MEASURE_SCALE, px.height / MEASURE_SCALE);
}

void installLabelTextMeasurer() { LabelTTF::setTextMeasurer(measureLabelText); }

}  // namespace eng
