// Compiling layout XML into LayoutDocument, and the cache of compiled documents.
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutValue.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/TextAlignment.h"

namespace eng {

namespace {

constexpr NumberRange COLOR_RANGE{0, 255};
// Floats just below 2^31 lie 128 apart, so the upper end is 2147483648 - 128 = 2147483520, and a
// later cast to int cannot overflow.
constexpr NumberRange INTEGER_RANGE{-2147483648.0f, 2147483520.0f};  // the floats that fit an int
constexpr NumberRange TIME_RANGE{0, MAX_TIMELINE_SECONDS};
constexpr float DEFAULT_EASING_RATE = 2;

// Color: three numbers of 0..255; Integer: a number that fits an int, fraction dropped (tags, z orders, priorities).
enum class Kind { Number, Integer, Length, Bool, Text, Numbers2, Color, Numbers4, HAlign, VAlign, InputFlag, InputMode };

// One row per attribute name: the kind picks the parser in readAttribute, and the id is what the
// document stores and sorts by.
struct AttrSpec {
    const char* name;
    LayoutAttr id;
    Kind kind;
};

// A new attribute needs a row here. Without one its name is warned about and ignored, or kept as a
// raw setting on a particle node.
constexpr AttrSpec ATTRIBUTES[] = {
    {"file", LayoutAttr::File, Kind::Text},
    {"rect", LayoutAttr::TextureRect, Kind::Numbers4},
    {"insets", LayoutAttr::Insets, Kind::Numbers4},
    {"normal", LayoutAttr::Normal, Kind::Text},
    {"selected", LayoutAttr::Selected, Kind::Text},
    {"disabled", LayoutAttr::Disabled, Kind::Text},
    {"font", LayoutAttr::Font, Kind::Text},
    {"fontSize", LayoutAttr::FontSize, Kind::Number},
    {"text", LayoutAttr::Text, Kind::Text},
    {"labelWidth", LayoutAttr::LabelWidth, Kind::Number},
    {"alignment", LayoutAttr::Alignment, Kind::HAlign},
    {"vAlignment", LayoutAttr::VAlignment, Kind::VAlign},
    {"dimensions", LayoutAttr::Dimensions, Kind::Numbers2},
    {"stroke", LayoutAttr::Stroke, Kind::Numbers4},
    {"shadow", LayoutAttr::Shadow, Kind::Numbers4},
    {"title", LayoutAttr::Title, Kind::Text},
    {"titleColor", LayoutAttr::TitleColor, Kind::Color},
    {"background", LayoutAttr::Background, Kind::Text},
    {"backgroundHighlighted", LayoutAttr::BackgroundHighlighted, Kind::Text},
    {"backgroundDisabled", LayoutAttr::BackgroundDisabled, Kind::Text},
    {"backgroundSelected", LayoutAttr::BackgroundSelected, Kind::Text},
    {"placeholder", LayoutAttr::Placeholder, Kind::Text},
    {"maxLength", LayoutAttr::MaxLength, Kind::Integer},
    {"inputFlag", LayoutAttr::InputFlag, Kind::InputFlag},
    {"inputMode", LayoutAttr::InputMode, Kind::InputMode},
    {"fontColor", LayoutAttr::FontColor, Kind::Color},
    {"placeholderColor", LayoutAttr::PlaceholderColor, Kind::Color},
    {"startColor", LayoutAttr::StartColor, Kind::Color},
    {"endColor", LayoutAttr::EndColor, Kind::Color},
    {"startOpacity", LayoutAttr::StartOpacity, Kind::Number},
    {"endOpacity", LayoutAttr::EndOpacity, Kind::Number},
    {"vector", LayoutAttr::Vector, Kind::Numbers2},
    {"active", LayoutAttr::Active, Kind::Bool},
    {"autoRemove", LayoutAttr::AutoRemove, Kind::Bool},
    {"width", LayoutAttr::Width, Kind::Length},
    {"height", LayoutAttr::Height, Kind::Length},
    {"anchorX", LayoutAttr::AnchorX, Kind::Number},
    {"anchorY", LayoutAttr::AnchorY, Kind::Number},
    {"x", LayoutAttr::X, Kind::Length},
    {"y", LayoutAttr::Y, Kind::Length},
    {"scaleX", LayoutAttr::ScaleX, Kind::Number},
    {"scaleY", LayoutAttr::ScaleY, Kind::Number},
    {"scale", LayoutAttr::Scale, Kind::Number},
    {"rotation", LayoutAttr::Rotation, Kind::Number},
    {"z", LayoutAttr::Z, Kind::Integer},
    {"tag", LayoutAttr::Tag, Kind::Integer},
    {"visible", LayoutAttr::Visible, Kind::Bool},
    {"opacity", LayoutAttr::Opacity, Kind::Number},
    {"color", LayoutAttr::Color, Kind::Color},
    {"cascadeOpacity", LayoutAttr::CascadeOpacity, Kind::Bool},
    {"cascadeColor", LayoutAttr::CascadeColor, Kind::Bool},
    {"ignoreAnchor", LayoutAttr::IgnoreAnchor, Kind::Bool},
    {"flipX", LayoutAttr::FlipX, Kind::Bool},
    {"flipY", LayoutAttr::FlipY, Kind::Bool},
    {"touchEnabled", LayoutAttr::TouchEnabled, Kind::Bool},
    {"touchPriority", LayoutAttr::TouchPriority, Kind::Integer},
    {"keypadEnabled", LayoutAttr::KeypadEnabled, Kind::Bool},
    {"enabled", LayoutAttr::Enabled, Kind::Bool},
    {"zoomOnTouchDown", LayoutAttr::ZoomOnTouchDown, Kind::Bool},
};

// The attribute of a name, by one look-up (a map is compiled from hundreds of them).
const AttrSpec* attrSpecNamed(const std::string& name) {
    // Built once, on the first call. The keys are views of the string literals in ATTRIBUTES,
    // which live as long as the program, so nothing is copied. emplace keeps the first row if a
    // name is listed twice.
    static const std::unordered_map<std::string_view, const AttrSpec*> byName = [] {
        std::unordered_map<std::string_view, const AttrSpec*> map;
        for (const AttrSpec& spec : ATTRIBUTES) map.emplace(spec.name, &spec);
        return map;
    }();
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

// Particle settings whose names other kinds use as attributes: on a particle node they are
// settings (a particle's colours are r,g,b,a from 0 to 1).
constexpr const char* PARTICLE_SETTINGS_NAMED_LIKE_ATTRIBUTES[] = {"startColor", "endColor"};

// compileNode asks this for particle nodes before it tries the table, so these names skip the
// colour parser with its 0..255 range.
bool isParticleSettingNamedLikeAnAttribute(const std::string& name) {
    for (const char* setting : PARTICLE_SETTINGS_NAMED_LIKE_ATTRIBUTES)
        if (name == setting) return true;
    return false;
}

// The value is a plain unsigned, so that enum values and control event bits can share lookUp.
struct NamedValue {
    const char* name;
    unsigned value;
};

constexpr NamedValue H_ALIGNMENTS[] = {{"left", unsigned(TextHAlignment::LEFT)},
                                       {"center", unsigned(TextHAlignment::CENTER)},
                                       {"right", unsigned(TextHAlignment::RIGHT)}};
constexpr NamedValue V_ALIGNMENTS[] = {{"top", unsigned(TextVAlignment::TOP)},
                                       {"center", unsigned(TextVAlignment::CENTER)},
                                       {"bottom", unsigned(TextVAlignment::BOTTOM)}};
constexpr NamedValue INPUT_FLAGS[] = {
    {"password", unsigned(EditBox::InputFlag::PASSWORD)},
    {"sensitive", unsigned(EditBox::InputFlag::SENSITIVE)},
    {"initialCapsWord", unsigned(EditBox::InputFlag::INITIAL_CAPS_WORD)},
    {"initialCapsSentence", unsigned(EditBox::InputFlag::INITIAL_CAPS_SENTENCE)},
    {"initialCapsAll", unsigned(EditBox::InputFlag::INITIAL_CAPS_ALL_CHARACTERS)}};
constexpr NamedValue INPUT_MODES[] = {
    {"any", unsigned(EditBox::InputMode::ANY)},         {"email", unsigned(EditBox::InputMode::EMAIL_ADDRESS)},
    {"numeric", unsigned(EditBox::InputMode::NUMERIC)}, {"phone", unsigned(EditBox::InputMode::PHONE_NUMBER)},
    {"url", unsigned(EditBox::InputMode::URL)},         {"decimal", unsigned(EditBox::InputMode::DECIMAL)},
    {"singleLine", unsigned(EditBox::InputMode::SINGLE_LINE)}};
// These values are combined with | in readControlEvents, unlike the tables above, of which one
// entry is chosen.
constexpr NamedValue CONTROL_EVENTS[] = {
    {"touchDown", Control::TOUCH_DOWN},           {"dragInside", Control::DRAG_INSIDE},
    {"dragOutside", Control::DRAG_OUTSIDE},       {"dragEnter", Control::DRAG_ENTER},
    {"dragExit", Control::DRAG_EXIT},             {"touchUpInside", Control::TOUCH_UP_INSIDE},
    {"touchUpOutside", Control::TOUCH_UP_OUTSIDE}, {"touchCancel", Control::TOUCH_CANCEL},
    {"valueChanged", Control::VALUE_CHANGED}};

// The type is the one each key value of such a track is parsed as, so a track cannot mix value
// types.
struct TrackSpec {
    const char* name;
    TrackProperty property;
    LayoutValue::Type type;
};
constexpr TrackSpec TRACK_PROPERTIES[] = {
    {"position", TrackProperty::Position, LayoutValue::Type::Point},
    {"x", TrackProperty::X, LayoutValue::Type::Float},
    {"y", TrackProperty::Y, LayoutValue::Type::Float},
    {"scale", TrackProperty::Scale, LayoutValue::Type::Float},
    {"scaleX", TrackProperty::ScaleX, LayoutValue::Type::Float},
    {"scaleY", TrackProperty::ScaleY, LayoutValue::Type::Float},
    {"rotation", TrackProperty::Rotation, LayoutValue::Type::Float},
    {"opacity", TrackProperty::Opacity, LayoutValue::Type::Float},
    {"color", TrackProperty::Color, LayoutValue::Type::Color},
    {"visible", TrackProperty::Visible, LayoutValue::Type::Bool},
};

// Names are compared exactly, case included. When the name is missing, out is left untouched.
template <size_t N>
bool lookUp(const NamedValue (&table)[N], const std::string& name, unsigned& out) {
    for (const NamedValue& entry : table)
        if (name == entry.name) {
            out = entry.value;
            return true;
        }
    return false;
}

// Turns the parsed XML into a LayoutDocument in one pass down the tree. A bad part is logged and
// dropped or left at its default, and the compile goes on, so one mistake does not cost the whole
// layout.
class Compiler {
public:
    explicit Compiler(const std::string& path) : _path(path) {}

    // The offset is the position in the source text, which pugixml gives as a ptrdiff_t, hence
    // %td.
    void warn(const pugi::xml_node& at, const std::string& what) const {
        log("layout %s (offset %td): %s", _path.c_str(), at.offset_debug(), what.c_str());
    }

    // False means the text does not fit the kind. out may be partly written by then, so the caller
    // must drop it. The named kinds leave the switch by break and are stored at the end; the
    // others return from their case.
    bool readAttribute(const AttrSpec& spec, const pugi::xml_attribute& a, LayoutAttribute& out) const {
        out.id = spec.id;
        const char* text = a.value();
        unsigned named = 0;
        switch (spec.kind) {
            case Kind::Text:
                out.text = text;
                return true;
            case Kind::Bool:
                // Only the exact words are taken. "false" writes nothing, so number[0] keeps what
                // the fresh LayoutAttribute holds.
                if (std::string(text) == "true") out.number[0] = 1;
                else if (std::string(text) != "false") return false;
                return true;
            case Kind::Number:
                return parseNumberList(text, out.number, 1);
            case Kind::Length: {
                std::string value = text;
                // The sign is stripped before parsing and remembered as a flag: "50%" is stored as
                // 50 with percent set, not as 0.5. What it is a percentage of is left to whoever
                // applies the attribute.
                if (!value.empty() && value.back() == '%') {
                    out.percent = true;
                    value.pop_back();
                }
                return parseNumberList(value.c_str(), out.number, 1);
            }
            case Kind::Numbers2: return parseNumberList(text, out.number, 2);
            case Kind::Integer:  // INT_MAX itself is no float; the range ends below 2^31
                return parseNumberList(text, out.number, 1, INTEGER_RANGE);
            case Kind::Color: return parseNumberList(text, out.number, 3, COLOR_RANGE);
            case Kind::Numbers4: return parseNumberList(text, out.number, 4);
            case Kind::HAlign: if (!lookUp(H_ALIGNMENTS, text, named)) return false; break;
            case Kind::VAlign: if (!lookUp(V_ALIGNMENTS, text, named)) return false; break;
            case Kind::InputFlag: if (!lookUp(INPUT_FLAGS, text, named)) return false; break;
            case Kind::InputMode: if (!lookUp(INPUT_MODES, text, named)) return false; break;
        }
        // Attributes carry their numbers as floats, so the enum value is stored as one and has to
        // be cast back on use.
        out.number[0] = static_cast<float>(named);
        return true;
    }

    // On false, out is unchanged. A node then keeps its default target, while compileCallback
    // drops the whole callback.
    static bool bindTarget(const char* text, BindTarget& out) {
        std::string value = text;
        if (value == "root") out = BindTarget::Root;
        else if (value == "owner") out = BindTarget::Owner;
        else return false;
        return true;
    }

    // Splits the text at each |, comma or space and joins the bits of the known names. An unknown
    // name is logged and skipped, and the others still count.
    void readControlEvents(const pugi::xml_node& at, const std::string& text, unsigned& out) const {
        out = 0;
        size_t begin = 0;
        // begin equals the size for an empty text or after a trailing separator. substr allows
        // that position and gives an empty name, and the search then finds no further separator,
        // which ends the loop.
        while (begin <= text.size()) {
            size_t end = text.find_first_of("|, ", begin);
            std::string name = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
            unsigned bit = 0;
            // Neighbouring separators give empty names: "touchDown | dragExit" splits at 9, 10 and
            // 11, so two empty names lie between the two events and are passed over without a
            // warning.
            if (!name.empty()) {
                if (lookUp(CONTROL_EVENTS, name, bit)) out |= bit;
                else warn(at, "unknown control event \"" + name + "\"");
            }
            if (end == std::string::npos) break;
            begin = end + 1;
        }
    }

    // `depth` counts the node's ancestors; the caller keeps it under MAX_NODE_DEPTH.
    void compileNode(const pugi::xml_node& xml, LayoutNodeDesc& desc, int depth = 0) const {
        // pugixml gives -1 when it has no offset. The field is unsigned, so the value is clamped
        // to 0 rather than wrapping to a huge number.
        desc.offset = static_cast<size_t>(std::max<ptrdiff_t>(0, xml.offset_debug()));
        // Read ahead of the loop, because XML attributes come in any order and startColor may
        // stand before type.
        const bool particles = std::string(xml.attribute("type").value()) == "particles";
        for (pugi::xml_attribute a : xml.attributes()) {
            const std::string name = a.name();
            if (name == "type") desc.type = a.value();
            else if (name == "class") desc.className = a.value();
            else if (name == "name") desc.name = a.value();
            else if (name == "member") desc.member = a.value();
            else if (name == "onTap") desc.handler = a.value();
            else if (name == "memberTarget" || name == "onTapTarget") {
                // A bad value is only warned about; the target keeps its default and the node is
                // still built.
                if (!bindTarget(a.value(), name == "memberTarget" ? desc.memberTarget : desc.handlerTarget))
                    warn(xml, name + " must be root or owner, not \"" + a.value() + "\"");
            } else if (name == "controlEvents") {
                readControlEvents(xml, a.value(), desc.controlEvents);
            } else {
                const AttrSpec* spec = nullptr;
                // On a particle node startColor and endColor leave spec null and end up in the
                // settings branch below. Other table names, such as x or scale, are still ordinary
                // attributes there.
                if (!particles || !isParticleSettingNamedLikeAnAttribute(name)) spec = attrSpecNamed(name);
                LayoutAttribute attr;
                if (spec) {
                    // A value that fails to parse is not stored at all, so the node behaves as if
                    // the attribute were absent.
                    if (readAttribute(*spec, a, attr)) desc.attributes.push_back(std::move(attr));
                    else warn(xml, "bad value \"" + std::string(a.value()) + "\" for " + name);
                } else if (particles) {
                    // The names of particle settings are not known here, so name and text are kept
                    // raw, and a value is not checked at this point.
                    attr.id = LayoutAttr::ParticleSetting;
                    attr.settingName = name;
                    attr.text = a.value();
                    desc.attributes.push_back(std::move(attr));
                } else {
                    warn(xml, "unknown attribute " + name + " ignored");
                }
            }
        }
        // A class name alone is enough; the fallback is for nodes that give neither.
        if (desc.type.empty() && desc.className.empty()) {
            desc.type = "node";
            warn(xml, "node without a type is read as a plain node");
        }
        // Puts the attributes in the order of the LayoutAttr enum, whatever their order in the
        // file, so reordering the enum changes the stored order. Particle settings all share one
        // id, and the stable sort keeps them in file order.
        std::stable_sort(desc.attributes.begin(), desc.attributes.end(),
                         [](const LayoutAttribute& a, const LayoutAttribute& b) { return a.id < b.id; });

        // children() also yields comments and text, which is why the last branch checks for an
        // element before it warns.
        for (pugi::xml_node child : xml.children()) {
            const std::string element = child.name();
            if (element == "node") {
                // Bounds the recursion. The root has depth 0, so with a limit of 3 the depths 0, 1
                // and 2 are kept and a node at depth 3 is skipped.
                if (depth + 1 >= MAX_NODE_DEPTH) {
                    warn(child, "node nested deeper than " + std::to_string(MAX_NODE_DEPTH) +
                                    " levels skipped with its children");
                    continue;
                }
                // The description is built in place. The reference to back() stays valid during
                // the call, because the recursion adds to the child's own vectors and not to this
                // one.
                desc.children.emplace_back();
                compileNode(child, desc.children.back(), depth + 1);
            } else if (element == "property") {
                compileProperty(child, desc);
            } else if (child.type() == pugi::node_element) {
                warn(child, "unknown element <" + element + "> ignored");
            }
        }
    }

    // Needs a name, a known type and a value that parses as that type; otherwise the property is
    // logged and left out. Properties keep their file order, and a repeated name is stored twice.
    void compileProperty(const pugi::xml_node& xml, LayoutNodeDesc& desc) const {
        const std::string name = xml.attribute("name").value();
        LayoutValue::Type type;
        LayoutValue value;
        if (name.empty()) return warn(xml, "property without a name ignored");
        if (!LayoutValue::typeFromName(xml.attribute("type").value(), type))
            return warn(xml, "property " + name + " has an unknown type \"" + xml.attribute("type").value() + "\"");
        if (!LayoutValue::parse(type, xml.attribute("value").value(), value))
            return warn(xml, "property " + name + " has a bad value \"" + xml.attribute("value").value() + "\"");
        desc.properties.emplace_back(name, std::move(value));
    }

    // A number attribute of a timeline element: its default when absent, false (logged) when bad.
    bool readNumber(const pugi::xml_node& xml, const char* name, NumberRange range, float fallback, float& out) const {
        pugi::xml_attribute a = xml.attribute(name);
        // The fallback is written first, so an absent attribute counts as success with its
        // default.
        out = fallback;
        if (!a) return true;
        if (parseNumber(a.value(), out, range)) return true;
        warn(xml, std::string("bad value \"") + a.value() + "\" for " + name);
        return false;
    }

    // An absent or empty attribute means false. On any other bad word out is left as it was and
    // the result is false, which compileTimeline ignores, so the timeline keeps the field's
    // default.
    bool readFlag(const pugi::xml_node& xml, const char* name, bool& out) const {
        const std::string value = xml.attribute(name).value();
        if (value.empty() || value == "false") out = false;
        else if (value == "true") out = true;
        else {
            warn(xml, "bad value \"" + value + "\" for " + name);
            return false;
        }
        return true;
    }

    // A bad time or value drops the key, since it could not be placed or applied. A bad easing or
    // rate is only logged, and the key stays.
    void compileKey(const pugi::xml_node& keyXml, LayoutValue::Type type, LayoutTrack& track) const {
        LayoutKeyframe key;
        // A key without a time sits at 0.
        if (!readNumber(keyXml, "time", TIME_RANGE, 0, key.time)) return warn(keyXml, "key ignored");
        if (!LayoutValue::parse(type, keyXml.attribute("value").value(), key.value))
            return warn(keyXml, "bad key value \"" + std::string(keyXml.attribute("value").value()) + "\" ignored");
        const std::string easing = keyXml.attribute("easing").as_string("Linear");
        // Instant is a flag of the key and not an easing type, so it is tested before the look-up
        // by name. An absent easing has already become "Linear".
        if (easing == "Instant") key.instant = true;
        else if (!easeTypeFromName(easing, key.easing)) warn(keyXml, "unknown easing \"" + easing + "\"");
        // The result is ignored on purpose: a bad rate is logged but does not cost the key.
        readNumber(keyXml, "rate", EASING_RATE_RANGE, DEFAULT_EASING_RATE, key.rate);
        track.keys.push_back(std::move(key));
    }

    // The property decides the type of the keys, so it is resolved before any key is read. Whether
    // the node exists is not checked here; that happens when the timelines are attached to a tree.
    void compileTrack(const pugi::xml_node& trackXml, LayoutTimeline& timeline) const {
        LayoutTrack track;
        track.node = trackXml.attribute("node").value();
        const std::string property = trackXml.attribute("property").value();
        const TrackSpec* spec = nullptr;
        for (const TrackSpec& s : TRACK_PROPERTIES)
            if (property == s.name) spec = &s;
        if (!spec) return warn(trackXml, "unknown track property \"" + property + "\" ignored");
        track.property = spec->property;
        for (pugi::xml_node keyXml : trackXml.children("key")) compileKey(keyXml, spec->type, track);
        // Keys may stand in any order in the file. coverKeys relies on the last one being the
        // latest. Keys of equal time keep their file order.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const LayoutKeyframe& a, const LayoutKeyframe& b) { return a.time < b.time; });
        // A track left without keys is dropped, because coverKeys calls back() on the keys of each
        // stored track.
        if (!track.keys.empty()) timeline.tracks.push_back(std::move(track));
    }

    // Drops the callback if its handler is missing or its time or target is bad, so a stored key
    // has a handler name and a time in range.
    void compileCallback(const pugi::xml_node& xml, LayoutTimeline& timeline) const {
        LayoutCallbackKey key;
        key.offset = static_cast<size_t>(std::max<ptrdiff_t>(0, xml.offset_debug()));
        key.handler = xml.attribute("handler").value();
        if (key.handler.empty()) return warn(xml, "callback without a handler ignored");
        if (!readNumber(xml, "time", TIME_RANGE, 0, key.time)) return warn(xml, "callback ignored");
        // An absent target keeps the key's default. A wrong one drops the callback, where a node
        // would fall back to its default target.
        if (xml.attribute("target") && !bindTarget(xml.attribute("target").value(), key.target))
            return warn(xml, std::string("callback target must be root or owner, not \"") +
                                 xml.attribute("target").value() + "\"; callback ignored");
        timeline.callbacks.push_back(std::move(key));
    }

    // Keys past the duration lengthen the timeline, so every key is reached.
    void coverKeys(const pugi::xml_node& xml, LayoutTimeline& timeline) const {
        float last = 0;
        // back() is the latest key, as compileTrack stores sorted tracks that are not empty.
        for (const LayoutTrack& track : timeline.tracks) last = std::max(last, track.keys.back().time);
        for (const LayoutCallbackKey& key : timeline.callbacks) last = std::max(last, key.time);
        // With a duration of 1 and a last key at 1.5 the timeline becomes 1.5 s long. One without
        // a duration starts from 0 and so takes the time of its last key or callback, with the
        // same warning.
        if (last <= timeline.duration) return;
        warn(xml, "timeline " + timeline.name + " has keys up to " + std::to_string(last) + " s, past its duration " +
                      std::to_string(timeline.duration) + " s; the duration grows to cover them");
        timeline.duration = last;
    }

    // Without a name a timeline could not be played, and with a bad duration its end would be
    // unknown, so either drops it whole. Bad flags are only logged.
    void compileTimeline(const pugi::xml_node& xml, LayoutDocument& doc) const {
        LayoutTimeline timeline;
        timeline.name = xml.attribute("name").value();
        if (timeline.name.empty()) return warn(xml, "timeline without a name ignored");
        if (!readNumber(xml, "duration", TIME_RANGE, 0, timeline.duration))
            return warn(xml, "timeline " + timeline.name + " ignored");
        readFlag(xml, "autoplay", timeline.autoplay);
        readFlag(xml, "loop", timeline.loop);
        timeline.next = xml.attribute("next").value();
        // A looping timeline starts again at its end and so does not hand over; clearing next
        // keeps the two settings from competing during playback.
        if (timeline.loop && !timeline.next.empty()) {
            warn(xml, "timeline " + timeline.name + " loops, so its next \"" + timeline.next + "\" is ignored");
            timeline.next.clear();
        }
        for (pugi::xml_node child : xml.children()) {
            const std::string element = child.name();
            if (element == "track") compileTrack(child, timeline);
            else if (element == "callback") compileCallback(child, timeline);
            else if (child.type() == pugi::node_element) warn(child, "unknown element <" + element + "> ignored");
        }
        // Playback fires callbacks in time order, so they are sorted here once. Callbacks of equal
        // time keep their file order.
        std::stable_sort(timeline.callbacks.begin(), timeline.callbacks.end(),
                         [](const LayoutCallbackKey& a, const LayoutCallbackKey& b) { return a.time < b.time; });
        // Runs after the loop, because it needs all tracks and callbacks, and before the timeline
        // is moved into the document.
        coverKeys(xml, timeline);
        doc.timelines.push_back(std::move(timeline));
    }

    // A chain to a timeline the file does not have is dropped, so playback never looks for it.
    void checkChains(const pugi::xml_node& layout, LayoutDocument& doc) const {
        // A chain may name a timeline further down the file, so this can run only after all of
        // them are compiled. A timeline that chains to itself passes the check.
        for (LayoutTimeline& timeline : doc.timelines)
            if (!timeline.next.empty() && !doc.findTimeline(timeline.next)) {
                warn(layout, "timeline " + timeline.name + " chains to \"" + timeline.next +
                                 "\", which the file does not have; the chain is dropped");
                timeline.next.clear();
            }
    }

    void compileLayout(const pugi::xml_node& layout, LayoutDocument& doc) const {
        for (pugi::xml_node child : layout.children()) {
            const std::string element = child.name();
            if (element == "node") {
                // The first root wins. Timelines may stand before or after it, as their nodes are
                // stored by name and not looked up here.
                if (doc.hasRoot) {
                    warn(child, "a second root node is ignored");
                    continue;
                }
                compileNode(child, doc.root);
                doc.hasRoot = true;
            } else if (element == "timeline") {
                compileTimeline(child, doc);
            } else if (child.type() == pugi::node_element) {
                warn(child, "unknown element <" + element + "> ignored");
            }
        }
        checkChains(layout, doc);
    }

private:
    // Held by reference: the string must outlive the compiler. In LayoutDocument::compile both
    // live for the same call.
    const std::string& _path;
};

// Both maps share the same documents. Two names that resolve to one path have two entries in
// byName but one compiled document.
struct CacheState {
    std::unordered_map<std::string, std::shared_ptr<const LayoutDocument>> documents;  // by full path
    // By the name asked for, so a repeated read neither searches nor touches the disk; packaged
    // layouts do not change under a running game, and any change of the file look-up empties it.
    std::unordered_map<std::string, std::shared_ptr<const LayoutDocument>> byName;
    unsigned long lookupGeneration = 0;  // the file look-up the documents were found with
};

// A function-local static is built on first use, so a load during the start-up of other globals
// does not find it unconstructed.
CacheState& cacheState() {
    static CacheState state;
    return state;
}

}  // namespace

// A particle setting has no row in the table, since its real name is in the attribute's
// settingName, so it gets a general label. An id without a row gives "?" rather than null, so the
// result can go straight into a log line.
const char* layoutAttrName(LayoutAttr id) {
    if (id == LayoutAttr::ParticleSetting) return "(particle setting)";
    for (const AttrSpec& s : ATTRIBUTES)
        if (s.id == id) return s.name;
    return "?";
}

// The first match wins, so a later timeline of the same name is not reached this way. The pointer
// leads into the document's own vector and is good only while the document lives.
const LayoutTimeline* LayoutDocument::findTimeline(const std::string& name) const {
    for (const LayoutTimeline& t : timelines)
        if (t.name == name) return &t;
    return nullptr;
}

// The result is not null, even for broken XML: pugixml keeps what it parsed before the error, and
// that part is compiled. Callers tell an unusable layout by hasRoot.
std::shared_ptr<const LayoutDocument> LayoutDocument::compile(const std::string& text, const std::string& path) {
    auto doc = std::make_shared<LayoutDocument>();
    doc->path = path;
    pugi::xml_document xml;
    pugi::xml_parse_result parsed = xml.load_buffer(text.data(), text.size());
    if (!parsed)
        log("layout %s: parse error at offset %td: %s (reading what was parsed)", path.c_str(), parsed.offset,
            parsed.description());
    Compiler compiler(path);
    // If nothing was parsed this is an empty node whose name matches neither case, so the document
    // stays without a root.
    pugi::xml_node top = xml.document_element();
    if (std::string(top.name()) == "layout") {
        compiler.compileLayout(top, *doc);
    } else if (std::string(top.name()) == "node") {
        // A file may consist of a bare node. It then has no timelines, so there are no chains to
        // check.
        compiler.compileNode(top, doc->root);
        doc->hasRoot = true;
    }
    if (!doc->hasRoot) log("layout %s holds no root node", path.c_str());
    return doc;
}

// Tries the name asked for, then the resolved path, then the disk. A failure gives null and is not
// cached, so the next call tries again.
std::shared_ptr<const LayoutDocument> LayoutCache::load(const std::string& fileName) {
    CacheState& state = cacheState();
    FileUtils* files = FileUtils::getInstance();
    // Must come before the look-up by name: after a change the same name may resolve to another
    // file. Documents still held elsewhere stay alive through their shared pointers.
    if (files->getLookupGeneration() != state.lookupGeneration) {
        state.documents.clear();
        state.byName.clear();
        state.lookupGeneration = files->getLookupGeneration();
    }
    auto known = state.byName.find(fileName);
    if (known != state.byName.end()) return known->second;
    std::string path = files->fullPathForFilename(fileName);
    if (path.empty()) {
        log("layout file not found: %s", fileName.c_str());
        return nullptr;
    }
    auto found = state.documents.find(path);
    if (found != state.documents.end()) {
        // The file was compiled earlier under another name. Recording this name too lets the next
        // call skip the path search.
        state.byName.emplace(fileName, found->second);
        return found->second;
    }
    auto contents = files->getContents(path);
    if (!contents) {
        log("layout file could not be read: %s", path.c_str());
        return nullptr;
    }
    auto doc = LayoutDocument::compile(*contents, path);
    state.documents.emplace(path, doc);
    state.byName.emplace(fileName, doc);
    return doc;
}

// Both maps are emptied together, since a document left in byName would still be handed out.
// Layouts in use keep theirs, and the next load compiles a new one.
void LayoutCache::purge() {
    cacheState().documents.clear();
    cacheState().byName.clear();
}

// Counts files, not names: one file loaded under two names counts once.
size_t LayoutCache::size() { return cacheState().documents.size(); }

}  // namespace eng
