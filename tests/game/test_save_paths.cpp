// The saves' build-switch paths, called directly (the game's build has both switches off; the
// saveswitches tests build the image with them on): the "{name}text" bundle, copying the
// packaged embedded save into a slot, the upload's address, body and response.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/save/CategoryBundle.h"
#include "game/save/FileOperation.h"
#include "game/save/SaveBuildSwitches.h"
#include "game/save/WebSystem.h"
#include "game/save/SaveFileSystem.h"
#include "tests/game/SaveFileSystems.h"
#include "tests/game/SavePathsSupport.h"
#include "tests/game/SavedGameSupport.h"

namespace {

using gftest::REGION_KEY;
using gftest::REGION_TEXT;
using gftest::SaveDirectory;

const std::string OTHER_MAIN =
    std::string(GameSaves::XML_DECLARATION) +
    "<player><name>Embedded</name><unlockedRegions><r>1_1</r></unlockedRegions></player>"
    "<currentRegion>1_1</currentRegion><shopInventories></shopInventories>";
const std::string OTHER_REGION = "1:[6_42_NULL_NULL_1_0_0]\n";

TEST(SaveBuildSwitches, AreOffInTheGamesBuild) {
    EXPECT_FALSE(SaveBuildSwitches::USE_EMBEDDED_SAVE_DATA);
    EXPECT_FALSE(SaveBuildSwitches::UPLOAD_SAVE_FILE_TO_CLOUD);
}

struct SplitCase {
    const char* text;
    std::vector<std::pair<std::string, std::string>> categories;  // in the order of first appearance
    bool refused;
};

TEST(CategoryBundle, SplitsNamesAndTextsAndRefusesWhatNoSlotFileMayHold) {
    const SplitCase cases[] = {
        {"{main}<a/>{0_2}1:[x]\n", {{"main", "<a/>"}, {"0_2", "1:[x]\n"}}, false},
        {"ignored before{main}m", {{"main", "m"}}, false},
        {"{main}first{main}second", {{"main", "first"}}, false},  // the first occurrence wins
        {"{-1_3}}a}b{main}", {{"-1_3", "}a}b"}, {"main", ""}}, false},
        {"no braces at all", {}, false},
        {"", {}, false},
        {"{main}a{0_2", {}, true},  // a "{" without its "}"
        {"{main", {}, true},
        {"{../main}x", {}, true},
        {"{main/../../x}x", {}, true},
        {"{}x", {}, true},
        {"{Main}x", {}, true},
        {"{0_2 }x", {}, true},
        {"{+1_2}x", {}, true},
        {"{01_2}x", {}, true},
        {"{main}a{2147483648_0}b", {}, true},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.text);
        const CategoryBundle bundle = CategoryBundle::split(c.text);
        EXPECT_EQ(!bundle.damage.empty(), c.refused) << bundle.damage;
        std::vector<std::pair<std::string, std::string>> found;
        for (const std::string& name : bundle.order) found.emplace_back(name, bundle.categories.at(name));
        EXPECT_EQ(found, c.categories);
        EXPECT_EQ(bundle.categories.size(), bundle.order.size());
    }
}

TEST(CategoryBundle, JoinsInAscendingNameOrderAndSplitsBackToTheSame) {
    const std::map<std::string, std::string> categories = {{"main", "<m/>"}, {"0_2", "r02"}, {"-1_3", ""}};
    const std::string joined = CategoryBundle::join(categories);
    EXPECT_EQ(joined, "{-1_3}{0_2}r02{main}<m/>");
    EXPECT_EQ(CategoryBundle::split(joined).categories, categories);
}

TEST(CategoryBundle, RefusesMoreNamesThanTheWorldHasRegions) {
    std::string text = "{main}m";
    for (int row = -64; row <= 64; ++row)
        for (int column = -64; column <= 64; ++column) text += "{" + std::to_string(row) + "_" + std::to_string(column) + "}";
    EXPECT_TRUE(CategoryBundle::split(text).damage.empty());
    EXPECT_FALSE(CategoryBundle::split(text + "{65_0}").damage.empty());
    EXPECT_TRUE(CategoryBundle::split(text + "{0_0}again").damage.empty());  // a repeated name adds none
}

class EmbeddedSaveTest : public gftest::SavedGameTest {
protected:
    void SetUp() override {
        SavedGameTest::SetUp();
        packaged = gftest::packagedFolder(*saves);
    }
    void package(const std::string& text) const { SaveDirectory::write(packaged / GameSaves::EMBEDDED_SAVE_FILE, text); }
    std::filesystem::path packaged;
};

