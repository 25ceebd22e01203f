// The in-process service: sessions by user name, rooms by id, each request answered to the
// client that asked and each room event handed to the room's users and subscribers.
#include "platform/multiplayer/LocalService.h"

#include <algorithm>

#include "platform/multiplayer/MultiplayerClient.h"

namespace gfmulti {

namespace {
// Two maps hold the state: _sessions ties a user name to its client and line, _rooms ties an id to
// users, subscribers and game. A session's roomId and the room's user list mirror each other, and
// change together only in joinRoom and removeFromRoom. Requests look up the asking client's
// session, and end by delivering a result to that client, after any room events they caused. A
// broken line keeps its session and room place until recover restores it or advance expires it.
constexpr const char* ROOM_ID_PREFIX = "room";

bool contains(const std::vector<std::string>& users, const std::string& user) {
    return std::find(users.begin(), users.end(), user) != users.end();
}
}  // namespace

LocalService::LocalService(std::string apiKey, std::string secretKey)
    : _apiKey(std::move(apiKey)), _secretKey(std::move(secretKey)) {}

LocalService::~LocalService() {
    // Clients are not owned here: they are detached, not deleted.
    for (auto& [user, session] : _sessions)
        if (session.client) session.client->detach();
}

// --- the service's own side ---

void LocalService::advance(float seconds) {
    // Names are gathered first because erasing from _sessions inside the loop over it would
    // invalidate the iterator.
    std::vector<std::string> expired;
    for (auto& [user, session] : _sessions) {
        if (session.connected) continue;
        session.lostFor += seconds;
        // Strictly greater: with an allowance of 60, a line lost for exactly 60 seconds can still
        // recover.
        if (session.lostFor > float(session.recoveryAllowance)) expired.push_back(user);
    }
    for (const std::string& user : expired) {
        Session& session = _sessions[user];
        // The room place goes before the session is erased, since removeFromRoom reads and clears
        // the session's roomId.
        removeFromRoom(user, session);
        if (MultiplayerClient* client = session.client) {
            client->deliver([](MultiplayerClient& c) {
                if (c._connection) c._connection->onConnectDone(CONNECTION_ERROR);
            });
        }
        _sessions.erase(user);
    }
    for (auto& [id, room] : _rooms) {
        // A turnSeconds of 0 means turns without a time limit.
        if (!room.started || room.turnSeconds <= 0) continue;
        room.turnElapsed += seconds;
        // A turn passes at most once per call, and passTurn restarts the count from 0, so time
        // beyond the limit is not carried over: with 30-second turns, advance(70) passes one turn,
        // not two.
        if (room.turnElapsed >= float(room.turnSeconds)) passTurn(room, room.turn, "");
    }
}

void LocalService::dropConnection(const std::string& user) {
    auto found = _sessions.find(user);
    // A second break of the same line is ignored, so it does not restart lostFor and prolong the
    // allowance.
    if (found == _sessions.end() || !found->second.connected) return;
    Session& session = found->second;
    session.connected = false;
    session.lostFor = 0;
    if (session.client) {
        // The allowance is fixed at the moment of the break; a later change on the client does not
        // affect this loss. The session stays in its room meanwhile, but toRoom skips it.
        session.recoveryAllowance = session.client->getRecoveryAllowance();
        session.client->deliver([](MultiplayerClient& c) {
            if (c._connection) c._connection->onConnectDone(CONNECTION_ERROR_RECOVERABLE);
        });
    }
}

std::vector<LiveRoomData> LocalService::rooms() const {
    std::vector<LiveRoomData> all;
    // Rooms come in string order of their ids, so room10 precedes room2.
    for (const auto& [id, room] : _rooms) all.push_back(live(room));
    return all;
}

bool LocalService::isConnected(const std::string& user) const {
    auto found = _sessions.find(user);
    return found != _sessions.end() && found->second.connected;
}

std::string LocalService::turnOf(const std::string& roomId) const {
    auto found = _rooms.find(roomId);
    // A room whose game has stopped also gives an empty answer, like one that has not begun.
    return found != _rooms.end() && found->second.started ? found->second.turn : "";
}

// --- helpers ---

LocalService::Session* LocalService::sessionOf(MultiplayerClient& client, std::string* user) {
    // Sessions are keyed by name, so the client is found by comparing addresses. A session with a
    // broken line does not count, which is why requests from such a client are answered
    // CONNECTION_ERROR. The user name is written only on a match.
    for (auto& [name, session] : _sessions) {
        if (session.client != &client || !session.connected) continue;
        if (user) *user = name;
        return &session;
    }
    return nullptr;
}

LocalService::Room* LocalService::roomOf(const Session& session) {
    // A session in no room has an empty roomId, which matches no key, since room ids start with
    // the prefix.
    auto found = _rooms.find(session.roomId);
    return found == _rooms.end() ? nullptr : &found->second;
}

LiveRoomData LocalService::live(const Room& room) {
    return LiveRoomData{room.data, room.users, room.customData, room.properties};
}

void LocalService::toRoom(const Room& room, const std::string& except,
                          const std::function<void(MultiplayerClient&)>& event) {
    // The set merges both lists, so a user who is in the room and also subscribed hears an event
    // once. An empty except leaves nobody out, because connect refuses empty user names.
    std::set<std::string> listeners(room.users.begin(), room.users.end());
    listeners.insert(room.subscribers.begin(), room.subscribers.end());
    for (const std::string& user : listeners) {
        if (user == except) continue;
        auto found = _sessions.find(user);
        // Users with a broken line miss the event; it is not stored for them.
        if (found != _sessions.end() && found->second.connected && found->second.client)
            found->second.client->deliver(event);
    }
}

void LocalService::removeFromRoom(const std::string& user, Session& session) {
    auto found = _rooms.find(session.roomId);
    // The found iterator keeps hold of the room, so the session can be cleared first. A session in
    // no room ends at the next line without any event.
    session.roomId.clear();
    if (found == _rooms.end()) return;
    Room& room = found->second;
    room.users.erase(std::remove(room.users.begin(), room.users.end(), user), room.users.end());
    room.subscribers.erase(user);
    // Copied because the room may be erased below, while the events carry the data by value.
    const RoomData data = room.data;
    toRoom(room, user, [data, user](MultiplayerClient& c) {
        if (c._notification) c._notification->onUserLeftRoom(data, user);
    });
    // A game needs two users. When one of two leaves, the other first hears that the user left and
    // then that the game stopped; with three users, one leaving does not stop it. The room can
    // start a new game once a second user is in it.
    if (room.started && room.users.size() < 2) {
        room.started = false;
        room.turn.clear();
        const std::string roomId = data.roomId;
        toRoom(room, user, [user, roomId](MultiplayerClient& c) {
            if (c._notification) c._notification->onGameStopped(user, roomId);
        });
    }
    // A turn room lasts while someone is in it.
    if (room.users.empty()) _rooms.erase(found);
}

// The sender by value: it may be the room's own turn field, which changes here.
void LocalService::passTurn(Room& room, std::string sender, const std::string& moveData) {
    // Starting from the sender keeps the turn there when nobody else is in the room. With ann and
    // bob in it, a move by ann gives bob the turn, and the next one gives it back.
    std::string next = sender;
    for (const std::string& user : room.users)
        if (user != sender) next = user;
    room.turn = next;
    room.turnElapsed = 0;
    const MoveEvent move{sender, room.data.roomId, moveData, next};
    // The sender hears the move too, which tells it whose turn follows. A turn that ran out
    // arrives here from advance with empty move data.
    toRoom(room, "", [move](MultiplayerClient& c) {
        if (c._notification) c._notification->onMoveCompleted(move);
    });
}

// --- requests ---

void LocalService::connect(MultiplayerClient& client, const std::string& user, const std::string& apiKey,
                           const std::string& secretKey) {
    int result = SUCCESS;
    // An empty application key is refused even when both sides agree on it.
    if (apiKey != _apiKey || secretKey != _secretKey || _apiKey.empty()) result = AUTH_ERROR;
    else if (user.empty() || _sessions.count(user)) result = BAD_REQUEST;
    if (result == SUCCESS) {
        // One client holds one session: an earlier one under another name is dropped, with its
        // room place, only once the new connect is known to succeed.
        forget(client);
        _sessions[user].client = &client;
    }
    client.deliver([result](MultiplayerClient& c) {
        if (c._connection) c._connection->onConnectDone(result);
    });
}

void LocalService::disconnect(MultiplayerClient& client) {
    std::string user;
    Session* session = sessionOf(client, &user);
    if (session) {
        // Others in the room are told before the session disappears; the reverse order would leave
        // the session reference dangling.
        removeFromRoom(user, *session);
        _sessions.erase(user);
    }
    const int result = session ? SUCCESS : CONNECTION_ERROR;
    client.deliver([result](MultiplayerClient& c) {
        if (c._connection) c._connection->onDisconnectDone(result);
    });
}

void LocalService::recover(MultiplayerClient& client) {
    int result = CONNECTION_ERROR;
    for (auto& [name, session] : _sessions) {
        // Only a session that is still kept and marked lost can come back. It retains its roomId,
        // so the user resumes its place in the game. After advance has expired it, nothing matches
        // and CONNECTION_ERROR stands.
        if (session.client != &client || session.connected) continue;
        session.connected = true;
        result = SUCCESS_RECOVERED;
    }
    client.deliver([result](MultiplayerClient& c) {
        if (c._connection) c._connection->onConnectDone(result);
    });
}

void LocalService::forget(MultiplayerClient& client) {
    for (auto it = _sessions.begin(); it != _sessions.end();) {
        if (it->second.client != &client) {
            ++it;
            continue;
        }
        // Cleared before the room events go out, so nothing can be delivered to this client
        // through the session being removed.
        it->second.client = nullptr;
        removeFromRoom(it->first, it->second);
        // erase returns the next valid iterator, which is why the loop header does not advance it.
        it = _sessions.erase(it);
    }
}

void LocalService::getAllRooms(MultiplayerClient& client) {
    std::vector<std::string> ids;
    const bool connected = sessionOf(client) != nullptr;
    if (connected)
        for (const auto& [id, room] : _rooms) ids.push_back(id);
    const int result = connected ? SUCCESS : CONNECTION_ERROR;
    client.deliver([result, ids](MultiplayerClient& c) {
        if (c._zone) c._zone->onGetAllRoomsDone(result, ids);
    });
}

void LocalService::getRoomsWithUserCount(MultiplayerClient& client, int users) {
    std::vector<RoomData> matched;
    const bool connected = sessionOf(client) != nullptr;
    if (connected)
        for (const auto& [id, room] : _rooms)
            if (int(room.users.size()) == users) matched.push_back(room.data);
    const int result = connected ? SUCCESS : CONNECTION_ERROR;
    client.deliver([result, matched](MultiplayerClient& c) {
        if (c._zone) c._zone->onGetMatchedRoomsDone(result, matched);
    });
}

void LocalService::createTurnRoom(MultiplayerClient& client, const RoomData& wanted,
                                  const std::map<std::string, std::string>& properties, int turnSeconds) {
    RoomData made = wanted;
    int result = SUCCESS;
    if (!sessionOf(client)) result = CONNECTION_ERROR;
    else if (wanted.maxUsers < 1 || turnSeconds < 0) result = BAD_REQUEST;
    if (result == SUCCESS) {
        // Any id in the wanted data is replaced. Numbers run room1, room2 and so on; a refused
        // request uses none up.
        made.roomId = ROOM_ID_PREFIX + std::to_string(_nextRoomNumber++);
        // The creator is not placed in the room and has to join like anyone else. Until then it
        // stands empty, as removal is only checked when a user leaves.
        Room& room = _rooms[made.roomId];
        room.data = made;
        room.properties = properties;
        room.turnSeconds = turnSeconds;
    }
    client.deliver([result, made](MultiplayerClient& c) {
        if (c._zone) c._zone->onCreateRoomDone(result, made);
    });
}

void LocalService::joinRoom(MultiplayerClient& client, const std::string& roomId) {
    std::string user;
    Session* session = sessionOf(client, &user);
    auto found = _rooms.find(roomId);
    int result = SUCCESS;
    if (!session) result = CONNECTION_ERROR;
    else if (found == _rooms.end()) result = RESOURCE_NOT_FOUND;
    else if (!session->roomId.empty() || int(found->second.users.size()) >= found->second.data.maxUsers)
        result = BAD_REQUEST;
    const RoomData data = found == _rooms.end() ? RoomData{roomId, "", "", 0} : found->second.data;
    if (result == SUCCESS) {
        Room& room = found->second;
        // Sent before the user is added, and leaving the user out by name as well, since it may
        // already subscribe to the room.
        toRoom(room, user, [data, user](MultiplayerClient& c) {
            if (c._notification) c._notification->onUserJoinedRoom(data, user);
        });
        room.users.push_back(user);
        session->roomId = roomId;
    }
    client.deliver([result, data](MultiplayerClient& c) {
        if (c._room) c._room->onJoinRoomDone(result, data);
    });
}

void LocalService::leaveRoom(MultiplayerClient& client, const std::string& roomId) {
    std::string user;
    Session* session = sessionOf(client, &user);
    auto found = _rooms.find(roomId);
    // Copied before removal: when the last user leaves, the room is erased and found no longer
    // points at anything.
    const RoomData data = found == _rooms.end() ? RoomData{roomId, "", "", 0} : found->second.data;
    int result = SUCCESS;
    if (!session) result = CONNECTION_ERROR;
    else if (found == _rooms.end()) result = RESOURCE_NOT_FOUND;
    else if (session->roomId != roomId) result = BAD_REQUEST;
    if (result == SUCCESS) removeFromRoom(user, *session);
    client.deliver([result, data](MultiplayerClient& c) {
        if (c._room) c._room->onLeaveRoomDone(result, data);
    });
}

void LocalService::subscribeRoom(MultiplayerClient& client, const std::string& roomId) {
    std::string user;
    Session* session = sessionOf(client, &user);
    auto found = _rooms.find(roomId);
    // Being in the room is not required, so a user can watch one it has not joined. Subscribing
    // twice changes nothing, as subscribers are a set.
    int result = !session ? CONNECTION_ERROR : found == _rooms.end() ? RESOURCE_NOT_FOUND : SUCCESS;
    const RoomData data = found == _rooms.end() ? RoomData{roomId, "", "", 0} : found->second.data;
    if (result == SUCCESS) found->second.subscribers.insert(user);
    client.deliver([result, data](MultiplayerClient& c) {
        if (c._room) c._room->onSubscribeRoomDone(result, data);
    });
}

void LocalService::getLiveRoomInfo(MultiplayerClient& client, const std::string& roomId) {
    auto found = _rooms.find(roomId);
    const int result = !sessionOf(client) ? CONNECTION_ERROR : found == _rooms.end() ? RESOURCE_NOT_FOUND : SUCCESS;
    // Any connected client may ask, in the room or not. On refusal the answer holds only the id
    // asked for.
    const LiveRoomData info = result == SUCCESS ? live(found->second) : LiveRoomData{{roomId, "", "", 0}, {}, "", {}};
    client.deliver([result, info](MultiplayerClient& c) {
        if (c._room) c._room->onGetLiveRoomInfoDone(result, info);
    });
}

void LocalService::setCustomRoomData(MultiplayerClient& client, const std::string& roomId, const std::string& data) {
    std::string user;
    Session* session = sessionOf(client, &user);
    auto found = _rooms.find(roomId);
    int result = SUCCESS;
    if (!session) result = CONNECTION_ERROR;
    else if (found == _rooms.end()) result = RESOURCE_NOT_FOUND;
    else if (!contains(found->second.users, user)) result = BAD_REQUEST;
    if (result == SUCCESS) found->second.customData = data;
    // Taken after the write, so the answer shows the new data. If the room exists but the request
    // was refused, it still shows the room's current state.
    const LiveRoomData info = found == _rooms.end() ? LiveRoomData{{roomId, "", "", 0}, {}, "", {}} : live(found->second);
    client.deliver([result, info](MultiplayerClient& c) {
        if (c._room) c._room->onSetCustomRoomDataDone(result, info);
    });
}

void LocalService::startGame(MultiplayerClient& client) {
    std::string user;
    Session* session = sessionOf(client, &user);
    Room* room = session ? roomOf(*session) : nullptr;
    int result = SUCCESS;
    if (!session) result = CONNECTION_ERROR;
    else if (!room || room->started || room->users.size() < 2) result = BAD_REQUEST;
    if (result == SUCCESS) {
        room->started = true;
        room->turnElapsed = 0;
        // The owner opens when it is there, else the first to have come in.
        room->turn = contains(room->users, room->data.owner) ? room->data.owner : room->users.front();
        const std::string roomId = room->data.roomId, next = room->turn;
        // Everyone in the room hears of the start, including the user who asked, whose own answer
        // follows after.
        toRoom(*room, "", [user, roomId, next](MultiplayerClient& c) {
            if (c._notification) c._notification->onGameStarted(user, roomId, next);
        });
    }
    client.deliver([result](MultiplayerClient& c) {
        if (c._turn) c._turn->onStartGameDone(result);
    });
}

void LocalService::sendMove(MultiplayerClient& client, const std::string& moveData) {
    std::string user;
    Session* session = sessionOf(client, &user);
    Room* room = session ? roomOf(*session) : nullptr;
    int result = SUCCESS;
    if (!session) result = CONNECTION_ERROR;
    else if (!room || !room->started || room->turn != user) result = BAD_REQUEST;
    if (result == SUCCESS) passTurn(*room, user, moveData);
    client.deliver([result](MultiplayerClient& c) {
        if (c._turn) c._turn->onSendMoveDone(result);
    });
}

void LocalService::sendChat(MultiplayerClient& client, const std::string& message) {
    std::string user;
    Session* session = sessionOf(client, &user);
    Room* room = session ? roomOf(*session) : nullptr;
    // Chat needs a room but no running game, and a subscriber who has not joined a room cannot
    // send.
    const int result = !session ? CONNECTION_ERROR : !room ? BAD_REQUEST : SUCCESS;
    if (result == SUCCESS) {
        const ChatEvent chat{user, room->data.roomId, message};
        // The sender receives its own message as an event too.
        toRoom(*room, "", [chat](MultiplayerClient& c) {
            if (c._notification) c._notification->onChatReceived(chat);
        });
    }
    client.deliver([result](MultiplayerClient& c) {
        if (c._room) c._room->onSendChatDone(result);
    });
}

}  // namespace gfmulti
