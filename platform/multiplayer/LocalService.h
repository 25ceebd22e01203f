// The multiplayer service in the same process: what a test (or a desktop run) puts at the other
// end of its clients' lines, so two of them can meet in a room and play a turn-based game. It
// checks the application keys, keeps the users and their rooms, hands each request's answer to
// the client that asked, and hands a room's events (a user joining or leaving, the game
// starting, moves, chat) to every user in the room and every subscriber.
//
// Its clock runs only when told (advance): a turn that runs out passes to the other user with
// empty move data, and a lost connection past its recovery allowance is dropped with its room
// place. dropConnection stands for a line that breaks.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/multiplayer/MultiplayerTypes.h"

namespace gfmulti {

class MultiplayerClient;

class LocalService {
public:
    LocalService(std::string apiKey, std::string secretKey);
    ~LocalService();
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    void advance(float seconds);
    // The user's line breaks: its client hears CONNECTION_ERROR_RECOVERABLE.
    void dropConnection(const std::string& user);

    std::vector<LiveRoomData> rooms() const;
    bool isConnected(const std::string& user) const;
    // Whose turn it is in the room ("" before the game starts or for no such room).
    std::string turnOf(const std::string& roomId) const;

private:
    friend class MultiplayerClient;
    struct Room {
        RoomData data;
        std::vector<std::string> users;
        std::set<std::string> subscribers;
        std::string customData;
        std::map<std::string, std::string> properties;
        int turnSeconds = 0;
        bool started = false;
        std::string turn;
        float turnElapsed = 0;
    };
    struct Session {
        MultiplayerClient* client = nullptr;
        bool connected = true;
        float lostFor = 0;  // seconds since the line broke
        int recoveryAllowance = 0;
        std::string roomId;
    };

    // Requests, by the asking client.
    void connect(MultiplayerClient& client, const std::string& user, const std::string& apiKey,
                 const std::string& secretKey);
    void disconnect(MultiplayerClient& client);
    void recover(MultiplayerClient& client);
    void getAllRooms(MultiplayerClient& client);
    void getRoomsWithUserCount(MultiplayerClient& client, int users);
    void createTurnRoom(MultiplayerClient& client, const RoomData& wanted,
                        const std::map<std::string, std::string>& properties, int turnSeconds);
    void joinRoom(MultiplayerClient& client, const std::string& roomId);
    void leaveRoom(MultiplayerClient& client, const std::string& roomId);
    void subscribeRoom(MultiplayerClient& client, const std::string& roomId);
    void getLiveRoomInfo(MultiplayerClient& client, const std::string& roomId);
    void setCustomRoomData(MultiplayerClient& client, const std::string& roomId, const std::string& data);
    void startGame(MultiplayerClient& client);
    void sendMove(MultiplayerClient& client, const std::string& moveData);
    void sendChat(MultiplayerClient& client, const std::string& message);
    void forget(MultiplayerClient& client);

    // The connected session of the client, or null (the client was answered CONNECTION_ERROR
    // through `refuse` when it is null and a refusal was given).
    Session* sessionOf(MultiplayerClient& client, std::string* user = nullptr);
    Room* roomOf(const Session& session);
    static LiveRoomData live(const Room& room);
    // Every user in the room and every subscriber, except `except`.
    void toRoom(const Room& room, const std::string& except, const std::function<void(MultiplayerClient&)>& event);
    void removeFromRoom(const std::string& user, Session& session);
    void passTurn(Room& room, std::string sender, const std::string& moveData);

    std::string _apiKey;
    std::string _secretKey;
    std::map<std::string, Session> _sessions;  // by user name
    std::map<std::string, Room> _rooms;        // by room id
    int _nextRoomNumber = 1;
};

}  // namespace gfmulti
