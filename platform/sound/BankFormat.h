// Our sound bank format: a small line-based text listing a bank's events.
//
//   soundbank 1                                  first non-comment line, the format version
//   bank MX_Music                                the bank's name (unique among loaded banks)
//   event event:/MX/MX_Standard length=180 loop fadeout=2
//   param Screen 0 10 0                          name, minimum, maximum, default (of the event above)
//   cue KeyOff                                   a cue of the event above
//
// `length` is in seconds (> 0); `loop` makes the event repeat; `fadeout` is the seconds a
// stop that allows fading takes (0 when left out). Blank lines and lines starting with '#'
// are skipped. Anything else makes the whole bank bad: nothing of it is loaded.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace snd {

struct ParameterDef {
    std::string name;
    float minimum = 0, maximum = 1, defaultValue = 0;
};

struct EventDef {
    std::string path;
    float length = 1;
    bool loop = false;
    float fadeOut = 0;
    std::vector<ParameterDef> parameters;
    std::vector<std::string> cues;
};

struct BankDef {
    std::string name;
    std::vector<EventDef> events;
};

constexpr int BANK_FORMAT_VERSION = 1;

// The bank described by `text`, or nothing with `error` saying which line is wrong.
std::optional<BankDef> parseBank(const std::string& text, std::string* error = nullptr);

}  // namespace snd
