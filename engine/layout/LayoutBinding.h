// The questions a layout reader asks while it builds a file's tree: the game class at the root
// (or the owner) binds named nodes to its members, resolves handler names to its operations,
// takes custom properties, and hears when the tree is complete. Each answer concerns only
// the given target; for any other target a class declines (false / null).
#pragma once

#include <cstring>

#include "engine/base/Log.h"
#include "engine/layout/LayoutValue.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Control.h"

namespace eng {

class NodeLoader;

class MemberBinder {
public:
    virtual ~MemberBinder() = default;
    // True when the member name is one of the target's (even when the node had the wrong kind).
    virtual bool bindMember(Ref* target, const char* memberName, Node* node) = 0;
    // Custom properties of the node itself; they arrive before its children are built.
    virtual bool bindCustomProperty(Ref* target, const char* name, const LayoutValue& value) { return false; }
};

class HandlerResolver {
public:
    virtual ~HandlerResolver() = default;
    virtual MenuHandler resolveMenuHandler(Ref* target, const char* name) { return nullptr; }
    virtual ControlHandler resolveControlHandler(Ref* target, const char* name) { return nullptr; }
};

class LoadListener {
public:
    virtual ~LoadListener() = default;
    virtual void onLayoutLoaded(Node* node, NodeLoader* loader) = 0;
};

// The location line of a member bound to a node of the wrong kind: "%s function:%s line:%d".
void logBindingMismatch(const char* file, const char* function, int line);

}  // namespace eng

// Inside bindMember(Ref* target, const char* memberName, Node* node): binds `node` to MEMBER
// when the name matches, cast to TYPE; a node of another kind leaves MEMBER null and logs the
// location line. The node is owned by the tree: no reference is added.
#define GF_BIND_MEMBER(TARGET, NAME, MEMBER_NAME, TYPE, MEMBER)                                 \
    do {                                                                                        \
        if ((TARGET) == this && std::strcmp((NAME), (MEMBER_NAME)) == 0) {                      \
            MEMBER = dynamic_cast<TYPE>(node);                                                  \
            if (!(MEMBER)) ::eng::logBindingMismatch(::eng::baseName(__FILE__), __func__, __LINE__); \
            return true;                                                                        \
        }                                                                                       \
    } while (0)

// Inside resolveMenuHandler / resolveControlHandler: returns the operation whose name matches.
#define GF_BIND_MENU_SELECTOR(TARGET, NAME, SELECTOR_NAME, METHOD)                              \
    do {                                                                                        \
        if ((TARGET) == this && std::strcmp((NAME), (SELECTOR_NAME)) == 0) return GF_MENU_HANDLER(METHOD); \
    } while (0)
#define GF_BIND_CONTROL_SELECTOR(TARGET, NAME, SELECTOR_NAME, METHOD)                           \
    do {                                                                                        \
        if ((TARGET) == this && std::strcmp((NAME), (SELECTOR_NAME)) == 0) return GF_CONTROL_HANDLER(METHOD); \
    } while (0)
