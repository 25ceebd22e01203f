// The loaders a layout reader builds with: engine loaders by type name ("sprite", ...) and
// game-class loaders by custom class name. A node with a registered custom class is made by its
// class loader; otherwise by its type's loader (so an unregistered class reads as its kind).
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/layout/NodeLoader.h"

namespace eng {

class LoaderLibrary : public Ref {
public:
    static LoaderLibrary* create();         // empty, autoreleased
    static LoaderLibrary* createDefault();  // the engine's loaders, autoreleased
    static LoaderLibrary* newDefaultLoaderLibrary();  // the engine's loaders; the caller owns it
    ~LoaderLibrary() override;

    void registerDefaultNodeLoaders();
    // Loaders are retained; registering a name again replaces its loader.
    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    void registerTypeLoader(const std::string& typeName, NodeLoader* loader);
    void unregisterNodeLoader(const std::string& className);
    NodeLoader* getNodeLoader(const std::string& className) const;
    NodeLoader* getTypeLoader(const std::string& typeName) const;
    // The loader for a node: its custom class's, else its type's; null when neither is known.
    NodeLoader* findLoader(const std::string& className, const std::string& typeName) const;

private:
    static void put(std::unordered_map<std::string, NodeLoader*>& map, const std::string& name, NodeLoader* loader);
    std::unordered_map<std::string, NodeLoader*> _byClass;
    std::unordered_map<std::string, NodeLoader*> _byType;
};

}  // namespace eng
