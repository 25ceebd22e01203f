// The loader library and the table of the engine's loaders by type name.
#include "engine/layout/LoaderLibrary.h"

#include <functional>

namespace eng {

namespace {

// Keeps two tables of loaders, one by custom class name and one by engine type name, and picks the
// loader for a node from them. The default libraries are filled by walking ENGINE_LOADERS, whose
// function pointers build fresh loaders for each library. Registrations in both tables go through
// put, which takes the reference that unregistering, replacing or destroying the library gives
// back. findLoader tries the class table first and then the type table.
template <class L>
NodeLoader* make() {
    return new L;
}

struct TypeEntry {
    const char* type;
    NodeLoader* (*make)();
};

constexpr TypeEntry ENGINE_LOADERS[] = {
    {"node", make<NodeLoader>},
    {"layer", make<LayerLoader>},
    {"layercolor", make<LayerColorLoader>},
    {"layergradient", make<LayerGradientLoader>},
    {"sprite", make<SpriteNodeLoader>},
    {"nineslice", make<NineSliceSpriteLoader>},
    {"labelbmfont", make<LabelBMFontLoader>},
    {"labelttf", make<LabelTTFLoader>},
    {"menu", make<MenuLoader>},
    {"menuitemimage", make<MenuItemImageLoader>},
    {"controlbutton", make<ControlButtonLoader>},
    {"editbox", make<EditBoxLoader>},
    {"particles", make<ParticleSystemLoader>},
};

}  // namespace

LoaderLibrary* LoaderLibrary::create() {
    auto* library = new LoaderLibrary;
    library->autorelease();
    return library;
}

LoaderLibrary* LoaderLibrary::createDefault() {
    auto* library = newDefaultLoaderLibrary();
    library->autorelease();
    return library;
}

LoaderLibrary* LoaderLibrary::newDefaultLoaderLibrary() {
    auto* library = new LoaderLibrary;
    library->registerDefaultNodeLoaders();
    return library;
}

LoaderLibrary::~LoaderLibrary() {
    for (auto& [name, loader] : _byClass) loader->release();
    for (auto& [name, loader] : _byType) loader->release();
}

void LoaderLibrary::registerDefaultNodeLoaders() {
    for (const TypeEntry& entry : ENGINE_LOADERS) {
        NodeLoader* loader = entry.make();
        registerTypeLoader(entry.type, loader);
        // put has taken the table's own reference, so dropping the one from new leaves the table
        // as the owner.
        loader->release();
    }
}

// A null loader is ignored and leaves an existing entry as it was. The retain comes before the
// release of the old loader, so registering the same loader again under its name cannot free it:
// one reference becomes two, then one again.
void LoaderLibrary::put(std::unordered_map<std::string, NodeLoader*>& map, const std::string& name,
                            NodeLoader* loader) {
    if (!loader) return;
    loader->retain();
    auto [it, inserted] = map.emplace(name, loader);
    if (!inserted) {
        it->second->release();
        it->second = loader;
    }
}

void LoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader) {
    put(_byClass, className, loader);
}

void LoaderLibrary::registerTypeLoader(const std::string& typeName, NodeLoader* loader) {
    put(_byType, typeName, loader);
}

void LoaderLibrary::unregisterNodeLoader(const std::string& className) {
    auto it = _byClass.find(className);
    if (it == _byClass.end()) return;
    it->second->release();
    _byClass.erase(it);
}

NodeLoader* LoaderLibrary::getNodeLoader(const std::string& className) const {
    auto it = _byClass.find(className);
    return it == _byClass.end() ? nullptr : it->second;
}

NodeLoader* LoaderLibrary::getTypeLoader(const std::string& typeName) const {
    auto it = _byType.find(typeName);
    return it == _byType.end() ? nullptr : it->second;
}

// An empty class name goes straight to the type table. The result is borrowed, since no reference
// is added for the caller.
NodeLoader* LoaderLibrary::findLoader(const std::string& className, const std::string& typeName) const {
    if (!className.empty())
        if (NodeLoader* loader = getNodeLoader(className)) return loader;
    return getTypeLoader(typeName);
}

}  // namespace eng
