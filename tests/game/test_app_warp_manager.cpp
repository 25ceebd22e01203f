// The multiplayer manager: two managers matched through the in-process service (a room made
// and joined, the seed shared, moves and chat passed, turns shown, the room left), hostile room
// data and moves refused, the keys read from the settings only (offline without them, never
// logged, none in the source tree), a lost line recovered every 5 s, and its generator its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>

#include "engine/Engine.h"
#include "frame/util/GameRandom.h"
#include "frame/values/Notifications.h"
#include "game/multiplayer/AppWarpManager.h"
#include "platform/multiplayer/LocalService.h"
#include "support/GameTest.h"
#include "support/NotificationPosts.h"

namespace gftest {
namespace {

// Keys made for one test run: nothing like them is written down anywhere.
std::string madeKey() {
    // The generator is static, so that it is seeded once and goes on from call to call. The API
    // key and the secret of one test thus come from different draws.
    static std::mt19937 random{std::random_device{}()};
    std::string key;
    // The key has the form the manager accepts: KEY_LENGTH characters, each a lower-case
    // hexadecimal digit. The digits written here are a run of 16, well below the length that the
    // repository test at the end of the file looks for.
    for (size_t i = 0; i < AppWarpManager::KEY_LENGTH; ++i) key += "0123456789abcdef"[random() % 16];
    return key;
}

// Hears the move texts "movePuzzlePieces" carries.
class MoveRelay : public eng::Ref {
public:
    MoveRelay() {
        eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(MoveRelay::heard),
                                                            Notifications::MOVE_PUZZLE_PIECES);
    }
    // Taken off the centre before the object is gone, so that a later move is not delivered to
    // freed memory.
    ~MoveRelay() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
    std::vector<std::string> moves;

private:
    // A payload that is not a string is recorded too, under a text of its own. Such a post then
    // spoils the comparison in the test instead of vanishing.
    void heard(eng::Ref* payload) {
        auto* text = dynamic_cast<eng::String*>(payload);
        moves.push_back(text ? text->getString() : "<no text>");
    }
};

// Managers run as children of a live scene and talk to one in-process service, so stepping frames
// moves the whole match on. The recorders for notifications and moves are shared by all managers
// of a test: a count of 2 may mean one post from each of two players.
class AppWarpManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        api = madeKey();
        secret = madeKey();
        // The source reads the two members when it is called, so the manager and the service made
        // below agree on the keys. A test that wants other keys replaces the source before it
        // makes its manager.
        AppWarpManager::keySource = [this] { return AppWarpManager::Keys{api, secret}; };
        // Each manager seeds from a time of its own.
        AppWarpManager::timeSource = [this] { return clock += 1000003; };
        service = std::make_unique<gfmulti::LocalService>(api, secret);
        posts = std::make_unique<Posts>(std::vector<const char*>{
            Notifications::FOUND_OPPONENT, Notifications::SHOW_TURN_LABEL, Notifications::HIDE_TURN_LABEL});
        moves = new MoveRelay;
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        stepFrames(1);
    }
    void TearDown() override {
        // The managers go first, with a frame for the removal to take effect, because they hold a
        // plain pointer to the service. Resetting the service before them would leave that pointer
        // dangling.
        scene->removeAllChildren();
        stepFrames(1);
        service.reset();
        posts.reset();
        moves->release();
        GameTest::TearDown();
    }
    AppWarpManager* addManager() {
        // The scene keeps the manager alive. The returned pointer is good until the manager is
        // removed from its parent or the scene is emptied.
        AppWarpManager* manager = AppWarpManager::create(service.get());
        scene->addChild(manager);
        return manager;
    }
    // A manager connected and waiting alone in its own room with its seed set.
    AppWarpManager* waitingManager() {
        AppWarpManager* manager = addManager();
        manager->connect();
        // The service's answers arrive over the following frames. Ten are enough for the
        // connection, the room and the seed, which the tests read straight after this call.
        stepFrames(10);
        return manager;
    }

    std::string api, secret;
    long clock = 77;
    std::unique_ptr<gfmulti::LocalService> service;
    eng::Scene* scene = nullptr;
    // Made after the fixture has emptied the notification centre.
    std::unique_ptr<Posts> posts;
    MoveRelay* moves = nullptr;
};

