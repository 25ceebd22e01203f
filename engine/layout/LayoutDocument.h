// The compiled form of a layout file: every attribute read into its typed value once, so
// building nodes from it parses nothing. Documents are cached by full path (see LayoutCache).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/layout/LayoutValue.h"

namespace eng {

// Attribute ids, in the order they are applied to a node: what sets a node's content (image,
// text, font) comes before sizes, sizes before placement, so a later one is never undone.
enum class LayoutAttr : uint8_t {
    File, TextureRect, Insets, Normal, Selected, Disabled,
    Font, FontSize, Text, LabelWidth, Alignment, VAlignment, Dimensions, Stroke, Shadow,
    Title, TitleColor, Background, BackgroundHighlighted, BackgroundDisabled, BackgroundSelected,
    Placeholder, MaxLength, InputFlag, InputMode, FontColor, PlaceholderColor,
    StartColor, EndColor, StartOpacity, EndOpacity, Vector,
    ParticleSetting, Active, AutoRemove,
    Width, Height,
    AnchorX, AnchorY, X, Y, ScaleX, ScaleY, Scale, Rotation, Z, Tag,
    Visible, Opacity, Color, CascadeOpacity, CascadeColor, IgnoreAnchor, FlipX, FlipY,
    TouchEnabled, TouchPriority, KeypadEnabled, Enabled, ZoomOnTouchDown,
};

// The name an attribute has in a file.
const char* layoutAttrName(LayoutAttr id);

struct LayoutAttribute {
    LayoutAttr id;
    bool percent = false;        // a length given in % of the parent's size
    float number[4] = {0, 0, 0, 0};
    std::string text;            // file names, texts, particle setting values
    std::string settingName;     // particle settings: the setting's name
};

enum class BindTarget : uint8_t { Root, Owner };

struct LayoutNodeDesc {
    std::string type;        // engine kind ("sprite", ...)
    std::string className;   // custom class, "" for none
    std::string name;
    std::string member;      // member to bind to, "" for none
    BindTarget memberTarget = BindTarget::Root;
    std::string handler;     // menu or control handler name
    BindTarget handlerTarget = BindTarget::Root;
    unsigned controlEvents = 0;  // control events of the handler (0: touch up inside)
    std::vector<LayoutAttribute> attributes;  // sorted by id
    std::vector<std::pair<std::string, LayoutValue>> properties;
    std::vector<LayoutNodeDesc> children;
    size_t offset = 0;  // in the file, for messages
};

enum class TrackProperty : uint8_t { Position, X, Y, Scale, ScaleX, ScaleY, Rotation, Opacity, Color, Visible };

struct LayoutKeyframe {
    float time = 0;
    LayoutValue value;
    EaseType easing = EaseType::Linear;
    float rate = 2;
    bool instant = false;  // holds its value until the next key
};

struct LayoutTrack {
    std::string node;  // name anywhere in the tree, a path of names joined by '/', or "" for the root
    TrackProperty property = TrackProperty::Position;
    std::vector<LayoutKeyframe> keys;  // sorted by time
};

// A key that calls a handler of the root (or the owner) when the timeline passes its time.
struct LayoutCallbackKey {
    float time = 0;
    std::string handler;  // resolved as a menu handler: void (Ref::*)(Ref* sender), sender = the root
    BindTarget target = BindTarget::Root;
    size_t offset = 0;  // in the file, for messages
};

struct LayoutTimeline {
    std::string name;
    float duration = 0;  // covers every key: a later key makes it longer (logged)
    bool autoplay = false;
    bool loop = false;     // starts again at its end, for ever
    std::string next;      // the timeline that plays when this one ends, "" for none
    std::vector<LayoutTrack> tracks;
    std::vector<LayoutCallbackKey> callbacks;  // sorted by time
};

// Limits of what a file may ask for; past them the file is refused in part, with a log line.
inline constexpr int MAX_NODE_DEPTH = 64;                // nodes nested deeper are skipped
inline constexpr float MAX_TIMELINE_SECONDS = 3600;      // durations and key times
inline constexpr NumberRange EASING_RATE_RANGE{0.01f, 100};

struct LayoutDocument {
    std::string path;
    bool hasRoot = false;
    LayoutNodeDesc root;
    std::vector<LayoutTimeline> timelines;

    const LayoutTimeline* findTimeline(const std::string& name) const;
    // Compiles XML text; problems are logged with the file name and offset and reading goes on.
    static std::shared_ptr<const LayoutDocument> compile(const std::string& text, const std::string& path);
};

// Compiled documents by full path. The file is found through the search paths; a change of the
// search paths empties the cache, and purge() does so on demand.
class LayoutCache {
public:
    // Null (and logged) when the file is missing.
    static std::shared_ptr<const LayoutDocument> load(const std::string& fileName);
    static void purge();
    static size_t size();
};

}  // namespace eng
