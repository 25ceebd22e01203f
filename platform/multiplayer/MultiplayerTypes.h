// What the multiplayer client and its service say to each other: result codes, rooms as the
// service describes them, and the room events (moves, chat) it hands to the room's users.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace gfmulti {

// The result of every request. Other codes may come from a real service; callers log them.
enum Result {
    SUCCESS = 0,
    AUTH_ERROR = 1,           // the application keys were refused
    RESOURCE_NOT_FOUND = 2,   // no such room
    BAD_REQUEST = 4,          // not allowed now (not in the room, not the user's turn, a full room, ...)
    CONNECTION_ERROR = 5,     // no line to the service, or a lost one past its recovery allowance
    SUCCESS_RECOVERED = 8,    // a lost connection is back, with its room and subscriptions
    CONNECTION_ERROR_RECOVERABLE = 10,  // the line was lost; recoverConnection() may bring it back
};
// A short text for a result, for the log.
const char* resultName(int result);

struct RoomData {
    std::string roomId;
    std::string name;
    std::string owner;
    int maxUsers = 0;
};

// A room with who is in it now and the custom data its users set.
struct LiveRoomData {
    RoomData room;
    std::vector<std::string> joinedUsers;
    std::string customData;
    std::map<std::string, std::string> properties;
};

// A move, or a turn that ran out (empty move data), and whose turn is next.
struct MoveEvent {
    std::string sender;
    std::string roomId;
    std::string moveData;
    std::string nextTurn;
};

struct ChatEvent {
    std::string sender;
    std::string roomId;
    std::string message;
};

}  // namespace gfmulti