TEST_F(AppWarpManagerTest, TwoManagersMeetInOneRoomShareTheSeedAndPassMoves) {
    eng::LogCapture log;
    AppWarpManager* anna = waitingManager();
    ASSERT_TRUE(anna->isOnline());
    EXPECT_TRUE(std::regex_match(anna->getUserName(), std::regex("[A-Z]{10}")));
    EXPECT_TRUE(log.contains("myUserID:" + anna->getUserName()));
    ASSERT_EQ(service->rooms().size(), 1u);
    const gfmulti::LiveRoomData made = service->rooms().front();
    EXPECT_EQ(made.room.name, "turnRoom");
    EXPECT_EQ(made.room.owner, anna->getUserName());
    EXPECT_EQ(made.room.maxUsers, 2);
    EXPECT_EQ(made.joinedUsers, std::vector<std::string>{anna->getUserName()});
    ASSERT_NE(anna->getRandomSeedOnRoom(), AppWarpManager::NO_SEED);
    // The seed travels as plain decimal text in the room's custom data, which is how the second
    // player comes to the same number.
    EXPECT_EQ(made.customData, std::to_string(anna->getRandomSeedOnRoom()));
    // Waiting alone posts nothing. The game hears of a match when the second player is there.
    EXPECT_TRUE(posts->posts.empty());

    AppWarpManager* bert = waitingManager();
    EXPECT_NE(bert->getUserName(), anna->getUserName());
    EXPECT_EQ(bert->getRoomId(), anna->getRoomId());
    EXPECT_EQ(service->rooms().size(), 1u) << "joined, not a room of its own";
    EXPECT_EQ(bert->getRandomSeedOnRoom(), anna->getRandomSeedOnRoom());
    EXPECT_EQ(anna->getOpponent(), bert->getUserName());
    EXPECT_EQ(bert->getOpponent(), anna->getUserName());
    // One post from each manager, both heard by the same recorder.
    EXPECT_EQ(posts->count(Notifications::FOUND_OPPONENT), 2);
    // The room's owner opens: one sees its turn, the other waits.
    EXPECT_EQ(service->turnOf(anna->getRoomId()), anna->getUserName());
    EXPECT_EQ(posts->count(Notifications::SHOW_TURN_LABEL), 1);
    EXPECT_EQ(posts->count(Notifications::HIDE_TURN_LABEL), 1);

    posts->posts.clear();
    // Sending a move also ends the turn. After it the service names the other player, and two
    // posts follow: one manager shows its turn label and the other hides its own.
    anna->sendMove("piece 3 at 4,2");
    stepFrames(3);
    EXPECT_EQ(moves->moves, std::vector<std::string>{"piece 3 at 4,2"}) << "the mover's own move is not replayed";
    EXPECT_EQ(service->turnOf(anna->getRoomId()), bert->getUserName());
    EXPECT_EQ(posts->posts.size(), 2u);
    bert->sendMove("piece 1 at 0,6");
    stepFrames(3);
    EXPECT_EQ(moves->moves, (std::vector<std::string>{"piece 3 at 4,2", "piece 1 at 0,6"}));

    anna->sendChat("good luck");
    stepFrames(3);
    EXPECT_TRUE(log.contains("onChatReceived from " + anna->getUserName() + ": good luck"));

    // Leaving has two sides. The one who leaves is disconnected and forgets the room, and the one
    // who stays forgets the opponent.
    bert->leaveRoom();
    stepFrames(3);
    EXPECT_FALSE(service->isConnected(bert->getUserName())) << "leaving disconnects";
    EXPECT_TRUE(bert->getRoomId().empty());
    EXPECT_TRUE(anna->getOpponent().empty());
    EXPECT_TRUE(log.contains("onDisconnectDone: success (0)"));
}

