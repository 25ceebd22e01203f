// The layering checker: the table's reader and the scan of a tree's includes and spellings.
#include "layering/LayeringCheck.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace layering {

namespace {

// Reads a table of allowed dependencies, walks the source trees and lists the includes and
// qualified names that break it. parse() fills the rules, violations() gathers and sorts the
// files, and checkFile() turns each file and include into a unit and asks allows() about the pair.
// Paths below Classes are written without that folder, while engine and platform paths keep
// theirs, and the lookups depend on this form.
std::set<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::set<std::string> out;
    for (std::string w; in >> w;) out.insert(w);
    return out;
}

// Strips spaces and tabs and gives an empty string for a blank text. For " a b " the first and
// last kept positions are 1 and 3, so the length is 3 - 1 + 1 = 3.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool isSource(const fs::path& file) {
    const auto ext = file.extension();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".c";
}

// Whether a line writes a name, not as the tail of a longer one ("XPuzzleTypes::").
bool writesWord(const std::string& line, const std::string& name) {
    // Goes on after a rejected match, since the name may stand alone later in the line. What
    // follows the name is not looked at; callers pass it with its "::" for that.
    for (auto at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
        const char before = at == 0 ? ' ' : line[at - 1];
        if (!std::isalnum(static_cast<unsigned char>(before)) && before != '_') return true;
    }
    return false;
}

}  // namespace

// Splits each row at its first colon, and the word before the name tells its kind. A row with no
// such word is a folder row, so the prefixes must be tested first. Rows without a colon are
// skipped, and a repeated name replaces the earlier row.
Rules Rules::parse(std::istream& table) {
    Rules rules;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string left = trimmed(line.substr(0, colon));
        const std::string right = line.substr(colon + 1);
        // The 5 here, like the 7 and 9 below, is the length of the prefix with its space.
        if (startsWith(left, "file ")) {
            rules.files[trimmed(left.substr(5))] = words(right);
        } else if (startsWith(left, "header ")) {
            rules.headers[trimmed(left.substr(7))] = trimmed(right);
        } else if (startsWith(left, "spelling ")) {
            std::istringstream in(right);
            Spelling spelling;
            in >> spelling.owner >> spelling.ownerHeader;
            rules.spellings[trimmed(left.substr(9))] = spelling;
        } else {
            rules.folders[left] = words(right);
        }
    }
    return rules;
}

Checker::Checker(fs::path root, Rules rules) : _root(std::move(root)), _rules(std::move(rules)) {}

// The nearest listed folder wins: with just "game" in the table, "game/items/X.h" tries
// "game/items" and then gives "game". The path must be relative, because the parent of "/" is "/"
// and the loop would not end.
std::string Checker::unitOf(const std::string& path) const {
    std::string folder = fs::path(path).parent_path().string();
    while (!folder.empty()) {
        if (_rules.folders.count(folder)) return folder;
        folder = fs::path(folder).parent_path().string();
    }
    return "";
}

// Headers from Classes are named by their floor alone, while engine and platform headers get the
// finer listed folder, such as "engine/widgets", and fall back to the floor when none is listed.
std::string Checker::unitName(const std::string& target) const {
    if (target.empty()) return "";
    const bool classes = !startsWith(target, "engine/") && !startsWith(target, "platform/");
    if (classes) return floorOf(target);
    const std::string unit = unitOf(target);
    return unit.empty() ? floorOf(target) : unit;
}

// The first folder, except below platform, where the second counts too: "game/items/X.h" gives
// "game" and "platform/java/X.h" gives "platform/java". Each platform folder is thus a floor of
// its own.
std::string Checker::floorOf(const std::string& path) {
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    if (first != "platform" || slash == std::string::npos) return first;
    return path.substr(0, path.find('/', slash + 1));
}

// A file row adds to what the file's folder may use and takes nothing away.
bool Checker::allows(const std::string& source, const std::string& targetUnit) const {
    const auto row = _rules.folders.find(unitOf(source));
    if (row != _rules.folders.end() && row->second.count(targetUnit)) return true;
    const auto extra = _rules.files.find(source);
    return extra != _rules.files.end() && extra->second.count(targetUnit);
}

// Gives the path in the form the other methods expect, or an empty string for what is not a
// project header: a name without a folder or one not found on disk.
std::string Checker::projectHeader(const std::string& named) const {
    if (startsWith(named, "engine/") || startsWith(named, "platform/"))
        return fs::exists(_root / named) ? named : "";
    if (named.find('/') == std::string::npos) return "";
    return fs::exists(_root / "Classes" / named) ? named : "";
}

void Checker::checkFile(const std::string& path, const fs::path& file, std::vector<std::string>& found) const {
    static const std::regex include(R"re(^\s*#\s*include\s*([<"])([^">]+)[">])re");
    // The spellings this file must not write: those whose owner it can include.
    std::vector<std::pair<std::string, std::string>> banned;
    if (floorOf(path) != "frame" && path.find('/') != std::string::npos && !startsWith(path, "engine/") &&
        !startsWith(path, "platform/")) {
        for (const auto& [vocabulary, spelling] : _rules.spellings) {
            const std::string ownerUnit = unitName(spelling.ownerHeader);
            // A file that may not include the owner is left out here, since its include is
            // reported instead.
            if (floorOf(path) == floorOf(spelling.ownerHeader) || allows(path, ownerUnit))
                banned.emplace_back(vocabulary + "::", vocabulary + ":: (write " + spelling.owner + "::)");
        }
    }
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::string where = path + ":" + std::to_string(number) + " ";
        // Works on the raw line, so a name in a comment or a string is reported as well.
        for (const auto& [spelled, message] : banned)
            if (writesWord(line, spelled)) found.push_back(where + "spells " + message);
        std::smatch m;
        // The plain search comes first to spare most lines the slower regular expression.
        if (line.find("include") == std::string::npos || !std::regex_search(line, m, include)) continue;
        const bool angle = m[1] == "<";
        const std::string named = m[2];
        std::string target = projectHeader(named);
        std::string targetUnit = unitName(target);
        if (angle) {
            const auto system = _rules.headers.find(named);
            if (system != _rules.headers.end()) {
                // A system header listed in the table counts as part of its unit; putting the unit
                // in front gives floorOf() a path it can read.
                target = system->second + "/" + named;
                targetUnit = system->second;
            } else if (!target.empty()) {
                // The layer check below still runs, so one include can be reported twice.
                found.push_back(where + "includes <" + named + "> in angle brackets (project headers are quoted)");
            }
        }
        // An empty target is an outside header with no row in the table, and files on the same
        // floor may include each other freely.
        if (target.empty() || floorOf(path) == floorOf(target) || allows(path, targetUnit)) continue;
        found.push_back(where + "includes " + named + " (" + targetUnit +
                        ", not allowed for " + (unitOf(path).empty() ? floorOf(path) : unitOf(path)) + ")");
    }
}

std::vector<std::string> Checker::violations() const {
    std::vector<std::string> found;
    const auto scan = [&](const fs::path& dir, const fs::path& base) {
        if (!fs::exists(dir)) return;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
        // Directory order is unspecified, so sorting keeps the report the same from run to run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) checkFile(fs::relative(file, base).string(), file, found);
    };
    // The base differs from the two calls below so that these paths start at "game/" or "hub/", as
    // the includes write them.
    scan(_root / "Classes", _root / "Classes");
    scan(_root / "engine", _root);
    scan(_root / "platform", _root);
    return found;
}

}  // namespace layering
