// What a peer of a match may hand us, checked before use: the room's seed, a move's data and
// the texts (names, chat) that go into the log.
#pragma once

#include <string>

namespace PeerData {

constexpr int MAX_SEED_DIGITS = 10;
constexpr size_t MAX_MOVE_LENGTH = 512;
constexpr size_t MAX_LOGGED_LENGTH = 40;

// The seed a room's custom data holds: its whole text a decimal number 0..INT_MAX with no sign,
// space or other character. False (and `seed` left alone) for anything else.
bool parseSeed(const std::string& text, int& seed);
// A move is 1..MAX_MOVE_LENGTH printable characters (space to tilde): nothing that could end a
// line or carry control codes on to its receiver.
bool isAcceptableMove(const std::string& data);
// A peer's text as the log may show it: printable characters kept, every other byte a '?', cut
// to MAX_LOGGED_LENGTH with "..." after it.
std::string forLog(const std::string& text);

}  // namespace PeerData
