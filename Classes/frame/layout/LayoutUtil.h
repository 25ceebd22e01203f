// Class-bound layout reads: a file named after a game class, whose root is an object of that class.
//
// readLayout<T>() reads layoutFileName<T>() with a fresh loader library holding the engine's
// loaders and one for T under its class name (a layer loader for layers, a plain node loader
// otherwise), and returns the root as a T. A failed read logs the read check and the cast
// check, a root of another class the cast check; both give null.
//
// This header is light on purpose (no widget headers): the reading itself is in the .cpp, and
// a loader for registering a class in a library of one's own is in LayoutNodeLoader.h.
#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Ref.h"
#include "frame/kit/Create.h"

namespace eng {
class Layer;
class LoaderLibrary;
class Node;
}  // namespace eng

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

namespace layoututil {
// The failed-check lines of a class-bound read (kept at the lines the game's logs have always named).
constexpr const char* SOURCE = "LayoutUtil";
constexpr const char* FUNCTION = "readLayout";
constexpr int READ_FAILED_LINE = 73;
constexpr int CAST_FAILED_LINE = 75;
void reportReadFailed(const std::string& fileName);
void reportCastFailed();

// Which engine loader applies the root node's attributes.
enum class RootKind { Layer, Node };
using NodeFactory = eng::Node* (*)();
// Reads `file` with a reader on `library`, or on a fresh default library with `make`
// registered under `className`; null (after the read check) when nothing was read.
eng::Node* readRoot(const std::string& className, const std::string& file, NodeFactory make, RootKind root,
                    eng::Ref* owner, eng::LoaderLibrary* library);
}  // namespace layoututil

template <class T>
T* readLayout(const char* fileName = nullptr, eng::Ref* owner = nullptr, eng::LoaderLibrary* library = nullptr) {
    constexpr auto root = std::is_base_of_v<eng::Layer, T> ? layoututil::RootKind::Layer : layoututil::RootKind::Node;
    eng::Node* node = layoututil::readRoot(
        util::className<T>(), layoutFileName<T>(fileName), []() -> eng::Node* { return kit::createAutoreleased<T>(); },
        root, owner, library);
    // Nothing read is no T either: a missing file fails both checks, as the game's logs show.
    if (T* object = dynamic_cast<T*>(node)) return object;
    layoututil::reportCastFailed();
    return nullptr;
}
