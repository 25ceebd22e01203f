// Holders of plain, unretained pointers to Refs: the scheduler, the action manager and the
// notification centre. Every Ref tells them when it dies. In debug builds a dying Ref also
// asks each of them whether it still holds it and logs the one that does: that holder would
// later call into a dead object.
#pragma once

namespace eng {

class Ref;

class RefHolder {
public:
    virtual ~RefHolder() = default;
    virtual const char* refHolderName() const = 0;  // for the log line: "the <name> still holds it"
    virtual bool holdsRef(const Ref* object) const = 0;
    // The object is being destroyed (its own destructors have run).
    virtual void refDestroyed(const Ref* object) {}
};

namespace refholders {

#ifdef NDEBUG
constexpr bool LIFETIME_CHECKS = false;
#else
constexpr bool LIFETIME_CHECKS = true;
#endif

void add(RefHolder* holder);
void remove(RefHolder* holder);
// Called by ~Ref.
void refDestroyed(const Ref* object);

}  // namespace refholders

}  // namespace eng
