// The five listeners a multiplayer client reports to: its connection, the zone (finding and
// making rooms), one room's requests, the room events of other users, and the turn-based game.
// Every operation has an empty default, so a listener overrides only what it follows.
#pragma once

#include <string>
#include <vector>

#include "platform/multiplayer/MultiplayerTypes.h"

namespace gfmulti {

class ConnectionListener {
public:
    virtual ~ConnectionListener() = default;
    virtual void onConnectDone(int result) {}
    virtual void onDisconnectDone(int result) {}
};

class ZoneListener {
public:
    virtual ~ZoneListener() = default;
    virtual void onGetAllRoomsDone(int result, const std::vector<std::string>& roomIds) {}
    virtual void onGetMatchedRoomsDone(int result, const std::vector<RoomData>& rooms) {}
    virtual void onCreateRoomDone(int result, const RoomData& room) {}
};

class RoomListener {
public:
    virtual ~RoomListener() = default;
    virtual void onJoinRoomDone(int result, const RoomData& room) {}
    virtual void onLeaveRoomDone(int result, const RoomData& room) {}
    virtual void onSubscribeRoomDone(int result, const RoomData& room) {}
    virtual void onGetLiveRoomInfoDone(int result, const LiveRoomData& room) {}
    virtual void onSetCustomRoomDataDone(int result, const LiveRoomData& room) {}
    virtual void onSendChatDone(int result) {}
};

class NotificationListener {
public:
    virtual ~NotificationListener() = default;
    virtual void onUserJoinedRoom(const RoomData& room, const std::string& user) {}
    virtual void onUserLeftRoom(const RoomData& room, const std::string& user) {}
    virtual void onChatReceived(const ChatEvent& chat) {}
    virtual void onMoveCompleted(const MoveEvent& move) {}
    virtual void onGameStarted(const std::string& sender, const std::string& roomId, const std::string& nextTurn) {}
    virtual void onGameStopped(const std::string& sender, const std::string& roomId) {}
};

class TurnBasedRoomListener {
public:
    virtual ~TurnBasedRoomListener() = default;
    virtual void onStartGameDone(int result) {}
    virtual void onSendMoveDone(int result) {}
};

}  // namespace gfmulti
