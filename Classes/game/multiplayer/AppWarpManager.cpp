// The match's steps, one per answer of the service: connect, find or make a room, join,
// subscribe, share the seed, then turns, moves and chat until the room is left.
#include "game/multiplayer/AppWarpManager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/schedule/Scheduler.h"
#include "frame/kit/SingleInstance.h"
#include "frame/values/Notifications.h"
#include "game/multiplayer/PeerData.h"
#include "platform/multiplayer/LocalService.h"

// Drives a match as a chain of requests and answers: each request goes to _client, and the
// listener method that receives its answer checks the result and sends the next one. The answers
// arrive through update(), so the node has to be running for the match to advance. _roomId is set
// on joining and cleared on leaving, and much of the code uses it to drop answers and events of
// another room. The two players take different paths to the same point: the first draws the seed
// and waits for a join event, the second reads the seed from the room.
GF_STATE_DEFINE(AppWarpManager, keySource, &AppWarpManager::keysFromEnvironment);
GF_STATE_DEFINE(AppWarpManager, timeSource, [] {
    return long(std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count());
});

namespace {

constexpr const char* RECOVERY_TIMER = "recoverConnection";
constexpr const char* SEED_RETRY_TIMER = "askRoomInfoAgain";
constexpr int LETTERS = 26;

void post(const char* name, eng::Ref* object = nullptr) {
    eng::NotificationCenter::getInstance()->postNotification(name, object);
}

const char* outcome(int result) { return gfmulti::resultName(result); }

}  // namespace

AppWarpManager::Keys AppWarpManager::keysFromEnvironment() {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    // The empty text used instead fails the length check, which leaves the manager offline.
    const char* api = std::getenv(API_KEY_SETTING);
    const char* secret = std::getenv(SECRET_KEY_SETTING);
    return Keys{api ? api : "", secret ? secret : ""};
}