TEST_F(EmbeddedSaveTest, IsWrittenIntoTheSlotAsOneSaveAndLoadsAsThatGame) {
    newGame();
    ASSERT_TRUE(saveGame(1, REGION_TEXT));
    package("{main}" + OTHER_MAIN + "{1_1}" + OTHER_REGION + "{main}ignored");
    eng::LogCapture log;
    ASSERT_TRUE(GameSaves::copyEmbeddedSaveDataToSlot(1));
    EXPECT_LT(log.gameLog().find("added category: main"), log.gameLog().find("added category: 1_1"));
    EXPECT_EQ(log.count("added category: "), 2u);
    EXPECT_EQ(SaveDirectory::read(saves->file("slot_1_main.xml")), OTHER_MAIN);
    EXPECT_EQ(SaveDirectory::read(saves->file("slot_1_1_1.xml")), OTHER_REGION);
    // The slot's other region file stays as a save leaves a region it did not write.
    EXPECT_EQ(SaveDirectory::read(saves->file("slot_1_0_2.xml")), REGION_TEXT);
    ASSERT_TRUE(GameSaves::loadFromSaveSlot(1));
    EXPECT_EQ(GameSaves::getRegionSaveData("1_1"), OTHER_REGION);
    EXPECT_EQ(GameSaves::getCurrentRegionSaveData(), "<currentRegion>1_1</currentRegion>");
}

TEST_F(EmbeddedSaveTest, ADamagedOrMissingEmbeddedSaveLeavesTheSlotAsItWas) {
    newGame();
    ASSERT_TRUE(saveGame(1, REGION_TEXT));
    const auto before = saves->snapshot();
    const std::string main = "{main}" + OTHER_MAIN;
    const struct {
        const char* why;
        std::string text;
        const char* line;
    } cases[] = {
        {"missing", "", "missing or empty"},
        {"a name outside the slot", main + "{../../other}x", "is not a category of a slot"},
        {"a name with a folder", main + "{0_2/x}x", "is not a category of a slot"},
        {"an open brace never closed", main + "{0_2", "without its"},
        {"no main", "{1_1}" + OTHER_REGION, "no \"main\" category"},
        {"main without a player", "{main}<?xml version='1.0' ?><inventory/>", "damaged"},
        {"main that does not parse", "{main}<player><name>x", "damaged"},
        {"a region over the size bound",
         main + "{1_1}" + std::string(FileOperation::MAX_CATEGORY_BYTES + 1, 'x'), "longer than a save may be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove(packaged / GameSaves::EMBEDDED_SAVE_FILE);
        if (!c.text.empty()) package(c.text);
        eng::LogCapture log;
        EXPECT_FALSE(GameSaves::copyEmbeddedSaveDataToSlot(1));
        EXPECT_TRUE(log.contains(c.line)) << log.gameLog();
        EXPECT_FALSE(log.contains("added category: ")) << log.gameLog();
        auto after = saves->snapshot();
        after.erase("packaged/" + std::string(GameSaves::EMBEDDED_SAVE_FILE));
        EXPECT_EQ(after, before);
    }
    EXPECT_FALSE(GameSaves::copyEmbeddedSaveDataToSlot(3));

    // A whole embedded save that cannot be written leaves the slot's last save.
    package(main);
    gftest::FullDisk full;
    SaveFileSystem::install(&full);
    eng::LogCapture log;
    EXPECT_FALSE(GameSaves::copyEmbeddedSaveDataToSlot(1));
    SaveFileSystem::install(nullptr);
    EXPECT_TRUE(log.contains("could not be written into slot 1"));
    auto after = saves->snapshot();
    after.erase("packaged/" + std::string(GameSaves::EMBEDDED_SAVE_FILE));
    EXPECT_EQ(after, before);
}

TEST(WebSystemAddress, TakesOnlyAnHttpsEndpointWithAHostAndAPlainPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://saves.example.org", "https://saves.example.org/post_game.php"},
        {"https://saves.example.org/", "https://saves.example.org/post_game.php"},
        {"https://127.0.0.1:8443/game/v2//", "https://127.0.0.1:8443/game/v2/post_game.php"},
        {"", ""},
        {"http://saves.example.org", ""},
        {"HTTPS://saves.example.org", ""},
        {"https://", ""},
        {"https:///post", ""},
        {"https://:443", ""},
        {"https://user:secret@saves.example.org", ""},
        {"https://saves.example.org:", ""},
        {"https://saves.example.org:99999x", ""},
        {"https://saves.example.org/a?b=c", ""},
        {"https://saves.example.org/a#b", ""},
        {"https://saves.example.org/a b", ""},
        {"https://saves.example.org\r\nX-Other: 1", ""},
        {" https://saves.example.org", ""},
        {"https://-saves.example.org", ""},
    };
    for (const auto& [setting, address] : cases) EXPECT_EQ(WebSystem::postAddressFor(setting), address) << setting;
}

class UploadTest : public gftest::SavedGameTest {
protected:
    void SetUp() override {
        SavedGameTest::SetUp();
        gftest::installEndpoint(*saves, "https://saves.example.org/collect");
        WebSystem::appValues = [] { return WebSystem::AppValues{"device&id=1", "42 beta"}; };
    }
};

