// Several categories of a slot in one text, "{" name "}" text repeated: the form of the packaged
// embedded save and of an upload's data. Read back as outside input: a name must be one a slot
// file may have ("main" or a region key), and a bundle that cannot be read whole is refused.
#pragma once

#include <map>
#include <string>
#include <vector>

struct CategoryBundle {
    std::map<std::string, std::string> categories;
    // The names in the order they first appear.
    std::vector<std::string> order;
    // Why the text is refused ("" when it is not).
    std::string damage;

    // Every category as "{" name "}" text, in ascending name order.
    static std::string join(const std::map<std::string, std::string>& categories);
    // Splits at each "{" (text before the first is ignored) and each piece at its first "}":
    // the name, then the text up to the next "{". The first occurrence of a name wins. Refused:
    // a piece without "}", a name no slot file may have, more names than a world has regions
    // and "main".
    static CategoryBundle split(const std::string& text);
};
