// Class-bound layout reads: a file named after a game class, whose root is an object of that class.
//
// readLayout<T, Loader>() reads layoutFileName<T>() with a fresh loader library holding the
// engine's loaders and a Loader registered under T's class name, and returns the root as a T.
// A failed read logs the read check and the cast check, a root of another class the cast
// check; both give null.
#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "frame/kit/Create.h"

// The extension of every layout file.
inline constexpr const char* LAYOUT_FILE_EXTENSION = ".layout";

namespace util {
// The readable form of a compiler type name ("TitleScreen", "ns::Thing").
std::string demangle(const char* mangledName);
template <class T>
std::string className() {
    return demangle(typeid(T).name());
}
}  // namespace util

// The given file name when there is one, else the class name plus the layout extension.
template <class T>
std::string layoutFileName(const char* fileName = nullptr) {
    if (fileName && *fileName) return fileName;
    return util::className<T>() + LAYOUT_FILE_EXTENSION;
}

// The loader of a game class: the root kind's loader, creating a new T instead.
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

namespace layoututil {
// The failed-check lines of a class-bound read (kept at the lines the game's logs have always named).
constexpr const char* SOURCE = "LayoutUtil";
constexpr const char* FUNCTION = "readLayout";
constexpr int READ_FAILED_LINE = 73;
constexpr int CAST_FAILED_LINE = 75;
void reportReadFailed(const std::string& fileName);
void reportCastFailed();
}  // namespace layoututil

template <class T, class Loader = LayoutNodeLoader<T>>
T* readLayout(const char* fileName = nullptr, eng::Ref* owner = nullptr, eng::LoaderLibrary* library = nullptr) {
    if (!library) {
        library = eng::LoaderLibrary::createDefault();
        // The library keeps the loader; the pool holds our reference until the frame ends.
        library->registerNodeLoader(util::className<T>(), kit::createAutoreleased<Loader>());
    }
    eng::LayoutReader* reader = eng::LayoutReader::create(library);
    const std::string file = layoutFileName<T>(fileName);
    eng::Node* node = reader->readFile(file, owner);
    // Nothing read is no T either: a missing file fails both checks, as the game's logs show.
    if (!node) layoututil::reportReadFailed(file);
    if (T* object = dynamic_cast<T*>(node)) return object;
    layoututil::reportCastFailed();
    return nullptr;
}