// A peer owns the room and writes what it likes into its custom data: the manager takes no
// seed from it, tells the game of no opponent and leaves.
TEST_F(AppWarpManagerTest, ARoomWhoseSeedIsNotANumberIsRefused) {
    // A seed must be digits and nothing else, and must fit: 2147483648 is one past the largest
    // signed 32-bit number. A parser that stops at the first bad character would read 12 from
    // "12abc", and one that skips blanks would accept " 42", so both are listed.
    for (const char* data : {"12abc", "-5", "2147483648", "99999999999", " 42", "42\n", "0x10", "4 2", "",
                             "\x1b[2J"}) {
        SCOPED_TRACE(testing::Message() << '"' << data << '"');
        eng::LogCapture log;
        // The host is a bare client and not a manager, so it can put any text into the room, which
        // a manager would not do.
        gfmulti::MultiplayerClient host(service.get(), api, secret);
        host.connect("HOSTILE");
        host.createTurnRoom("turnRoom", "HOSTILE", 2, {}, 30);
        host.update();
        // Exactly one room at the start of every pass: the room of the pass before must be gone,
        // or the new manager could join that one instead.
        ASSERT_EQ(service->rooms().size(), 1u);
        const std::string room = service->rooms().front().room.roomId;
        host.joinRoom(room);
        host.setCustomRoomData(room, data);
        host.update();

        AppWarpManager* manager = waitingManager();
        // Long enough for every retry to run out, plus a second. A seed that cannot be read is
        // asked for again before the manager gives up, so checking earlier would find it still in
        // the room.
        stepSeconds(AppWarpManager::SEED_RETRIES * AppWarpManager::SEED_RETRY_SECONDS + 1);
        EXPECT_TRUE(log.contains("the room's seed is not a number"));
        EXPECT_EQ(manager->getRandomSeedOnRoom(), AppWarpManager::NO_SEED);
        EXPECT_EQ(posts->count(Notifications::FOUND_OPPONENT), 0);
        EXPECT_FALSE(service->isConnected(manager->getUserName()));
        ASSERT_EQ(service->rooms().size(), 1u);
        EXPECT_EQ(service->rooms().front().joinedUsers, std::vector<std::string>{"HOSTILE"});
        // The refused text may be mentioned in the log, but its escape character must not get
        // there, as a terminal showing the log would act on it.
        EXPECT_EQ(log.gameLog().find('\x1b'), std::string::npos);
        manager->removeFromParent();
    }
}

TEST_F(AppWarpManagerTest, ASeedSetLateIsWaitedFor) {
    gfmulti::MultiplayerClient host(service.get(), api, secret);
    host.connect("SLOWPOKE");
    host.createTurnRoom("turnRoom", "SLOWPOKE", 2, {}, 30);
    host.update();
    const std::string room = service->rooms().front().room.roomId;
    host.joinRoom(room);
    AppWarpManager* manager = waitingManager();
    EXPECT_EQ(manager->getRoomId(), room);
    // The manager is already in the room when the seed is written. Joining and finding the seed
    // are separate steps, and the next retry, just over SEED_RETRY_SECONDS later, picks the number
    // up.
    host.setCustomRoomData(room, "31337");
    stepSeconds(AppWarpManager::SEED_RETRY_SECONDS + 0.1f);
    EXPECT_EQ(manager->getRandomSeedOnRoom(), 31337);
    EXPECT_EQ(posts->count(Notifications::FOUND_OPPONENT), 1);
}