bool AppWarpManager::isWellFormedKey(const std::string& key) {
    if (key.size() != KEY_LENGTH) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

AppWarpManager* AppWarpManager::create(gfmulti::LocalService* service) {
    auto* manager = new AppWarpManager(service);
    // Until autorelease() the object belongs to this method, so a failed init has to delete it
    // here. Afterwards the caller must retain it or add it to a parent to keep it.
    if (!manager->init()) {
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

AppWarpManager::AppWarpManager(gfmulti::LocalService* service) {
    // An empty std::function would throw when called, so a missing source counts as empty keys.
    const Keys keys = keySource ? keySource() : Keys{};
    if (!isWellFormedKey(keys.apiKey) || !isWellFormedKey(keys.secretKey)) {
        // The keys themselves are never written anywhere.
        eng::log("AppWarpManager: no multiplayer keys in the settings (%s, %s); staying offline", API_KEY_SETTING,
                 SECRET_KEY_SETTING);
        // Leaves _client null, the mark of being offline that isOnline() reports. The methods the
        // game calls test for it first. The listener methods do not, because only an existing
        // client calls them.
        return;
    }
    _client = std::make_unique<gfmulti::MultiplayerClient>(service, keys.apiKey, keys.secretKey);
    // The client gets plain pointers to this manager. The manager owns the client, so the client
    // does not outlive its listener.
    _client->setConnectionListener(this);
    _client->setNotificationListener(this);
    _client->setRoomListener(this);
    _client->setZoneListener(this);
    _client->setTurnBasedRoomListener(this);
}

AppWarpManager::~AppWarpManager() = default;

void AppWarpManager::onEnter() {
    eng::Node::onEnter();
    scheduleUpdate();
}

void AppWarpManager::onExit() {
    // The recovery and seed timers hold callbacks that capture this, so they must not stay
    // scheduled once the node leaves the scene.
    unscheduleAllTimers();
    eng::Node::onExit();
}

void AppWarpManager::update(float) {
    if (_client) _client->update();
}

std::string AppWarpManager::drawUserName() {
    // Seeds afresh from the clock for each name, so two draws at the same time value give the same
    // name.
    _random.seed48From(timeSource ? timeSource() : 0);
    std::string name;
    // The remainder picks the letter: 0 gives A, 25 gives Z and 27 gives B.
    for (int i = 0; i < USER_NAME_LENGTH; ++i) name += char('A' + _random.nextLong() % LETTERS);
    return name;
}

// --- what the game asks ---

void AppWarpManager::connect() {
    if (!_client) return;
    _userName = drawUserName();
    eng::log("myUserID:%s", _userName.c_str());
    // Set before connecting, so that the allowance is in place for the connection it applies to.
    _client->setRecoveryAllowance(RECOVERY_ALLOWANCE_SECONDS);
    _client->connect(_userName);
}

void AppWarpManager::sendMove(const std::string& moveData) {
    // Without a joined room there is nobody to send to, so the move is dropped silently.
    if (_client && !_roomId.empty()) _client->sendMove(moveData);
}

void AppWarpManager::sendChat(const std::string& message) {
    if (_client && !_roomId.empty()) _client->sendChat(message);
}

void AppWarpManager::leaveRoom() {
    if (!_client) return;
    // With no room there is no leave answer to wait for, so it disconnects at once. Otherwise
    // onLeaveRoomDone disconnects after the service has answered.
    if (_roomId.empty()) {
        _client->disconnect();
        return;
    }
    _client->leaveRoom(_roomId);
}

// --- connection ---

void AppWarpManager::onConnectDone(int result) {
    eng::log("AppWarpManager: onConnectDone: %s (%d)", outcome(result), result);
    if (result == gfmulti::SUCCESS) {
        stopRecovering();
        _client->getAllRooms();
    } else if (result == gfmulti::CONNECTION_ERROR_RECOVERABLE) {
        // A recoverable loss tries again every 5 seconds, the first time after 5 seconds rather
        // than at once. The timer repeats until an answer arrives that is success or a final
        // failure, and both of those stop it.
        schedule([this](float dt) { recoverConnection(dt); }, RECOVERY_INTERVAL_SECONDS, eng::REPEAT_FOREVER,
                 RECOVERY_INTERVAL_SECONDS, RECOVERY_TIMER);
    } else {
        stopRecovering();
    }
}

void AppWarpManager::recoverConnection(float) {
    eng::log("AppWarpManager: recovering the connection");
    _client->recoverConnection();
}

void AppWarpManager::stopRecovering() { unschedule(RECOVERY_TIMER); }

void AppWarpManager::onDisconnectDone(int result) {
    eng::log("AppWarpManager: onDisconnectDone: %s (%d)", outcome(result), result);
}

// --- finding a room ---

void AppWarpManager::onGetAllRoomsDone(int result, const std::vector<std::string>& roomIds) {
    eng::log("AppWarpManager: onGetAllRoomsDone: %s (%d), %zu rooms", outcome(result), result, roomIds.size());
    if (result != gfmulti::SUCCESS) return;
    // With no rooms at all the search is pointless, so one is made straight away. Otherwise only
    // rooms with exactly one user are asked for, which leaves out full and empty ones.
    if (roomIds.empty()) createTurnRoom();
    else _client->getRoomsWithUserCount(WAITING_ROOM_USERS);
}

void AppWarpManager::onGetMatchedRoomsDone(int result, const std::vector<gfmulti::RoomData>& rooms) {
    eng::log("AppWarpManager: onGetMatchedRoomsDone: %s (%d), %zu rooms", outcome(result), result, rooms.size());
    if (result != gfmulti::SUCCESS) return;
    // Every room full: one of our own to wait in.
    if (rooms.empty()) createTurnRoom();
    else _client->joinRoom(rooms.front().roomId);
}

void AppWarpManager::createTurnRoom() {
    _client->createTurnRoom(ROOM_NAME, _userName, ROOM_USERS, {}, TURN_SECONDS);
}

void AppWarpManager::onCreateRoomDone(int result, const gfmulti::RoomData& room) {
    eng::log("AppWarpManager: onCreateRoomDone: %s (%d)", outcome(result), result);
    // Creating a room does not put its maker in it here: the join is a separate request. From
    // there both ways of getting a room continue in onJoinRoomDone.
    if (result == gfmulti::SUCCESS) _client->joinRoom(room.roomId);
}

void AppWarpManager::onJoinRoomDone(int result, const gfmulti::RoomData& room) {
    eng::log("AppWarpManager: onJoinRoomDone: %s (%d)", outcome(result), result);
    if (result != gfmulti::SUCCESS) return;
    // Stored before subscribing, because the next answers are compared with it.
    _roomId = room.roomId;
    _client->subscribeRoom(_roomId);
}

void AppWarpManager::onSubscribeRoomDone(int result, const gfmulti::RoomData& room) {
    eng::log("AppWarpManager: onSubscribeRoomDone: %s (%d)", outcome(result), result);
    // The room's details are asked for only once subscribed, so a player who finds itself alone is
    // already listening for the other one's arrival.
    if (result == gfmulti::SUCCESS && room.roomId == _roomId) _client->getLiveRoomInfo(_roomId);
}

// --- the seed ---

void AppWarpManager::onGetLiveRoomInfoDone(int result, const gfmulti::LiveRoomData& room) {
    eng::log("AppWarpManager: onGetLiveRoomInfoDone: %s (%d), %zu users", outcome(result), result,
             room.joinedUsers.size());
    if (result != gfmulti::SUCCESS || room.room.roomId != _roomId) return;
    // The user count decides the role. Alone, this player came first and must supply the seed;
    // with two, the other player was here before and the seed is read instead.
    if (room.joinedUsers.size() == 1) {
        _random.seed48From(timeSource ? timeSource() : 0);
        _seed = int(_random.nextLong());
        char text[16];
        // An int needs at most 11 characters with its sign, so 16 hold it and the terminator.
        std::snprintf(text, sizeof text, "%d", _seed);
        _client->setCustomRoomData(_roomId, text);
    } else if (room.joinedUsers.size() == 2) {
        readSeedFrom(room);
    }
}

void AppWarpManager::readSeedFrom(const gfmulti::LiveRoomData& room) {
    // Done before the seed is looked at, so that a refusal can name the opponent in the log.
    for (const std::string& user : room.joinedUsers)
        if (user != _userName) _opponent = user;
    // Empty data is retried up to five times, one second apart, so the room is asked about six
    // times at most. After the last retry the empty text goes on to parseSeed, which rejects it,
    // and the room is left.
    if (room.customData.empty() && _seedRetries < SEED_RETRIES) {
        // The first player sets it right after coming in: it may not be there yet.
        ++_seedRetries;
        scheduleOnce([this](float dt) { askRoomInfoAgain(dt); }, SEED_RETRY_SECONDS, SEED_RETRY_TIMER);
        return;
    }
    int seed = 0;
    if (!PeerData::parseSeed(room.customData, seed)) {
        refuseRoom("the room's seed is not a number");
        return;
    }
    _seed = seed;
    post(Notifications::FOUND_OPPONENT);
}

void AppWarpManager::askRoomInfoAgain(float) {
    // The room may have been left while the timer was waiting.
    if (!_roomId.empty()) _client->getLiveRoomInfo(_roomId);
}

void AppWarpManager::refuseRoom(const char* why) {
    eng::log("AppWarpManager: %s (\"%s\"); leaving the room", why, PeerData::forLog(_opponent).c_str());
    // Cleared only after the log line has used the name. _roomId stays until the leave is
    // answered, since leaveRoom needs it.
    _opponent.clear();
    leaveRoom();
}

void AppWarpManager::onSetCustomRoomDataDone(int result, const gfmulti::LiveRoomData&) {
    eng::log("AppWarpManager: onSetCustomRoomDataDone: %s (%d)", outcome(result), result);
}

// --- the other player ---

void AppWarpManager::onUserJoinedRoom(const gfmulti::RoomData& room, const std::string& user) {
    eng::log("AppWarpManager: onUserJoinedRoom: %s", PeerData::forLog(user).c_str());
    // The player's own arrival must not be taken for an opponent's.
    if (room.roomId != _roomId || user == _userName) return;
    _opponent = user;
    // Only the player who was waiting gets here, so the game is started from one side; the second
    // player learns of its opponent in readSeedFrom.
    _client->startGame();
    post(Notifications::FOUND_OPPONENT);
}

void AppWarpManager::onUserLeftRoom(const gfmulti::RoomData& room, const std::string& user) {
    eng::log("AppWarpManager: onUserLeftRoom: %s", PeerData::forLog(user).c_str());
    // With the opponent cleared, a late move from that user no longer matches and is ignored.
    if (room.roomId == _roomId && user == _opponent) _opponent.clear();
}

void AppWarpManager::onStartGameDone(int result) {
    eng::log("AppWarpManager: onStartGameDone: %s (%d)", outcome(result), result);
}

void AppWarpManager::onGameStarted(const std::string& sender, const std::string& roomId, const std::string& nextTurn) {
    eng::log("AppWarpManager: onGameStarted by %s", PeerData::forLog(sender).c_str());
    if (roomId == _roomId) postTurnLabel(nextTurn);
}

void AppWarpManager::onGameStopped(const std::string& sender, const std::string& roomId) {
    eng::log("AppWarpManager: onGameStopped by %s", PeerData::forLog(sender).c_str());
}

void AppWarpManager::postTurnLabel(const std::string& nextTurn) {
    post(nextTurn == _userName ? Notifications::SHOW_TURN_LABEL : Notifications::HIDE_TURN_LABEL);
}

// --- moves and chat ---

void AppWarpManager::onMoveCompleted(const gfmulti::MoveEvent& move) {
    eng::log("AppWarpManager: onMoveCompleted by %s, %zu characters", PeerData::forLog(move.sender).c_str(),
             move.moveData.size());
    if (move.roomId != _roomId) return;
    // The player's own moves are reported here too. They are not posted as pieces to play, but
    // they still update the turn label.
    if (move.sender != _userName) {
        if (move.sender != _opponent) {
            eng::log("AppWarpManager: a move from someone not in the match; ignored");
            return;
        }
        // An empty move is a turn that ran out: nothing to play.
        if (PeerData::isAcceptableMove(move.moveData)) {
            post(Notifications::MOVE_PUZZLE_PIECES, eng::String::create(move.moveData));
        } else if (!move.moveData.empty()) {
            eng::log("AppWarpManager: the move's data is not a move; refused");
        }
    }
    // Reached also after an empty or refused move, so the turn passes on either way. When the
    // opponent moves and we are next, the pieces are posted first and SHOW_TURN_LABEL second.
    postTurnLabel(move.nextTurn);
}

void AppWarpManager::onSendMoveDone(int result) {
    eng::log("AppWarpManager: onSendMoveDone: %s (%d)", outcome(result), result);
}

void AppWarpManager::onChatReceived(const gfmulti::ChatEvent& chat) {
    eng::log("AppWarpManager: onChatReceived from %s: %s", PeerData::forLog(chat.sender).c_str(),
             PeerData::forLog(chat.message).c_str());
}

void AppWarpManager::onSendChatDone(int result) {
    eng::log("AppWarpManager: onSendChatDone: %s (%d)", outcome(result), result);
}

// --- leaving ---

void AppWarpManager::onLeaveRoomDone(int result, const gfmulti::RoomData&) {
    eng::log("AppWarpManager: onLeaveRoomDone: %s (%d)", outcome(result), result);
    // The match state is dropped whatever the result, so a failed leave still ends in a disconnect
    // and no later event matches this room.
    _roomId.clear();
    _opponent.clear();
    unschedule(SEED_RETRY_TIMER);
    _client->disconnect();
}
