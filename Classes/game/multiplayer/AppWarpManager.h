// A turn-based match of two players over the multiplayer service: it connects under a random
// name, joins a room with one player waiting or makes a turn room of its own, shares the
// board's random seed through the room's custom data, and passes moves and chat. It tells the
// game through notifications ("foundOpponent", "showTurnLabel", "hideTurnLabel",
// "movePuzzlePieces"). Nothing in the game makes one yet.
//
// The application's keys are settings read when it is made (keySource; by default the
// environment variables below), never part of the program; without two well-formed keys it
// logs once and stays offline. A peer's seed and moves are checked (PeerData) before use. Its
// names and seeds come from a generator of its own, so it never moves the game's generator.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "frame/util/Rand48.h"
#include "platform/multiplayer/MultiplayerClient.h"

class AppWarpManager : public eng::Node,
                       public gfmulti::ConnectionListener,
                       public gfmulti::NotificationListener,
                       public gfmulti::RoomListener,
                       public gfmulti::ZoneListener,
                       public gfmulti::TurnBasedRoomListener {
public:
    struct Keys {
        std::string apiKey;
        std::string secretKey;
    };
    static constexpr const char* API_KEY_SETTING = "GLIMMERFOLD_MULTIPLAYER_API_KEY";
    static constexpr const char* SECRET_KEY_SETTING = "GLIMMERFOLD_MULTIPLAYER_SECRET_KEY";
    static constexpr size_t KEY_LENGTH = 64;

    static constexpr int USER_NAME_LENGTH = 10;
    static constexpr int RECOVERY_ALLOWANCE_SECONDS = 120;
    static constexpr float RECOVERY_INTERVAL_SECONDS = 5;
    static constexpr const char* ROOM_NAME = "turnRoom";
    static constexpr int ROOM_USERS = 2;
    static constexpr int TURN_SECONDS = 30;
    // The room a newcomer joins holds exactly this many users.
    static constexpr int WAITING_ROOM_USERS = 1;
    // A second player who finds the room's seed not yet set asks again this often, this many times.
    static constexpr float SEED_RETRY_SECONDS = 1;
    static constexpr int SEED_RETRIES = 5;
    static constexpr int NO_SEED = -1;

    // Where the keys come from; the environment by default. Tests hand in their own.
    static std::function<Keys()> keySource;
    static Keys keysFromEnvironment();
    // 64 lower-case hexadecimal characters.
    static bool isWellFormedKey(const std::string& key);
    // The time its generator is seeded with (microseconds of the wall clock by default).
    static std::function<long()> timeSource;

    // A manager whose client talks to `service` (null: no line, every request fails).
    static AppWarpManager* create(gfmulti::LocalService* service);
    ~AppWarpManager() override;

    // Starts the match: connects under a new random name.
    void connect();
    void sendMove(const std::string& moveData);
    void sendChat(const std::string& message);
    // Leaves the room; leaving disconnects.
    void leaveRoom();
    // The room's seed once known (drawn here or read from the room), else NO_SEED.
    int getRandomSeedOnRoom() const { return _seed; }

    bool isOnline() const { return _client != nullptr; }
    const std::string& getUserName() const { return _userName; }
    const std::string& getRoomId() const { return _roomId; }
    const std::string& getOpponent() const { return _opponent; }

    void onEnter() override;
    void onExit() override;
    // Hands the service's answers and the room's events to the listeners below.
    void update(float dt) override;

    // --- the client's listeners ---
    void onConnectDone(int result) override;
    void onDisconnectDone(int result) override;
    void onGetAllRoomsDone(int result, const std::vector<std::string>& roomIds) override;
    void onGetMatchedRoomsDone(int result, const std::vector<gfmulti::RoomData>& rooms) override;
    void onCreateRoomDone(int result, const gfmulti::RoomData& room) override;
    void onJoinRoomDone(int result, const gfmulti::RoomData& room) override;
    void onLeaveRoomDone(int result, const gfmulti::RoomData& room) override;
    void onSubscribeRoomDone(int result, const gfmulti::RoomData& room) override;
    void onGetLiveRoomInfoDone(int result, const gfmulti::LiveRoomData& room) override;
    void onSetCustomRoomDataDone(int result, const gfmulti::LiveRoomData& room) override;
    void onSendChatDone(int result) override;
    void onUserJoinedRoom(const gfmulti::RoomData& room, const std::string& user) override;
    void onUserLeftRoom(const gfmulti::RoomData& room, const std::string& user) override;
    void onChatReceived(const gfmulti::ChatEvent& chat) override;
    void onMoveCompleted(const gfmulti::MoveEvent& move) override;
    void onGameStarted(const std::string& sender, const std::string& roomId, const std::string& nextTurn) override;
    void onGameStopped(const std::string& sender, const std::string& roomId) override;
    void onStartGameDone(int result) override;
    void onSendMoveDone(int result) override;

private:
    explicit AppWarpManager(gfmulti::LocalService* service);
    void createTurnRoom();
    void recoverConnection(float);
    void stopRecovering();
    void askRoomInfoAgain(float);
    // Two users in the room: the seed from its custom data, or the match refused.
    void readSeedFrom(const gfmulti::LiveRoomData& room);
    void refuseRoom(const char* why);
    void postTurnLabel(const std::string& nextTurn);
    std::string drawUserName();

    std::unique_ptr<gfmulti::MultiplayerClient> _client;  // null: offline
    Rand48 _random;
    std::string _userName;
    std::string _roomId;
    std::string _opponent;
    int _seed = NO_SEED;
    int _seedRetries = 0;
};
