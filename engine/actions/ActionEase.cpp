// Easing curves and the ease actions that wrap an interval action.
#include "engine/actions/ActionEase.h"

#include <cmath>
#include <numbers>

#include "engine/actions/ActionSupport.h"

namespace eng {

using actiondetail::autoreleased;

namespace {

// Maps linear progress through easing curves and lets an action play another one along such a
// curve. Each curve takes progress from 0 to 1 and returns 0 and 1 exactly at the two ends, though
// some leave that range in between. The curves can be called directly, chosen by type or looked up
// by name. An ease action keeps the clock itself and passes only the curved value to the action it
// wraps, which it retains, starts and stops along with itself.
constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK_OVERSHOOT = 1.70158f;
// The in-out curve halves the height of each half, so it needs a larger constant to keep a similar
// swing: both values give a dip of about 10 percent of the full range.
constexpr float BACK_IN_OUT_OVERSHOOT = BACK_OVERSHOOT * 1.525f;
// One swing takes 0.3 of the curve's progress; the in-out form runs through its input twice as
// fast, so there a swing takes 0.15.
constexpr float DEFAULT_ELASTIC_PERIOD = 0.3f;

// Bounce parabolas: each bounce lands at 1 and rebounds to a quarter of the previous height.
constexpr float BOUNCE_STRETCH = 7.5625f;
// The four arcs take 1, 1, 0.5 and 0.25 parts of this span. BOUNCE_STRETCH is its square, so the
// first arc reaches exactly 1 at 1 / 2.75; changing one without the other breaks the joins.
constexpr float BOUNCE_SPAN = 2.75f;

// The formulas round to values near, not at, their ends; the ends are pinned so end values land exactly.
template <class Curve>
float pinned(float t, Curve curve) {
    // Exact comparison is enough, because an interval's last step passes the literal 1. Without
    // the pin, the elastic-in factor at t = 0 would still be 2^-10, about 0.001.
    if (t == 0) return 0;
    if (t == 1) return 1;
    return curve(t);
}

bool isElastic(EaseType type) {
    return type == EaseType::ElasticIn || type == EaseType::ElasticOut || type == EaseType::ElasticInOut;
}

// `param` is the rate for In/Out/InOut and the period for the elastic curves.
float ease(EaseType type, float t, float param) {
    switch (type) {
        case EaseType::Linear: return t;
        case EaseType::In: return easing::easeIn(t, param);
        case EaseType::Out: return easing::easeOut(t, param);
        case EaseType::InOut: return easing::easeInOut(t, param);
        case EaseType::BounceIn: return easing::bounceIn(t);
        case EaseType::BounceOut: return easing::bounceOut(t);
        case EaseType::BounceInOut: return easing::bounceInOut(t);
        case EaseType::BackIn: return easing::backIn(t);
        case EaseType::BackOut: return easing::backOut(t);
        case EaseType::BackInOut: return easing::backInOut(t);
        case EaseType::ElasticIn: return easing::elasticIn(t, param);
        case EaseType::ElasticOut: return easing::elasticOut(t, param);
        case EaseType::ElasticInOut: return easing::elasticInOut(t, param);
        case EaseType::SineIn: return easing::sineIn(t);
        case EaseType::SineOut: return easing::sineOut(t);
        case EaseType::SineInOut: return easing::sineInOut(t);
    }
    // A value that matches no case behaves as linear.
    return t;
}

struct EaseName {
    const char* name;
    EaseType type;
};
// The three power curves carry an Ease prefix in their names, while the others are spelled like
// their enumerators.
constexpr EaseName EASE_NAMES[] = {
    {"Linear", EaseType::Linear},           {"EaseIn", EaseType::In},
    {"EaseOut", EaseType::Out},             {"EaseInOut", EaseType::InOut},
    {"BounceIn", EaseType::BounceIn},       {"BounceOut", EaseType::BounceOut},
    {"BounceInOut", EaseType::BounceInOut}, {"BackIn", EaseType::BackIn},
    {"BackOut", EaseType::BackOut},         {"BackInOut", EaseType::BackInOut},
    {"ElasticIn", EaseType::ElasticIn},     {"ElasticOut", EaseType::ElasticOut},
    {"ElasticInOut", EaseType::ElasticInOut}, {"SineIn", EaseType::SineIn},
    {"SineOut", EaseType::SineOut},         {"SineInOut", EaseType::SineInOut},
};

}  // namespace

namespace easing {

// With rate 2, t = 0.5 gives 0.25: slow at first, then faster. A rate of 1 is linear.
float easeIn(float t, float rate) {
    return pinned(t, [rate](float x) { return std::pow(x, rate); });
}

// Uses the inverse exponent, which makes it the inverse function of easeIn at the same rate: with
// rate 2, t = 0.25 gives 0.5.
float easeOut(float t, float rate) {
    return pinned(t, [rate](float x) { return std::pow(x, 1 / rate); });
}

// Each half is a power curve scaled to half size, the second one mirrored so that they meet at
// 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float easeInOut(float t, float rate) {
    return pinned(t, [rate](float x) {
        x *= 2;
        if (x < 1) return 0.5f * std::pow(x, rate);
        return 1 - 0.5f * std::pow(2 - x, rate);
    });
}

float bounceOut(float t) {
    return pinned(t, [](float x) {
        if (x < 1 / BOUNCE_SPAN) return BOUNCE_STRETCH * x * x;
        if (x < 2 / BOUNCE_SPAN) {
            // Moves x to the middle of the second arc, where the value dips to 0.75. At both edges
            // the offset is 0.5 / 2.75, which adds 0.25 and brings the value back to 1; the later
            // arcs work the same way with shallower dips.
            x -= 1.5f / BOUNCE_SPAN;
            return BOUNCE_STRETCH * x * x + 0.75f;
        }
        if (x < 2.5f / BOUNCE_SPAN) {
            x -= 2.25f / BOUNCE_SPAN;
            return BOUNCE_STRETCH * x * x + 0.9375f;
        }
        x -= 2.625f / BOUNCE_SPAN;
        return BOUNCE_STRETCH * x * x + 0.984375f;
    });
}

// Plays bounceOut backwards and upside down, so the small bounces come first.
float bounceIn(float t) {
    return pinned(t, [](float x) { return 1 - bounceOut(1 - x); });
}

float bounceInOut(float t) {
    return pinned(t, [](float x) {
        if (x < 0.5f) return (1 - bounceOut(1 - 2 * x)) * 0.5f;
        return bounceOut(2 * x - 1) * 0.5f + 0.5f;
    });
}

// Negative while x is below about 0.63, so the motion first pulls back: t = 0.5 gives about
// -0.088.
float backIn(float t) {
    return pinned(t, [](float x) { return x * x * ((BACK_OVERSHOOT + 1) * x - BACK_OVERSHOOT); });
}

// The mirror image of backIn, passing 1 before it settles: t = 0.5 gives about 1.088.
float backOut(float t) {
    return pinned(t, [](float x) {
        x -= 1;
        return x * x * ((BACK_OVERSHOOT + 1) * x + BACK_OVERSHOOT) + 1;
    });
}

float backInOut(float t) {
    return pinned(t, [](float x) {
        const float s = BACK_IN_OUT_OVERSHOOT;
        x *= 2;
        if (x < 1) return x * x * ((s + 1) * x - s) / 2;
        x -= 2;
        return x * x * ((s + 1) * x + s) / 2 + 1;
    });
}

float elasticIn(float t, float period) {
    // Replaces a zero or negative period, since the formula divides by it.
    if (period <= 0) period = DEFAULT_ELASTIC_PERIOD;
    return pinned(t, [period](float x) {
        // A quarter-period shift puts the sine at -1 when x is 0, which makes the curve arrive at
        // 1.
        const float s = period / 4;
        x -= 1;
        return -std::pow(2.0f, 10 * x) * std::sin((x - s) * 2 * PI / period);
    });
}

float elasticOut(float t, float period) {
    if (period <= 0) period = DEFAULT_ELASTIC_PERIOD;
    return pinned(t, [period](float x) {
        const float s = period / 4;
        // The swing around 1 dies away as the power shrinks. With period 0.3, t = 0.15 is a peak:
        // 2^-1.5 + 1, about 1.35.
        return std::pow(2.0f, -10 * x) * std::sin((x - s) * 2 * PI / period) + 1;
    });
}

float elasticInOut(float t, float period) {
    if (period <= 0) period = DEFAULT_ELASTIC_PERIOD;
    return pinned(t, [period](float x) {
        const float s = period / 4;
        // Puts the middle of the curve at 0; both branches give 0.5 there, so they join without a
        // jump.
        x = x * 2 - 1;
        if (x < 0) return -0.5f * std::pow(2.0f, 10 * x) * std::sin((x - s) * 2 * PI / period);
        return std::pow(2.0f, -10 * x) * std::sin((x - s) * 2 * PI / period) * 0.5f + 1;
    });
}

float sineIn(float t) {
    return pinned(t, [](float x) { return 1 - std::cos(x * PI / 2); });
}

float sineOut(float t) {
    return pinned(t, [](float x) { return std::sin(x * PI / 2); });
}

// Half a cosine wave, flat at both ends and 0.5 in the middle.
float sineInOut(float t) {
    return pinned(t, [](float x) { return -0.5f * (std::cos(PI * x) - 1); });
}

}  // namespace easing

