// The layering checker: reads the table of allowed includes and reports every include (quoted or
// angle) in Classes/, engine/ and platform/ of a source tree that the table does not allow, and
// every vocabulary enum spelled other than its owner's way where the owner can be reached.
#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layering {

struct Rules {
    // "frame/audio" -> the units it may include ("engine", "platform/sound", "puzzle", ...).
    std::map<std::string, std::set<std::string>> folders;
    // "launch/NativeEntries.cpp" -> extra units that one file may include.
    std::map<std::string, std::set<std::string>> files;
    // An angle-bracket system header that stands for a unit: "jni.h" -> "platform/java".
    std::map<std::string, std::string> headers;
    // A vocabulary and its owner: "PuzzleTileTypes" -> {"PuzzleTile", "puzzle/PuzzleTile.h"}.
    struct Spelling {
        std::string owner;
        std::string ownerHeader;
    };
    std::map<std::string, Spelling> spellings;

    static Rules parse(std::istream& table);
};

// Paths are as written in the table: Classes/ files without the "Classes/" prefix
// ("game/player/Player.h"), engine and platform files from the root ("engine/render/Canvas.h").
class Checker {
public:
    Checker(std::filesystem::path root, Rules rules);

    // Every violation in the tree, as "path:line what".
    std::vector<std::string> violations() const;

    // The unit a path belongs to: its deepest folder with a row of its own ("frame/audio",
    // "engine/render", "puzzle"); empty for a path outside every row.
    std::string unitOf(const std::string& path) const;
    // The name an include's target is allowed by: a Classes/ floor by name ("frame", whatever its
    // subfolder), an engine or platform folder by its deepest row ("engine/render").
    std::string unitName(const std::string& target) const;
    // The floor a path stands on: a Classes/ folder's first part, "engine", or "platform/x".
    static std::string floorOf(const std::string& path);
    // Whether a source may include a target unit.
    bool allows(const std::string& source, const std::string& targetUnit) const;

private:
    // A header named by an include, as a table path; empty when it is not the project's.
    std::string projectHeader(const std::string& named) const;
    void checkFile(const std::string& path, const std::filesystem::path& file, std::vector<std::string>& found) const;

    std::filesystem::path _root;
    Rules _rules;
};

}  // namespace layering
