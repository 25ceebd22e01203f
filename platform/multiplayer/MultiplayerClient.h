// One user's line to the multiplayer service: connect with the application's keys, find, make,
// join and leave rooms, subscribe to one, read and set its custom data, and play a turn-based
// game in it (start, moves, chat). Requests go out at once; their answers and the room events
// of other users wait in the client until update() hands them to the listeners, so a game
// delivers them on its frame clock and a listener may make new requests from any of them.
//
// Without a service (a device with no line) every request answers CONNECTION_ERROR.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/multiplayer/MultiplayerListeners.h"

namespace gfmulti {

class LocalService;

class MultiplayerClient {
public:
    MultiplayerClient(LocalService* service, std::string apiKey, std::string secretKey);
    ~MultiplayerClient();
    MultiplayerClient(const MultiplayerClient&) = delete;
    MultiplayerClient& operator=(const MultiplayerClient&) = delete;

    void setConnectionListener(ConnectionListener* listener) { _connection = listener; }
    void setZoneListener(ZoneListener* listener) { _zone = listener; }
    void setRoomListener(RoomListener* listener) { _room = listener; }
    void setNotificationListener(NotificationListener* listener) { _notification = listener; }
    void setTurnBasedRoomListener(TurnBasedRoomListener* listener) { _turn = listener; }

    void connect(const std::string& userName);
    void disconnect();
    // How long, in seconds, a lost connection may be recovered with its room.
    void setRecoveryAllowance(int seconds) { _recoveryAllowance = seconds; }
    int getRecoveryAllowance() const { return _recoveryAllowance; }
    void recoverConnection();

    void getAllRooms();
    // The rooms with exactly this many users.
    void getRoomsWithUserCount(int users);
    void createTurnRoom(const std::string& name, const std::string& owner, int maxUsers,
                        const std::map<std::string, std::string>& properties, int turnSeconds);
    void joinRoom(const std::string& roomId);
    void leaveRoom(const std::string& roomId);
    void subscribeRoom(const std::string& roomId);
    void getLiveRoomInfo(const std::string& roomId);
    void setCustomRoomData(const std::string& roomId, const std::string& data);

    void startGame();
    void sendMove(const std::string& moveData);
    void sendChat(const std::string& message);

    // Hands the waiting answers and events to the listeners, oldest first; what they cause in
    // turn waits for the next call. The client may be destroyed from a listener.
    void update();

    const std::string& getUserName() const { return _userName; }
    bool hasWaitingEvents() const { return !_inbox.empty(); }

private:
    friend class LocalService;
    using Delivery = std::function<void(MultiplayerClient&)>;
    void deliver(Delivery delivery) { _inbox.push_back(std::move(delivery)); }
    // The service is gone: from now on the client has no line.
    void detach() { _service = nullptr; }

    LocalService* _service;
    std::string _apiKey;
    std::string _secretKey;
    std::string _userName;
    int _recoveryAllowance = 0;
    std::vector<Delivery> _inbox;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    ConnectionListener* _connection = nullptr;
    ZoneListener* _zone = nullptr;
    RoomListener* _room = nullptr;
    NotificationListener* _notification = nullptr;
    TurnBasedRoomListener* _turn = nullptr;
};

}  // namespace gfmulti
