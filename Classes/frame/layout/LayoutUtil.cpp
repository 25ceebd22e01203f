// Class names for layout files, the class-bound read and its failed-check lines.
#include "frame/layout/LayoutUtil.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/NodeLoader.h"

namespace util {

std::string demangle(const char* mangledName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangledName);
}

}  // namespace util

namespace layoututil {

namespace {

// The root kind's loader, making the game's object instead of the engine's node.
template <class RootLoader>
class FactoryLoader : public RootLoader {
public:
    explicit FactoryLoader(NodeFactory make) : _make(make) {}
    eng::Node* createNode(eng::Node*, eng::LayoutReader*) override { return _make(); }

private:
    NodeFactory _make;
};

eng::NodeLoader* loaderFor(RootKind root, NodeFactory make) {
    if (root == RootKind::Layer) return kit::createAutoreleased<FactoryLoader<eng::LayerLoader>>(make);
    return kit::createAutoreleased<FactoryLoader<eng::NodeLoader>>(make);
}

}  // namespace

void reportReadFailed(const std::string& fileName) {
    const std::string message = "Failed to read layout file " + fileName;
    eng::assertFailed(message.c_str(), SOURCE, FUNCTION, READ_FAILED_LINE);
}

void reportCastFailed() { eng::assertFailed("convert node to custom class failed", SOURCE, FUNCTION, CAST_FAILED_LINE); }

eng::Node* readRoot(const std::string& className, const std::string& file, NodeFactory make, RootKind root,
                    eng::Ref* owner, eng::LoaderLibrary* library) {
    if (!library) {
        library = eng::LoaderLibrary::createDefault();
        // The library keeps the loader; the pool holds our reference until the frame ends.
        library->registerNodeLoader(className, loaderFor(root, make));
    }
    eng::LayoutReader* reader = eng::LayoutReader::create(library);
    eng::Node* node = reader->readFile(file, owner);
    if (!node) reportReadFailed(file);
    return node;
}

}  // namespace layoututil