// Elastic curves read the parameter as a period, so the rate is not passed on to them and the
// default period is used.
float applyEasing(EaseType type, float t, float rate) {
    return ease(type, t, isElastic(type) ? DEFAULT_ELASTIC_PERIOD : rate);
}

// The match is exact and case-sensitive. An unknown name returns false and leaves out unchanged,
// so a caller can preset a fallback.
bool easeTypeFromName(const std::string& name, EaseType& out) {
    for (const EaseName& entry : EASE_NAMES) {
        if (name == entry.name) {
            out = entry.type;
            return true;
        }
    }
    return false;
}

// --- ease actions ---

bool ActionEase::initWithAction(ActionInterval* action, EaseType type, float rate) {
    // Retained here and released in the destructor, so the wrapped action lives as long as this
    // one.
    action->retain();
    _inner = action;
    _type = type;
    _rate = rate;
    // Copies the wrapped action's duration, because from here on only this action's clock counts.
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

// Stops the wrapped action first, so that it can undo temporary changes, as Blink does with
// visibility.
void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

// Calls update and not step, so the wrapped action never advances its own clock. Nothing follows
// the call, since it may stop this action.
void ActionEase::update(float t) { _inner->update(ease(_type, t, _rate)); }

// For curves that take no parameter, so the 0 stored as rate goes unread. The clone wraps a clone
// of the inner action, because two runs sharing one inner action would overwrite each other's
// start values.
#define GF_DEFINE_EASE(Name, Type)                                \
    Name* Name::create(ActionInterval* action) {                  \
        auto* eased = new Name;                                   \
        eased->initWithAction(action, EaseType::Type, 0);         \
        return autoreleased(eased);                               \
    }                                                             \
    Name* Name::clone() const { return create(_inner->clone()); }
// The parameter is kept in _rate, so clones repeat it; for the elastic types it is the period, and
// 0 or less selects the default.
#define GF_DEFINE_PARAM_EASE(Name, Type)                          \
    Name* Name::create(ActionInterval* action, float param) {     \
        auto* eased = new Name;                                   \
        eased->initWithAction(action, EaseType::Type, param);     \
        return autoreleased(eased);                               \
    }                                                             \
    Name* Name::clone() const { return create(_inner->clone(), _rate); }

GF_DEFINE_PARAM_EASE(EaseIn, In)
GF_DEFINE_PARAM_EASE(EaseOut, Out)
GF_DEFINE_PARAM_EASE(EaseInOut, InOut)
GF_DEFINE_EASE(EaseBounceIn, BounceIn)
GF_DEFINE_EASE(EaseBounceOut, BounceOut)
GF_DEFINE_EASE(EaseBounceInOut, BounceInOut)
GF_DEFINE_EASE(EaseBackIn, BackIn)
GF_DEFINE_EASE(EaseBackOut, BackOut)
GF_DEFINE_EASE(EaseBackInOut, BackInOut)
GF_DEFINE_EASE(EaseSineIn, SineIn)
GF_DEFINE_EASE(EaseSineOut, SineOut)
GF_DEFINE_EASE(EaseSineInOut, SineInOut)
GF_DEFINE_PARAM_EASE(EaseElasticIn, ElasticIn)
GF_DEFINE_PARAM_EASE(EaseElasticOut, ElasticOut)
GF_DEFINE_PARAM_EASE(EaseElasticInOut, ElasticInOut)

#undef GF_DEFINE_EASE
#undef GF_DEFINE_PARAM_EASE

}  // namespace eng