TEST_F(UploadTest, PostsEveryFieldEncodedToTheSettingsAddress) {
    newGame();
    ASSERT_TRUE(saveGame(2, REGION_TEXT));
    GameSaves::updateRegionSaveData("3_4", "-1_3", "other&data=x{main}");
    eng::LogCapture log;
    ASSERT_TRUE(GameSaves::uploadSaveToCloud(2));
    EXPECT_TRUE(log.contains("UPLOADING DATA..."));
    ASSERT_EQ(gftest::sentRequests().size(), 1u);
    const gfhttp::SentRequest& sent = gftest::sentRequests().front();
    EXPECT_EQ(sent.url, "https://saves.example.org/collect/post_game.php");
    EXPECT_EQ(sent.type, gfhttp::RequestType::POST);
    EXPECT_EQ(sent.headers, std::vector<std::string>{"Content-Type: text/plain; charset=utf-8"});
    EXPECT_EQ(sent.tag, "POST game");
    const std::string data = "{-1_3}other&data=x{main}{0_2}" + REGION_TEXT + "{main}" + GameSaves::mainSaveData;
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"userid", "device&id=1"},
        {"playername", "Ada <&> \"Quill\" 'Moss' %s%n"},
        {"saveslot", "2"},
        {"version", "v42 beta"},
        {"data", data},
    };
    EXPECT_EQ(gftest::bodyFields(sent.body), fields);
    // Nothing but the field separators and names is left unencoded.
    for (const char c : sent.body.substr(sent.body.find("data=") + 5)) EXPECT_TRUE(std::isalnum(c) || strchr("-._~%", c));
}

TEST_F(UploadTest, WithoutAUsableEndpointSettingNothingIsSent) {
    newGame();
    ASSERT_TRUE(saveGame(2, REGION_TEXT));
    const std::pair<std::string, const char*> settings[] = {
        {"", "no collection endpoint is set"},
        {"http://saves.example.org", "not an https address"},
    };
    for (const auto& [setting, line] : settings) {
        gftest::installEndpoint(*saves, setting);
        eng::LogCapture log;
        EXPECT_FALSE(GameSaves::uploadSaveToCloud(2));
        EXPECT_TRUE(log.contains(line));
        EXPECT_FALSE(log.contains("saves.example.org"));
    }
    PlatformServices::install(PlatformServices::desktop(saves->data.string()));
    unsetenv(PlatformServices::SAVE_UPLOAD_ENDPOINT_VARIABLE);
    EXPECT_FALSE(GameSaves::uploadSaveToCloud(2));
    EXPECT_TRUE(gftest::sentRequests().empty());
    EXPECT_EQ(WebSystem::_instance, nullptr);
}

TEST_F(UploadTest, TheDesktopReadsTheEndpointFromTheEnvironmentAtEachUpload) {
    newGame();
    ASSERT_TRUE(saveGame(0, REGION_TEXT));
    PlatformServices::install(PlatformServices::desktop(saves->data.string()));
    setenv(PlatformServices::SAVE_UPLOAD_ENDPOINT_VARIABLE, "https://first.example.org", 1);
    EXPECT_TRUE(GameSaves::uploadSaveToCloud(0));
    setenv(PlatformServices::SAVE_UPLOAD_ENDPOINT_VARIABLE, "https://second.example.org", 1);
    EXPECT_TRUE(GameSaves::uploadSaveToCloud(0));
    unsetenv(PlatformServices::SAVE_UPLOAD_ENDPOINT_VARIABLE);
    ASSERT_EQ(gftest::sentRequests().size(), 2u);
    EXPECT_EQ(gftest::sentRequests()[0].url, "https://first.example.org/post_game.php");
    EXPECT_EQ(gftest::sentRequests()[1].url, "https://second.example.org/post_game.php");
}

TEST_F(UploadTest, TheResponseIsLoggedAsItCameAndAServersTextIsShownBounded) {
    newGame();
    ASSERT_TRUE(saveGame(0, REGION_TEXT));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(GameSaves::uploadSaveToCloud(0));
    auto* client = gfhttp::HttpClient::getInstance();
    ASSERT_EQ(client->pendingCount(), 3u);
    {
        eng::LogCapture log;
        ASSERT_TRUE(client->answerOldest(200, "stored\n\x1b[2J" + std::string(2000, 'k')));
        EXPECT_TRUE(log.contains("POST game completed"));
        EXPECT_TRUE(log.contains("response code: 200"));
        EXPECT_FALSE(log.contains("response failed"));
        EXPECT_TRUE(log.contains("Http Test, dump data: stored\\x0A\\x1B[2J" + std::string(1024 - 11, 'k') + "...\n"));
    }
    {
        eng::LogCapture log;
        ASSERT_TRUE(client->answerOldest(503, "", "busy\r\nforged line"));
        EXPECT_TRUE(log.contains("response code: 503"));
        EXPECT_TRUE(log.contains("response failed"));
        EXPECT_TRUE(log.contains("error buffer: busy\\x0D\\x0Aforged line"));
    }
    {
        eng::LogCapture log;
        ASSERT_TRUE(client->dropOldest());
        EXPECT_EQ(log.gameLog(), "");
    }
    EXPECT_EQ(client->pendingCount(), 0u);
}

}  // namespace
