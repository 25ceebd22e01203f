// The loader of a game class, for a loader library of one's own: the root kind's engine
// loader, creating a new T instead. readLayout needs none of this; it registers its own.
#pragma once

#include <type_traits>

#include "engine/layout/NodeLoader.h"
#include "frame/kit/Create.h"

template <class T, class RootLoader = eng::LayerLoader>
class LayoutNodeLoader : public RootLoader {
public:
    static_assert(std::is_base_of_v<typename RootLoader::NodeType, T>,
                  "a layout class must derive from the node kind its root loader applies attributes to");
    static LayoutNodeLoader* create() { return kit::createAutoreleased<LayoutNodeLoader>(); }
    eng::Node* createNode(eng::Node* parent, eng::LayoutReader* reader) override {
        return kit::createAutoreleased<T>();
    }
};
