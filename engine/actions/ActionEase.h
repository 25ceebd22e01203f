// Easing wrappers: they map the inner action's time through an easing curve.
#pragma once

#include <string>

#include "engine/actions/Action.h"

namespace eng {

namespace easing {
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
}  // namespace easing

// The curves by name, for timelines in layout files ("EaseIn", "BounceOut", ...; "Linear").
enum class EaseType {
    Linear, In, Out, InOut, BounceIn, BounceOut, BounceInOut, BackIn, BackOut, BackInOut,
    ElasticIn, ElasticOut, ElasticInOut, SineIn, SineOut, SineInOut
};
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1. `rate` is the exponent of
// In, Out and InOut; the elastic curves use their default period here.
float applyEasing(EaseType type, float t, float rate = 2.0f);
bool easeTypeFromName(const std::string& name, EaseType& out);

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return _inner; }

protected:
    bool initWithAction(ActionInterval* action, EaseType type, float rate);
    ActionInterval* _inner = nullptr;
    EaseType _type = EaseType::Linear;
    float _rate = 2;  // the exponent, or the period of an elastic curve
};

#define GF_DECLARE_EASE(Name)                                  \
    class Name : public ActionEase {                           \
    public:                                                    \
        static Name* create(ActionInterval* action);           \
        Name* clone() const override;                          \
    };
#define GF_DECLARE_RATE_EASE(Name)                             \
    class Name : public ActionEase {                           \
    public:                                                    \
        static Name* create(ActionInterval* action, float rate); \
        Name* clone() const override;                          \
    };

GF_DECLARE_RATE_EASE(EaseIn)
GF_DECLARE_RATE_EASE(EaseOut)
GF_DECLARE_RATE_EASE(EaseInOut)
GF_DECLARE_EASE(EaseBounceIn)
GF_DECLARE_EASE(EaseBounceOut)
GF_DECLARE_EASE(EaseBounceInOut)
GF_DECLARE_EASE(EaseBackIn)
GF_DECLARE_EASE(EaseBackOut)
GF_DECLARE_EASE(EaseBackInOut)
GF_DECLARE_EASE(EaseSineIn)
GF_DECLARE_EASE(EaseSineOut)
GF_DECLARE_EASE(EaseSineInOut)

// Elastic easings take a period (0.3 by default).
class EaseElasticIn : public ActionEase {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    EaseElasticIn* clone() const override;
};
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticOut* clone() const override;
};
class EaseElasticInOut : public ActionEase {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticInOut* clone() const override;
};

#undef GF_DECLARE_EASE
#undef GF_DECLARE_RATE_EASE

}  // namespace eng
