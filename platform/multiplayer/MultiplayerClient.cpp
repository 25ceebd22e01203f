// The client's requests (handed to its service, or answered CONNECTION_ERROR with no line) and
// the delivery of what waits for it.
#include "platform/multiplayer/MultiplayerClient.h"

#include "platform/multiplayer/LocalService.h"

namespace gfmulti {

// Turns each request into a call on the service or, when _service is null, into a closure queued
// in _inbox. LocalService is a friend, so it can queue its own closures through the same
// deliver(). update() later runs the queue, which keeps a listener from being called inside the
// request it answers. The closures here look up the listener as they run: one set after the
// request still gets the answer, and with none set the answer is dropped. The destructor and
// update() share _alive, so a listener may destroy the client in the middle of a batch.
const char* resultName(int result) {
    switch (result) {
        case SUCCESS: return "success";
        case AUTH_ERROR: return "the keys were refused";
        case RESOURCE_NOT_FOUND: return "no such room";
        case BAD_REQUEST: return "not allowed now";
        case CONNECTION_ERROR: return "no connection";
        case SUCCESS_RECOVERED: return "connection recovered";
        case CONNECTION_ERROR_RECOVERABLE: return "connection lost, recoverable";
        default: return "unknown result";
    }
}

MultiplayerClient::MultiplayerClient(LocalService* service, std::string apiKey, std::string secretKey)
    : _service(service), _apiKey(std::move(apiKey)), _secretKey(std::move(secretKey)) {}

// Clears the flag before anything else: an update() still on the stack holds its own pointer to it
// and reads it before the next delivery. After detach() the service pointer is null and there is
// nobody to notify.
MultiplayerClient::~MultiplayerClient() {
    *_alive = false;
    if (_service) _service->forget(*this);
}

void MultiplayerClient::connect(const std::string& userName) {
    // Stored whichever way the attempt ends, so getUserName() gives the last name tried and does
    // not prove a connection.
    _userName = userName;
    if (_service) {
        _service->connect(*this, userName, _apiKey, _secretKey);
    } else {
        deliver([](MultiplayerClient& c) {
            if (c._connection) c._connection->onConnectDone(CONNECTION_ERROR);
        });
    }
}

void MultiplayerClient::disconnect() {
    if (_service) _service->disconnect(*this);
    else deliver([](MultiplayerClient& c) {
        if (c._connection) c._connection->onDisconnectDone(CONNECTION_ERROR);
    });
}

void MultiplayerClient::recoverConnection() {
    if (_service) _service->recover(*this);
    else deliver([](MultiplayerClient& c) {
        if (c._connection) c._connection->onConnectDone(CONNECTION_ERROR);
    });
}

void MultiplayerClient::getAllRooms() {
    if (_service) _service->getAllRooms(*this);
    else deliver([](MultiplayerClient& c) {
        if (c._zone) c._zone->onGetAllRoomsDone(CONNECTION_ERROR, {});
    });
}

void MultiplayerClient::getRoomsWithUserCount(int users) {
    if (_service) _service->getRoomsWithUserCount(*this, users);
    else deliver([](MultiplayerClient& c) {
        if (c._zone) c._zone->onGetMatchedRoomsDone(CONNECTION_ERROR, {});
    });
}

void MultiplayerClient::createTurnRoom(const std::string& name, const std::string& owner, int maxUsers,
                                       const std::map<std::string, std::string>& properties, int turnSeconds) {
    // Built before the branch because both paths use it: the service gets it as the request, and
    // the closure copies it so that a failed answer still tells the listener which room was asked
    // for.
    RoomData wanted{"", name, owner, maxUsers};
    if (_service) _service->createTurnRoom(*this, wanted, properties, turnSeconds);
    else deliver([wanted](MultiplayerClient& c) {
        if (c._zone) c._zone->onCreateRoomDone(CONNECTION_ERROR, wanted);
    });
}

// The room requests without a line all answer the room listener alike.
#define GF_ROOM_REQUEST_WITHOUT_LINE(CALL)                        \
    deliver([roomId](MultiplayerClient& c) {                       \
        if (c._room) c._room->CALL(CONNECTION_ERROR, {roomId, "", "", 0}); \
    })

// Without a service the macro's closure copies roomId, since the caller's string may be gone by
// the time update() runs. The macro ends without a semicolon so that it fits as the single
// statement after else.
void MultiplayerClient::joinRoom(const std::string& roomId) {
    if (_service) _service->joinRoom(*this, roomId);
    else GF_ROOM_REQUEST_WITHOUT_LINE(onJoinRoomDone);
}

void MultiplayerClient::leaveRoom(const std::string& roomId) {
    if (_service) _service->leaveRoom(*this, roomId);
    else GF_ROOM_REQUEST_WITHOUT_LINE(onLeaveRoomDone);
}

void MultiplayerClient::subscribeRoom(const std::string& roomId) {
    if (_service) _service->subscribeRoom(*this, roomId);
    else GF_ROOM_REQUEST_WITHOUT_LINE(onSubscribeRoomDone);
}

void MultiplayerClient::getLiveRoomInfo(const std::string& roomId) {
    if (_service) _service->getLiveRoomInfo(*this, roomId);
    else deliver([roomId](MultiplayerClient& c) {
        if (c._room) c._room->onGetLiveRoomInfoDone(CONNECTION_ERROR, {{roomId, "", "", 0}, {}, "", {}});
    });
}

// The failure answer names the room but does not carry the refused data back; a caller that wants
// to retry has to keep its own copy.
void MultiplayerClient::setCustomRoomData(const std::string& roomId, const std::string& data) {
    if (_service) _service->setCustomRoomData(*this, roomId, data);
    else deliver([roomId](MultiplayerClient& c) {
        if (c._room) c._room->onSetCustomRoomDataDone(CONNECTION_ERROR, {{roomId, "", "", 0}, {}, "", {}});
    });
}

#undef GF_ROOM_REQUEST_WITHOUT_LINE

void MultiplayerClient::startGame() {
    if (_service) _service->startGame(*this);
    else deliver([](MultiplayerClient& c) {
        if (c._turn) c._turn->onStartGameDone(CONNECTION_ERROR);
    });
}

void MultiplayerClient::sendMove(const std::string& moveData) {
    if (_service) _service->sendMove(*this, moveData);
    else deliver([](MultiplayerClient& c) {
        if (c._turn) c._turn->onSendMoveDone(CONNECTION_ERROR);
    });
}

void MultiplayerClient::sendChat(const std::string& message) {
    if (_service) _service->sendChat(*this, message);
    else deliver([](MultiplayerClient& c) {
        if (c._room) c._room->onSendChatDone(CONNECTION_ERROR);
    });
}

void MultiplayerClient::update() {
    std::vector<Delivery> waiting;
    // Emptying _inbox first means requests made by a listener land in a fresh queue. Iterating
    // _inbox itself would break when a push_back reallocates it, and could go on without end if
    // each answer caused a new request.
    waiting.swap(_inbox);
    // A copy of the shared pointer, not of the flag: it outlives the client, so the loop can read
    // it after a listener has deleted this.
    const std::shared_ptr<bool> alive = _alive;
    for (Delivery& delivery : waiting) {
        // Checked before each delivery and without touching a member. With three waiting and the
        // client destroyed by the first, the other two are discarded.
        if (!*alive) return;
        delivery(*this);
    }
}

}  // namespace gfmulti
