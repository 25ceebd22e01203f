// Reader of our sound bank format.
#include "platform/sound/BankFormat.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace snd {

namespace {

// Parses the bank text in one pass, building a BankDef line by line. Reader::read splits a line
// into words and hands them to readLine, which enforces the order: version, bank name, then
// events, each followed by its own params and cues. Those attach to the last event in the list, so
// the position of a line decides its owner. The first bad line stores a message and ends the
// parse, and the partly built bank is not returned.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Accepts only text that is a finite number from end to end, and leaves *out alone otherwise.
// "12s" stops at the 's' and is refused.
bool toFloat(const std::string& text, float* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(text.c_str(), &end);
    // Each test catches something different: errno a value out of float range, *end trailing
    // characters, and isfinite the words "inf" and "nan", which strtof parses without an error.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// One line of the event header after the path: length=, fadeout=, loop.
bool readEventAttribute(const std::string& word, EventDef* event) {
    if (word == "loop") {
        event->loop = true;
        return true;
    }
    auto eq = word.find('=');
    if (eq == std::string::npos) return false;
    // For "length=180" eq is 6, so the key is "length" and the number text "180". "length=" leaves
    // empty text, which toFloat refuses.
    std::string key = word.substr(0, eq);
    float value = 0;
    if (!toFloat(word.substr(eq + 1), &value)) return false;
    if (key == "length" && value > 0) {
        event->length = value;
        return true;
    }
    if (key == "fadeout" && value >= 0) {
        event->fadeOut = value;
        return true;
    }
    // Reached by an unknown key and also by a known key with a value out of range, such as
    // length=0. A fadeout of 0 is accepted.
    return false;
}

class Reader {
public:
    std::optional<BankDef> read(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            // Counted before blank and comment lines are skipped, so the number in an error
            // matches the line in a text editor, starting at 1.
            ++_lineNumber;
            auto w = words(line);
            // The empty test must come first, as w[0] does not exist on a blank line. Only a '#'
            // at the start of the first word makes a comment; after other words it counts as one
            // more word.
            if (w.empty() || w[0][0] == '#') continue;
            if (!readLine(w)) return std::nullopt;
        }
        // Both checks matter only when the text ran out early; a bank with a name and no events
        // passes.
        if (!_sawVersion) return fail("no 'soundbank' line");
        if (_bank.name.empty()) return fail("no 'bank' line");
        return _bank;
    }
    const std::string& error() const { return _error; }

private:
    bool readLine(const std::vector<std::string>& w) {
        const std::string& keyword = w[0];
        if (!_sawVersion) {
            if (keyword != "soundbank" || w.size() != 2 || w[1] != std::to_string(BANK_FORMAT_VERSION))
                return failLine("expected 'soundbank 1'");
            _sawVersion = true;
            return true;
        }
        if (keyword == "bank") {
            // An empty name doubles as "no bank line yet". That works because words() does not
            // produce empty words.
            if (w.size() != 2 || !_bank.name.empty()) return failLine("one 'bank <name>' line expected");
            _bank.name = w[1];
            return true;
        }
        if (_bank.name.empty()) return failLine("'bank' must come before events");
        if (keyword == "event") return readEvent(w);
        if (_bank.events.empty()) return failLine("'" + keyword + "' needs an event above it");
        if (keyword == "param") return readParameter(w);
        if (keyword == "cue" && w.size() == 2) {
            _bank.events.back().cues.push_back(w[1]);
            return true;
        }
        return failLine("unknown line '" + keyword + "'");
    }

    bool readEvent(const std::vector<std::string>& w) {
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        if (w.size() < 2 || w[1].rfind("event:/", 0) != 0) return failLine("event path must start with event:/");
        if (!_paths.insert(w[1]).second) return failLine("event listed twice");
        EventDef event;
        event.path = w[1];
        for (size_t i = 2; i < w.size(); ++i)
            if (!readEventAttribute(w[i], &event)) return failLine("bad event attribute '" + w[i] + "'");
        _bank.events.push_back(event);
        return true;
    }

    bool readParameter(const std::vector<std::string>& w) {
        ParameterDef p;
        if (w.size() != 5) return failLine("param needs name, minimum, maximum and default");
        p.name = w[1];
        // The bounds are inclusive: "Screen 0 10 0" passes, a default of 11 would not.
        // EventInstance::setParameterValue depends on minimum <= maximum, because std::clamp
        // requires it.
        if (!toFloat(w[2], &p.minimum) || !toFloat(w[3], &p.maximum) || !toFloat(w[4], &p.defaultValue) ||
            p.minimum > p.maximum || p.defaultValue < p.minimum || p.defaultValue > p.maximum)
            return failLine("bad parameter range");
        _bank.events.back().parameters.push_back(p);
        return true;
    }

    bool failLine(const std::string& why) {
        _error = "line " + std::to_string(_lineNumber) + ": " + why;
        return false;
    }
    std::optional<BankDef> fail(const std::string& why) {
        _error = why;
        return std::nullopt;
    }

    BankDef _bank;
    std::set<std::string> _paths;
    bool _sawVersion = false;
    int _lineNumber = 0;
    std::string _error;
};

}  // namespace

// Uses a new Reader for each call, since its state is not reset between texts. *error is written
// only on failure, so a successful parse leaves the caller's old string in it.
std::optional<BankDef> parseBank(const std::string& text, std::string* error) {
    Reader reader;
    auto bank = reader.read(text);
    if (!bank && error) *error = reader.error();
    return bank;
}

}  // namespace snd
