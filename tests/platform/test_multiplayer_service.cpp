// The multiplayer stand-in: a client's requests against the in-process service (keys, rooms,
// joining, the turn order, chat, leaving), a client with no line, the service's clock (a turn
// running out, a lost connection recovered within its allowance or dropped past it), and a
// client destroyed from its own listener.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/multiplayer/LocalService.h"
#include "platform/multiplayer/MultiplayerClient.h"

namespace {

using namespace gfmulti;

const std::string API = "api-key-for-this-test";
const std::string SECRET = "secret-for-this-test";

// Every answer and event as one line of text, in delivery order.
class Recorder : public ConnectionListener,
                 public ZoneListener,
                 public RoomListener,
                 public NotificationListener,
                 public TurnBasedRoomListener {
public:
    // Registers one object for all five listener roles, so that answers and events land in one
    // list and their relative order can be tested.
    explicit Recorder(MultiplayerClient& client) : client(client) {
        client.setConnectionListener(this);
        client.setZoneListener(this);
        client.setRoomListener(this);
        client.setNotificationListener(this);
        client.setTurnBasedRoomListener(this);
    }
    std::vector<std::string> heard;
    // The latest room created or matched. Room ids are chosen by the service, so a test has to
    // pick them up here after taking the answer.
    std::string lastRoomId;
    LiveRoomData lastLive;
    MultiplayerClient& client;
    // An optional hook that lets a test act from inside the connect callback.
    std::function<void()> onConnect;

    void onConnectDone(int r) override {
        // The line is recorded before the hook runs, because the hook may destroy the client that
        // is making this call.
        heard.push_back("connect:" + std::to_string(r));
        if (onConnect) onConnect();
    }
    void onDisconnectDone(int r) override { heard.push_back("disconnect:" + std::to_string(r)); }
    void onGetAllRoomsDone(int r, const std::vector<std::string>& ids) override {
        heard.push_back("rooms:" + std::to_string(r) + ":" + std::to_string(ids.size()));
    }
    void onGetMatchedRoomsDone(int r, const std::vector<RoomData>& rooms) override {
        heard.push_back("matched:" + std::to_string(r) + ":" + std::to_string(rooms.size()));
        // An empty match leaves the earlier id in place.
        if (!rooms.empty()) lastRoomId = rooms.front().roomId;
    }
    void onCreateRoomDone(int r, const RoomData& room) override {
        heard.push_back("create:" + std::to_string(r) + ":" + room.name + ":" + room.owner);
        lastRoomId = room.roomId;
    }
    void onJoinRoomDone(int r, const RoomData&) override { heard.push_back("join:" + std::to_string(r)); }
    void onLeaveRoomDone(int r, const RoomData&) override { heard.push_back("leave:" + std::to_string(r)); }
    void onSubscribeRoomDone(int r, const RoomData&) override { heard.push_back("subscribe:" + std::to_string(r)); }
    void onGetLiveRoomInfoDone(int r, const LiveRoomData& room) override {
        heard.push_back("live:" + std::to_string(r) + ":" + std::to_string(room.joinedUsers.size()) + ":" +
                        room.customData);
        lastLive = room;
    }
    void onSetCustomRoomDataDone(int r, const LiveRoomData& room) override {
        heard.push_back("data:" + std::to_string(r) + ":" + room.customData);
    }
    void onSendChatDone(int r) override { heard.push_back("chatDone:" + std::to_string(r)); }
    void onUserJoinedRoom(const RoomData&, const std::string& user) override { heard.push_back("joined:" + user); }
    void onUserLeftRoom(const RoomData&, const std::string& user) override { heard.push_back("left:" + user); }
    void onChatReceived(const ChatEvent& chat) override { heard.push_back("chat:" + chat.sender + ":" + chat.message); }
    void onMoveCompleted(const MoveEvent& move) override {
        heard.push_back("move:" + move.sender + ":" + move.moveData + ":" + move.nextTurn);
    }
    void onGameStarted(const std::string& sender, const std::string&, const std::string& next) override {
        heard.push_back("started:" + sender + ":" + next);
    }
    void onGameStopped(const std::string& sender, const std::string&) override { heard.push_back("stopped:" + sender); }
    void onStartGameDone(int r) override { heard.push_back("startDone:" + std::to_string(r)); }
    void onSendMoveDone(int r) override { heard.push_back("moveDone:" + std::to_string(r)); }

    // What arrived since the last call.
    std::vector<std::string> take() {
        // The client holds back its answers until update is called, so taking drives the delivery
        // first. Swapping then empties the list, and the next call returns only newer lines. Not
        // to be called once the client has been destroyed, as the recorder holds just a reference
        // to it.
        client.update();
        std::vector<std::string> out;
        out.swap(heard);
        return out;
    }
};

using Lines = std::vector<std::string>;

struct Player {
    Player(LocalService* service, const std::string& name, const std::string& api = API)
        : client(service, api, SECRET), recorder(client), name(name) {}
    // Declared before the recorder, which registers itself with the client as it is constructed;
    // on destruction the recorder goes first and the client after it.
    MultiplayerClient client;
    Recorder recorder;
    std::string name;
    // Sends the request and collects its answer in one step. Creating a Player alone does not
    // connect it, which lets tests try unconnected clients.
    Lines connect() {
        client.connect(name);
        return recorder.take();
    }
};

// Two players in one turn room: "ANNA" made it and opens; the game started.
struct Match {
    // Comes first because both players are given its address, and so that it is destroyed after
    // them.
    LocalService service{API, SECRET};
    Player anna{&service, "ANNA"};
    Player bert{&service, "BERT"};
    std::string roomId;
    Match() {
        anna.connect();
        bert.connect();
        // The 2 is the number of users the room holds and the 30 the seconds a turn lasts, as the
        // tests on a full room and on a turn running out show.
        anna.client.createTurnRoom("turnRoom", "ANNA", 2, {}, 30);
        // Needed before the next line: the room's id reaches the recorder only when the answer is
        // delivered.
        anna.recorder.take();
        roomId = anna.recorder.lastRoomId;
        // ANNA joins before BERT, and the first turn is hers. Tests that expect her to open depend
        // on this order.
        anna.client.joinRoom(roomId);
        anna.client.subscribeRoom(roomId);
        bert.client.joinRoom(roomId);
        bert.client.subscribeRoom(roomId);
        anna.client.startGame();
        // Clears the lines from the set-up on both sides, so that a test sees only what it causes
        // itself.
        anna.recorder.take();
        bert.recorder.take();
    }
};

TEST(MultiplayerService, ConnectChecksTheKeysAndTheName) {
    LocalService service(API, SECRET);
    Player good(&service, "ANNA");
    EXPECT_EQ(good.connect(), Lines{"connect:0"});
    EXPECT_TRUE(service.isConnected("ANNA"));
    Player wrongKey(&service, "BERT", "another key");
    EXPECT_EQ(wrongKey.connect(), Lines{"connect:1"});
    EXPECT_FALSE(service.isConnected("BERT"));
    // The first ANNA is still connected, and a name can be in use only once. The empty name is
    // refused with the same code, 4, while a wrong key gives 1.
    Player sameName(&service, "ANNA");
    EXPECT_EQ(sameName.connect(), Lines{"connect:4"});
    Player noName(&service, "");
    EXPECT_EQ(noName.connect(), Lines{"connect:4"});
}

TEST(MultiplayerService, AnswersWaitForUpdate) {
    LocalService service(API, SECRET);
    Player anna(&service, "ANNA");
    anna.client.connect("ANNA");
    // Looks at the list directly, since take would call update and deliver the very answer that is
    // supposed to be waiting.
    EXPECT_TRUE(anna.recorder.heard.empty());
    EXPECT_TRUE(anna.client.hasWaitingEvents());
    EXPECT_EQ(anna.recorder.take(), Lines{"connect:0"});
}

TEST(MultiplayerService, WithoutALineEveryRequestFails) {
    // With no service every request still gets its answer, code 5, and the answers come in the
    // order of the requests. recoverConnection answers through the connect callback, which is why
    // "connect:5" appears twice. The failed creation repeats the name and owner asked for, while
    // the room information comes back with no users and no data.
    MultiplayerClient client(nullptr, API, SECRET);
    Recorder recorder(client);
    client.connect("ANNA");
    client.getAllRooms();
    client.getRoomsWithUserCount(1);
    client.createTurnRoom("turnRoom", "ANNA", 2, {}, 30);
    client.joinRoom("room1");
    client.subscribeRoom("room1");
    client.getLiveRoomInfo("room1");
    client.setCustomRoomData("room1", "7");
    client.startGame();
    client.sendMove("m");
    client.sendChat("hi");
    client.leaveRoom("room1");
    client.recoverConnection();
    client.disconnect();
    EXPECT_EQ(recorder.take(), (Lines{"connect:5", "rooms:5:0", "matched:5:0", "create:5:turnRoom:ANNA", "join:5",
                                      "subscribe:5", "live:5:0:", "data:5:", "startDone:5", "moveDone:5",
                                      "chatDone:5", "leave:5", "connect:5", "disconnect:5"}));
}

TEST(MultiplayerService, RoomsAreFoundMadeJoinedAndMatchedByUserCount) {
    LocalService service(API, SECRET);
    Player anna(&service, "ANNA"), bert(&service, "BERT"), carl(&service, "CARL");
    anna.connect();
    bert.connect();
    carl.connect();
    anna.client.getAllRooms();
    EXPECT_EQ(anna.recorder.take(), Lines{"rooms:0:0"});
    anna.client.createTurnRoom("turnRoom", "ANNA", 2, {}, 30);
    EXPECT_EQ(anna.recorder.take(), Lines{"create:0:turnRoom:ANNA"});
    // A copy, because the recorder overwrites its own field with the next room created or matched.
    const std::string room = anna.recorder.lastRoomId;
    // Asks for rooms with exactly one user. Creating a room does not put its maker in it, so there
    // is no match until ANNA joins.
    bert.client.getRoomsWithUserCount(1);
    EXPECT_EQ(bert.recorder.take(), Lines{"matched:0:0"});  // made, but nobody in it yet
    anna.client.joinRoom(room);
    anna.client.subscribeRoom(room);
    EXPECT_EQ(anna.recorder.take(), (Lines{"join:0", "subscribe:0"}));
    bert.client.getRoomsWithUserCount(1);
    EXPECT_EQ(bert.recorder.take(), Lines{"matched:0:1"});
    bert.client.joinRoom(room);
    EXPECT_EQ(bert.recorder.take(), Lines{"join:0"});
    // The one already in the room hears of the newcomer, while BERT himself got nothing but his
    // own "join:0".
    EXPECT_EQ(anna.recorder.take(), Lines{"joined:BERT"});
    // Two different refusals: 4 when the room exists but is full, 2 when there is no room of that
    // id.
    carl.client.joinRoom(room);
    carl.client.joinRoom("room99");
    EXPECT_EQ(carl.recorder.take(), (Lines{"join:4", "join:2"}));  // full, then no such room
    bert.client.joinRoom(room);
    EXPECT_EQ(bert.recorder.take(), Lines{"join:4"});  // already in one
    anna.client.setCustomRoomData(room, "1234");
    carl.client.setCustomRoomData(room, "666");  // not in the room
    EXPECT_EQ(anna.recorder.take(), Lines{"data:0:1234"});
    // The refusal carries the data the room really holds, not the rejected "666". The live
    // information below confirms that "1234" was kept.
    EXPECT_EQ(carl.recorder.take(), Lines{"data:4:1234"});
    bert.client.getLiveRoomInfo(room);
    EXPECT_EQ(bert.recorder.take(), Lines{"live:0:2:1234"});
    // The users are listed in the order in which they joined.
    EXPECT_EQ(bert.recorder.lastLive.joinedUsers, (std::vector<std::string>{"ANNA", "BERT"}));
}

TEST(MultiplayerService, TurnsAlternateAndOnlyTheUserWhoseTurnItIsMoves) {
    Match match;
    EXPECT_EQ(match.service.turnOf(match.roomId), "ANNA");
    match.bert.client.sendMove("early");
    // A move out of turn is refused to its sender alone. ANNA's list below starts with her own
    // move, so she heard nothing of this one.
    EXPECT_EQ(match.bert.recorder.take(), Lines{"moveDone:4"});
    match.anna.client.sendMove("a1");
    // The mover receives the event like the other player, ahead of the confirmation. The last
    // field names whose turn is next.
    EXPECT_EQ(match.anna.recorder.take(), (Lines{"move:ANNA:a1:BERT", "moveDone:0"}));
    EXPECT_EQ(match.bert.recorder.take(), Lines{"move:ANNA:a1:BERT"});
    match.bert.client.sendMove("b1");
    EXPECT_EQ(match.anna.recorder.take(), Lines{"move:BERT:b1:ANNA"});
    match.anna.client.startGame();
    EXPECT_EQ(match.anna.recorder.take(), Lines{"startDone:4"});  // already started
}

TEST(MultiplayerService, TheGameStartsForEveryoneInTheRoom) {
    LocalService service(API, SECRET);
    Player anna(&service, "ANNA"), bert(&service, "BERT");
    anna.connect();
    bert.connect();
    anna.client.createTurnRoom("turnRoom", "ANNA", 2, {}, 30);
    anna.recorder.take();
    const std::string room = anna.recorder.lastRoomId;
    anna.client.joinRoom(room);
    // One user in a room for two cannot start the game, and the refusal uses code 4 as well.
    anna.client.startGame();  // alone: not yet
    EXPECT_EQ(anna.recorder.take(), (Lines{"join:0", "startDone:4"}));
    // Neither player subscribes in this test, yet both receive the start: being in the room is
    // enough.
    bert.client.joinRoom(room);  // in the room, not subscribed
    bert.client.startGame();
    // BERT asks for the start but ANNA, who joined first, gets the first turn. The event again
    // comes before the confirmation of the request.
    EXPECT_EQ(bert.recorder.take(), (Lines{"join:0", "started:BERT:ANNA", "startDone:0"}));
    EXPECT_EQ(anna.recorder.take(), (Lines{"joined:BERT", "started:BERT:ANNA"}));
}

TEST(MultiplayerService, ATurnThatRunsOutPassesWithAnEmptyMove) {
    Match match;
    // Half a second short of the 30 allowed, so nothing is sent. The next half second completes
    // the turn exactly, which shows that the limit itself already counts as run out.
    match.service.advance(29.5f);
    EXPECT_TRUE(match.anna.recorder.take().empty());
    match.service.advance(0.5f);
    // Nothing stands between the two colons because the service passes the turn on ANNA's behalf
    // with no move data.
    EXPECT_EQ(match.bert.recorder.take(), Lines{"move:ANNA::BERT"});
    EXPECT_EQ(match.service.turnOf(match.roomId), "BERT");
}

TEST(MultiplayerService, ChatReachesTheRoom) {
    Match match;
    match.bert.client.sendChat("hello");
    // The sender gets his own message back as an event before the confirmation, so a client need
    // not display it locally when sending.
    EXPECT_EQ(match.bert.recorder.take(), (Lines{"chat:BERT:hello", "chatDone:0"}));
    EXPECT_EQ(match.anna.recorder.take(), Lines{"chat:BERT:hello"});
}

TEST(MultiplayerService, LeavingStopsTheGameAndTheLastOneOutEndsTheRoom) {
    Match match;
    match.bert.client.leaveRoom(match.roomId);
    EXPECT_EQ(match.bert.recorder.take(), Lines{"leave:0"});
    // Leaving a running game also stops it, and the stop is reported in the name of the one who
    // left.
    EXPECT_EQ(match.anna.recorder.take(), (Lines{"left:BERT", "stopped:BERT"}));
    // He is no longer in the room, so the second attempt is refused and leaves the room as it was.
    match.bert.client.leaveRoom(match.roomId);
    EXPECT_EQ(match.bert.recorder.take(), Lines{"leave:4"});
    // With BERT gone she is the last user, and her leaving removes the room from the service.
    match.anna.client.leaveRoom(match.roomId);
    match.anna.recorder.take();
    EXPECT_TRUE(match.service.rooms().empty());
    match.anna.client.disconnect();
    EXPECT_EQ(match.anna.recorder.take(), Lines{"disconnect:0"});
    EXPECT_FALSE(match.service.isConnected("ANNA"));
}

TEST(MultiplayerService, ALostConnectionRecoversWithinItsAllowanceWithItsRoom) {
    Match match;
    match.bert.client.setRecoveryAllowance(120);
    match.service.dropConnection("BERT");
    // Losing the line is reported through the connect callback with code 10. Until the connection
    // is recovered, requests fail with 5, as they do for a client that has no service.
    EXPECT_EQ(match.bert.recorder.take(), Lines{"connect:10"});
    match.bert.client.sendChat("lost");
    EXPECT_EQ(match.bert.recorder.take(), Lines{"chatDone:5"});
    // One second inside the allowance of 120.
    match.service.advance(119);
    match.bert.client.recoverConnection();
    // A recovered connection answers 8, not the 0 of a fresh connect. Nothing else is delivered
    // with it from the time he was away.
    EXPECT_EQ(match.bert.recorder.take(), Lines{"connect:8"});
    match.anna.client.sendChat("back?");
    // The message arrives without joining or subscribing again, so his place in the room was kept
    // for him.
    EXPECT_EQ(match.bert.recorder.take(), Lines{"chat:ANNA:back?"});
}

TEST(MultiplayerService, ALostConnectionPastItsAllowanceIsDroppedWithItsPlace) {
    Match match;
    match.bert.client.setRecoveryAllowance(120);
    match.service.dropConnection("BERT");
    match.bert.recorder.take();
    // One second past the allowance. The service drops him on its own clock, without waiting for
    // him to try again.
    match.service.advance(121);
    EXPECT_EQ(match.bert.recorder.take(), Lines{"connect:5"});
    // To the other player this looks just like leaving: the same two lines, in the same order.
    EXPECT_EQ(match.anna.recorder.take(), (Lines{"left:BERT", "stopped:BERT"}));
    // After the drop there is no connection left to recover, so the attempt fails and does not
    // connect him anew.
    match.bert.client.recoverConnection();
    EXPECT_EQ(match.bert.recorder.take(), Lines{"connect:5"});
}

TEST(MultiplayerService, AClientMayBeDestroyedFromItsListener) {
    LocalService service(API, SECRET);
    auto client = std::make_unique<MultiplayerClient>(&service, API, SECRET);
    Recorder recorder(*client);
    client->connect("ANNA");
    // Queues a second answer behind the connect one. It must be discarded when the client is
    // destroyed during delivery of the first.
    client->getAllRooms();
    MultiplayerClient* raw = client.get();
    // Captures the owning pointer by reference, so the reset destroys the very client whose update
    // is running. That update may not touch its own members once this callback returns.
    recorder.onConnect = [&client] { client.reset(); };
    raw->update();
    // Reads the list directly: take would go through the recorder's reference to a client that no
    // longer exists.
    EXPECT_EQ(recorder.heard, Lines{"connect:0"});  // the rooms answer died with it
    // Destroying the client also takes its user off the service, without an explicit disconnect.
    EXPECT_FALSE(service.isConnected("ANNA"));
}

TEST(MultiplayerService, AServiceThatGoesLeavesItsClientsWithoutALine) {
    auto service = std::make_unique<LocalService>(API, SECRET);
    Player anna(service.get(), "ANNA");
    anna.connect();
    // The service goes while a client is still connected to it. The client has to notice and
    // answer the next request with 5 instead of following a pointer to the destroyed service.
    service.reset();
    anna.client.getAllRooms();
    EXPECT_EQ(anna.recorder.take(), Lines{"rooms:5:0"});
}

}  // namespace