// The peer's moves reach the game only as printable text of a bounded length.
TEST_F(AppWarpManagerTest, APeersMoveIsCheckedBeforeTheGameSeesIt) {
    gfmulti::MultiplayerClient host(service.get(), api, secret);
    host.connect("HOSTILE");
    host.createTurnRoom("turnRoom", "HOSTILE", 2, {}, 30);
    host.update();
    const std::string room = service->rooms().front().room.roomId;
    host.joinRoom(room);
    host.setCustomRoomData(room, "42");
    AppWarpManager* manager = waitingManager();
    ASSERT_EQ(manager->getRandomSeedOnRoom(), 42);
    // The host owns the room and so has the first turn, which the first move in the loop below
    // needs.
    host.startGame();
    struct Case {
        std::string data;
        bool passes;
    };
    // The limit is 512 characters: 512 pass and 513 do not. The line break, the escape character
    // and the two bytes of an accented letter fall outside printable ASCII. The text with a zero
    // byte is built with its length of 8, since it would otherwise end at "nul".
    const Case cases[] = {
        {"piece 2 at 1,1", true},
        {std::string(512, 'x'), true},
        {std::string(513, 'x'), false},
        {"a\nb", false},
        {"\x1b[31mred", false},
        {std::string("nul\0byte", 8), false},
        {"caf\xc3\xa9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.substr(0, 20));
        eng::LogCapture log;
        moves->moves.clear();
        host.sendMove(c.data);
        stepFrames(3);
        if (c.passes) {
            EXPECT_EQ(moves->moves, std::vector<std::string>{c.data});
        } else {
            EXPECT_TRUE(moves->moves.empty());
            EXPECT_TRUE(log.contains("the move's data is not a move; refused"));
        }
        // A refused move still passes the turn on, so the match does not hang on bad data. The
        // reply then hands the turn back to the host, which needs it for the next case.
        ASSERT_EQ(service->turnOf(room), manager->getUserName());
        manager->sendMove("reply");
        stepFrames(3);
        host.update();
    }
    // A peer's chat and name reach the log only as printable text.
    {
        eng::LogCapture log;
        // Chat is cleaned, where a move is refused: the escape character and the line break each
        // become a question mark. Left in, the line break would let the peer's text start a log
        // line that looks like the manager's own.
        host.sendChat("\x1b[2Jgotcha\nAppWarpManager: forged line");
        stepFrames(2);
        EXPECT_TRUE(log.contains("onChatReceived from HOSTILE: ?[2Jgotcha?AppWarpManager: forged "));
        EXPECT_EQ(log.gameLog().find('\x1b'), std::string::npos);
    }
    // A turn that runs out passes with nothing to play.
    moves->moves.clear();
    posts->posts.clear();
    // The last reply gave the turn to the host. When its time is up the turn comes to the manager,
    // which shows its label with no move to replay.
    service->advance(AppWarpManager::TURN_SECONDS);
    stepFrames(2);
    EXPECT_TRUE(moves->moves.empty());
    EXPECT_EQ(posts->posts, std::vector<std::string>{Notifications::SHOW_TURN_LABEL});
}

TEST_F(AppWarpManagerTest, WithoutWellFormedKeysItLogsOnceAndStaysOffline) {
    const std::string good = madeKey();
    std::string upper = good;
    upper[0] = 'A';
    struct Case {
        std::string api, secret;
    };
    // Besides the missing keys, the rows try a key one character short, one a character too long,
    // one with a capital A, and one of the right length made of g, which is no hexadecimal digit.
    // A single bad key of the two is enough to stay offline.
    for (const Case& c : {Case{"", ""}, Case{good, ""}, Case{"", good}, Case{good.substr(1), good},
                          Case{good + "0", good}, Case{upper, good}, Case{good, std::string(64, 'g')}}) {
        // The trace gives the key's length and not the key, so a failure does not print it.
        SCOPED_TRACE(c.api.size());
        AppWarpManager::keySource = [c] { return AppWarpManager::Keys{c.api, c.secret}; };
        eng::LogCapture log;
        AppWarpManager* manager = addManager();
        manager->connect();
        manager->sendMove("m");
        manager->sendChat("c");
        manager->leaveRoom();
        stepFrames(3);
        EXPECT_FALSE(manager->isOnline());
        // Connecting, moving, chatting and leaving are all called while offline. None of them may
        // crash, and together they log the reason once.
        EXPECT_EQ(log.count("staying offline"), 1u);
        EXPECT_FALSE(log.contains("myUserID"));
        if (!c.api.empty()) {
            // The first 16 characters are looked for and not the whole key, so a shortened key in
            // the log is caught too.
            EXPECT_FALSE(log.contains(c.api.substr(0, 16)));
        }
        manager->removeFromParent();
    }
}

TEST_F(AppWarpManagerTest, TheKeysAreReadFromTheEnvironmentByDefault) {
    // SetUp replaced the default source with one of its own, so it is put back here.
    AppWarpManager::keySource = &AppWarpManager::keysFromEnvironment;
    setenv(AppWarpManager::API_KEY_SETTING, api.c_str(), 1);
    setenv(AppWarpManager::SECRET_KEY_SETTING, secret.c_str(), 1);
    eng::LogCapture log;
    AppWarpManager* manager = waitingManager();
    // The settings belong to the whole process, so they are removed as soon as the manager has
    // read them. They would otherwise reach the manager made on the last line and the tests that
    // follow.
    unsetenv(AppWarpManager::API_KEY_SETTING);
    unsetenv(AppWarpManager::SECRET_KEY_SETTING);
    EXPECT_TRUE(manager->isOnline());
    EXPECT_TRUE(service->isConnected(manager->getUserName()));
    EXPECT_FALSE(log.contains(api)) << "a key is never logged";
    EXPECT_FALSE(log.contains(secret));
    EXPECT_FALSE(addManager()->isOnline()) << "without the settings";
}

TEST_F(AppWarpManagerTest, KeysTheServiceRefusesStopTheMatch) {
    // These keys are well formed but are not the service's, so they pass the manager's own check
    // and are refused at the connection.
    AppWarpManager::keySource = [] { return AppWarpManager::Keys{madeKey(), madeKey()}; };
    eng::LogCapture log;
    AppWarpManager* manager = waitingManager();
    stepSeconds(2 * AppWarpManager::RECOVERY_INTERVAL_SECONDS);
    EXPECT_TRUE(log.contains("onConnectDone: the keys were refused (1)"));
    // A refusal is final. Trying again with the same keys would fail again, so the timed recovery
    // is kept for lines that were up and got lost.
    EXPECT_FALSE(log.contains("recovering"));
    EXPECT_TRUE(manager->getRoomId().empty());
}

TEST_F(AppWarpManagerTest, ALostLineIsRecoveredEveryFiveSecondsUntilItIsBack) {
    AppWarpManager* manager = waitingManager();
    const std::string room = manager->getRoomId();
    eng::LogCapture log;
    service->dropConnection(manager->getUserName());
    // Half a second before the interval is over there must be no try yet. The next second goes
    // past it, and exactly one try must have been made.
    stepSeconds(AppWarpManager::RECOVERY_INTERVAL_SECONDS - 0.5f);
    EXPECT_EQ(log.count("recovering the connection"), 0u);
    stepSeconds(1);
    EXPECT_EQ(log.count("recovering the connection"), 1u);
    EXPECT_TRUE(log.contains("onConnectDone: connection recovered (8)"));
    stepSeconds(3 * AppWarpManager::RECOVERY_INTERVAL_SECONDS);
    EXPECT_EQ(log.count("recovering the connection"), 1u) << "recovered: no more tries";
    // The manager comes back to the room it had. Going through the normal search again could have
    // left it in a second room, away from its opponent.
    EXPECT_EQ(manager->getRoomId(), room);
    EXPECT_EQ(service->rooms().size(), 1u) << "no second room after the recovery";
}

// Its names and seeds come from its own generator: the game's and the C library's run on as
// if no match had been played.
TEST_F(AppWarpManagerTest, AMatchMovesNeitherTheGamesGeneratorNorTheCLibrarys) {
    GameRandom::srand48(2024);
    ::srand48(99);
    AppWarpManager* anna = waitingManager();
    AppWarpManager* bert = waitingManager();
    anna->sendMove("m");
    stepFrames(3);
    // This makes sure a match really took place, with a name and a seed drawn. Without one the
    // comparison below would prove nothing.
    ASSERT_EQ(bert->getRandomSeedOnRoom(), anna->getRandomSeedOnRoom());
    // Fresh generators with the same two seeds show what the first draw should be. One number
    // taken by the manager from either shared generator would shift its sequence, and the values
    // would differ.
    Rand48 game(2024), library(99);
    EXPECT_EQ(GameRandom::lrand48(), game.nextLong());
    EXPECT_EQ(::lrand48(), library.nextLong());
}

// No multiplayer key (64 lower-case hexadecimal characters) is written into any file of the
// source tree: the keys are settings.
TEST(MultiplayerKeys, NoKeyIsInTheRepository) {
    namespace fs = std::filesystem;
    // The longest run of lower-case hexadecimal characters in a text.
    auto longestHexRun = [](const std::string& text) {
        size_t longest = 0, run = 0;
        for (char c : text) {
            // Any other character sets the run back to 0, capital letters included, so just an
            // unbroken run counts.
            run = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    };
    int files = 0;
    for (const char* folder : {"Classes", "platform", "engine", "host", "tests", "assets", "scripts", "docs", "fuzz",
                               "bench", ".ci"}) {
        const fs::path root = sourcePath(folder);
        // A folder that is absent is passed over, so the test also runs on a partial tree. The
        // count of files at the end keeps it from passing when nothing was found at all.
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ++files;
            // A run of 63 passes and 64 fails, whatever the digits mean, so a checksum of that
            // length in one of these folders fails as well. The message gives the path and not the
            // text, which keeps a real key out of the test's output.
            EXPECT_LT(longestHexRun(text), AppWarpManager::KEY_LENGTH) << entry.path();
        }
    }
    EXPECT_GT(files, 100) << "the tree was found";
}

}  // namespace
}  // namespace gftest
