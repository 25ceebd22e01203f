// The checks on a peer's data.
#include "game/multiplayer/PeerData.h"

#include <climits>

namespace PeerData {

namespace {
bool isPrintable(unsigned char c) { return c >= ' ' && c <= '~'; }
}  // namespace

bool parseSeed(const std::string& text, int& seed) {
    if (text.empty() || text.size() > size_t(MAX_SEED_DIGITS)) return false;
    // Ten digits can reach 9999999999, too large for an int but not for a long long.
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // 2147483647 passes and 2147483648 is refused.
    if (value > INT_MAX) return false;
    seed = int(value);
    return true;
}

bool isAcceptableMove(const std::string& data) {
    if (data.empty() || data.size() > MAX_MOVE_LENGTH) return false;
    // Read as unsigned, so bytes above 127 compare as large values and are refused.
    for (unsigned char c : data)
        if (!isPrintable(c)) return false;
    return true;
}

std::string forLog(const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size() && i < MAX_LOGGED_LENGTH; ++i)
        shown += isPrintable((unsigned char)text[i]) ? text[i] : '?';
    // A text of 41 bytes shows 40 and the dots.
    if (text.size() > MAX_LOGGED_LENGTH) shown += "...";
    return shown;
}

}  // namespace PeerData
