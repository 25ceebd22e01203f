// The asset folder tables and the design-resolution table of the launch.
#include "launch/LaunchSettings.h"

namespace LaunchSettings {

namespace {

// Turns the frame width into an ordered list of asset folders, and the screen's ratio class and
// platform into a design resolution. The folder tables hold names relative to their root, and
// searchPathsForFrameWidth joins them into full paths: the HD folder when it applies, then these
// leading folders, the published tree and the layout tree. Position in the list is priority, so
// moving an entry can change which of two same-named files is found. The design size comes from
// the ratio table first, then from the platform list, then from a fallback. The functions only
// read constants, so they can be called in any order.
constexpr const char* LEADING_FOLDERS[] = {"assets/AudioAssets", "assets/fonts"};
// Searched before LAYOUT_ROOT. Many folders, such as "Items/Gold", stand in both tables, and a
// file present under both roots is taken from this one.
constexpr const char* PUBLISHED_ROOT = "assets/Published/Published_Android";
// Besides backing up the published tree, this root covers folders that the published table doesn't
// list, such as "OptionsScreen" and "MapScreenResources/Clouds".
constexpr const char* LAYOUT_ROOT = "assets/layoutResources";

// Under PUBLISHED_ROOT, in search order.
constexpr const char* PUBLISHED_FOLDERS[] = {
    "Abilities", "CharacterSelectionResources", "Common", "Common/PlayerIcons", "CreditsScreen",
    "DebugResources", "ElementSelectionResources", "HavenResources", "HavenResources/ShopResources",
    "HavenResources/SpireResources", "Items", "Items/Crystals", "Items/EndurancePotion", "Items/Gold",
    "Items/Jewel", "Items/MapItems", "Items/Medallions", "Items/Potions", "Items/PuzzleGoals", "Items/Scrolls",
    "LoadingScreen", "LoadingScreen/Protips", "MainMenuScreen", "MapScreenResources",
    "MapScreenResources/CompositeTiles", "MapScreenResources/CoreTiles", "MapScreenResources/FireTiles",
    "MapScreenResources/FogTiles", "MapScreenResources/HavenTiles", "MapScreenResources/LifeTiles",
    "MapScreenResources/LightTiles", "MapScreenResources/QuestIcons", "MapScreenResources/QuestTiles",
    "MapScreenResources/RegionBorders", "MapScreenResources/RuinTiles", "MapScreenResources/Texture",
    "MapScreenResources/TileIcons", "MapScreenResources/TowerTiles", "MapScreenResources/Transitions",
    "MapScreenResources/UnpassableTiles", "MapScreenResources/UnpassableTiles/Blue",
    "MapScreenResources/UnpassableTiles/Green", "MapScreenResources/UnpassableTiles/Orange",
    "MapScreenResources/UnpassableTiles/Purple", "MapScreenResources/UnpassableTiles/Red",
    "MapScreenResources/UnpassableTiles/Yellow", "MapScreenResources/VillageTiles",
    "MapScreenResources/VoidTiles", "MapScreenResources/WaterTiles", "NarrativeSlideshows",
    "NarrativeSlideshows/BukkiTheThief", "NarrativeSlideshows/CharacterPoses",
    "NarrativeSlideshows/CharacterPoses/Beasley", "NarrativeSlideshows/CharacterPoses/BlueMaster",
    "NarrativeSlideshows/CharacterPoses/Bukki", "NarrativeSlideshows/CharacterPoses/Freya",
    "NarrativeSlideshows/CharacterPoses/Hamish", "NarrativeSlideshows/CharacterPoses/Hana",
    "NarrativeSlideshows/CharacterPoses/Noah", "NarrativeSlideshows/CharacterPoses/VILLAGERS",
    "NarrativeSlideshows/FirstVillageAttack", "NarrativeSlideshows/IntroNarrative",
    "NarrativeSlideshows/S1A1Sc1_BlueTutorial", "NarrativeSlideshows/S1A1Sc2_FirstHaven",
    "NarrativeSlideshows/S1A1Sc3_FirstVillage", "NarrativeSlideshows/S1A1Sc5_OtherHaven",
    "NarrativeSlideshows/TutorialSlideshow", "OverlayResources", "PuzzleScreenResources",
    "PuzzleScreenResources/Blue", "PuzzleScreenResources/BorderGraphics", "PuzzleScreenResources/Golems",
    "PuzzleScreenResources/Golems/GolemAnimations", "PuzzleScreenResources/greenAssets",
    "PuzzleScreenResources/NarrativePopIns", "PuzzleScreenResources/orangeAssets",
    "PuzzleScreenResources/purpleAssets", "PuzzleScreenResources/PuzzleOverlays",
    "PuzzleScreenResources/PuzzleOverlays/DefeatOverlay",
    "PuzzleScreenResources/PuzzleOverlays/StartPuzzleOverlay", "PuzzleScreenResources/Red",
    "PuzzleScreenResources/Sidebar", "PuzzleScreenResources/Special", "PuzzleScreenResources/StormGraphics",
    "PuzzleScreenResources/UI", "PuzzleScreenResources/Yellow", "SaveSlotScreen", "TitleScreenResources",
};

// Under LAYOUT_ROOT, in search order.
constexpr const char* LAYOUT_FOLDERS[] = {
    "Abilities", "ButtonResources", "CharacterSelectionResources", "CharacterSelectionResources/NewerAssets",
    "CharacterSelectionResources/NewerAssets/Blue", "CharacterSelectionResources/NewerAssets/Red",
    "CharacterSelectionResources/NewerAssets/Yellow", "Common", "Common/PlayerIcons", "CreditsScreen",
    "DebugResources", "DefaultAssets", "ElementSelectionResources", "ElementSelectionResources/NewerAssets",
    "fonts", "HavenResources", "HavenResources/ShopResources", "HavenResources/SpireResources", "Items",
    "Items/Crystals", "Items/EndurancePotion", "Items/Gold", "Items/Jewel", "Items/MapItems",
    "Items/Medallions", "Items/Potions", "Items/PuzzleGoals", "Items/Scrolls", "LoadingScreen",
    "LoadingScreen/Protips", "MainMenuScreen", "MapScreenResources", "MapScreenResources/Clouds",
    "MapScreenResources/CompositeTiles", "MapScreenResources/CoreTiles", "MapScreenResources/FenceTiles",
    "MapScreenResources/FenceTiles/Cascaides", "MapScreenResources/FenceTiles/Everflect",
    "MapScreenResources/FenceTiles/Fraust", "MapScreenResources/FireTiles", "MapScreenResources/FogTiles",
    "MapScreenResources/HavenTiles", "MapScreenResources/LifeTiles", "MapScreenResources/LightTiles",
    "MapScreenResources/MapFrames", "MapScreenResources/MapFrames/map_frame",
    "MapScreenResources/MapFrames/map_frame_ipad", "MapScreenResources/MapFrames/map_frame_iphone5",
    "MapScreenResources/MapOverlays", "MapScreenResources/QuestIcons", "MapScreenResources/QuestTiles",
    "MapScreenResources/RegionBorders", "MapScreenResources/RuinTiles", "MapScreenResources/Texture",
    "MapScreenResources/TileIcons", "MapScreenResources/TowerTiles", "MapScreenResources/Transitions",
    "MapScreenResources/UnpassableTiles", "MapScreenResources/UnpassableTiles/Blue",
    "MapScreenResources/UnpassableTiles/Green", "MapScreenResources/UnpassableTiles/Orange",
    "MapScreenResources/UnpassableTiles/Purple", "MapScreenResources/UnpassableTiles/Red",
    "MapScreenResources/UnpassableTiles/Yellow", "MapScreenResources/VillageTiles",
    "MapScreenResources/VoidTiles", "MapScreenResources/WaterTiles", "NarrativeSlideshows",
    "NarrativeSlideshows/Backgrounds", "NarrativeSlideshows/BukkiTheThief",
    "NarrativeSlideshows/CharacterPoses", "NarrativeSlideshows/CharacterPoses/Beasley",
    "NarrativeSlideshows/CharacterPoses/BlueMaster", "NarrativeSlideshows/CharacterPoses/Bukki",
    "NarrativeSlideshows/CharacterPoses/Freya", "NarrativeSlideshows/CharacterPoses/Hamish",
    "NarrativeSlideshows/CharacterPoses/Hana", "NarrativeSlideshows/CharacterPoses/Noah",
    "NarrativeSlideshows/CharacterPoses/VILLAGERS", "NarrativeSlideshows/Characters",
    "NarrativeSlideshows/FirstVillageAttack", "NarrativeSlideshows/IntroNarrative",
    "NarrativeSlideshows/NEW INTRO", "NarrativeSlideshows/Outtro Slideshow",
    "NarrativeSlideshows/S1A1Sc1_BlueTutorial", "NarrativeSlideshows/S1A1Sc2_FirstHaven",
    "NarrativeSlideshows/S1A1Sc3_FirstVillage", "NarrativeSlideshows/S1A1Sc4_OtherVillage",
    "NarrativeSlideshows/S1A1Sc5_OtherHaven", "NarrativeSlideshows/StoryCommon",
    "NarrativeSlideshows/TutorialSlideshow", "OptionsScreen", "OverlayResources", "PuzzleScreenResources",
    "PuzzleScreenResources/Backgrounds", "PuzzleScreenResources/Blue", "PuzzleScreenResources/Blue/Animations",
    "PuzzleScreenResources/Blue/Animations/Balance", "PuzzleScreenResources/Blue/Animations/DrawSuccess",
    "PuzzleScreenResources/Blue/Animations/Unbalance", "PuzzleScreenResources/Blue/BluePiece",
    "PuzzleScreenResources/BorderGraphics", "PuzzleScreenResources/Golems",
    "PuzzleScreenResources/Golems/GolemAnimations", "PuzzleScreenResources/greenAssets",
    "PuzzleScreenResources/greenAssets/Animations/Balance",
    "PuzzleScreenResources/greenAssets/Animations/Unbalance", "PuzzleScreenResources/NarrativePopIns",
    "PuzzleScreenResources/orangeAssets", "PuzzleScreenResources/orangeAssets/Animations/Balance",
    "PuzzleScreenResources/orangeAssets/Animations/Unbalance", "PuzzleScreenResources/purpleAssets",
    "PuzzleScreenResources/purpleAssets/Animations/Balance",
    "PuzzleScreenResources/purpleAssets/Animations/Unbalance", "PuzzleScreenResources/PuzzleOverlays",
    "PuzzleScreenResources/PuzzleOverlays/DefeatOverlay",
    "PuzzleScreenResources/PuzzleOverlays/StartPuzzleOverlay", "PuzzleScreenResources/Red",
    "PuzzleScreenResources/Red/Animations", "PuzzleScreenResources/Red/Animations/Balance",
    "PuzzleScreenResources/Red/Animations/Unbalance",
    "PuzzleScreenResources/Red/Animations/VolcanicAnimations", "PuzzleScreenResources/Sidebar",
    "PuzzleScreenResources/Special", "PuzzleScreenResources/Special/GateAnimation",
    "PuzzleScreenResources/Special/HouseDestructionAnimation", "PuzzleScreenResources/StormGraphics",
    "PuzzleScreenResources/UI", "PuzzleScreenResources/Void", "PuzzleScreenResources/Yellow",
    "PuzzleScreenResources/Yellow/Animations", "PuzzleScreenResources/Yellow/Animations/Balance",
    "PuzzleScreenResources/Yellow/Animations/Unbalance", "SampleAssets", "SaveSlotScreen",
    "TitleScreenResources",
};

// One row of the ratio table, keyed by aspectRatioClass. Width over height should give the ratio
// of the class: 534 / 320 is about 1.67, which is 5:3. The key is compared and not used as an
// index, so gaps are allowed: there is no row for 2, and that value falls through to the platform
// check.
struct DesignResolution {
    int aspectRatioClass;
    float width, height;
};
// ZelbarUtilities::getAspectRatio() classes: 0 is 4:3, 1 is 3:2, 3 is 5:3, 4 is 16:10.
constexpr DesignResolution DESIGN_RESOLUTIONS[] = {
    {0, 512, 384},
    {1, 480, 320},
    {3, 534, 320},
    {4, 512, 320},
};
// The last resort, for a ratio class without a row on a platform outside WIDE_PLATFORMS. 568 / 320
// is 1.775, close to 16:9.
constexpr eng::Size OTHER_RATIO_RESOLUTION{568, 320};
// The 1334- and 2208-pixel-wide frames (ZelbarUtilities::getPlatform() 3 and 4) are a touch wider.
constexpr eng::Size WIDE_PLATFORM_RESOLUTION{569, 320};
// These are platform values, not ratio classes, although 3 and 4 are also keys in the table above.
// The two numberings are separate and must not be mixed up when either list changes.
constexpr int WIDE_PLATFORMS[] = {3, 4};

// Takes the folder table by array reference, so N follows from the table itself and a new folder
// needs no count to be updated. A plain pointer would not compile here.
template <size_t N>
void appendUnder(std::vector<std::string>& paths, const char* root, const char* const (&folders)[N]) {
    // The root goes in ahead of its subfolders, so a file lying directly in it is found before a
    // same-named one deeper down.
    paths.emplace_back(root);
    // "Common/PlayerIcons" under LAYOUT_ROOT becomes "assets/layoutResources/Common/PlayerIcons".
    // Table entries therefore carry no leading or trailing slash.
    for (const char* folder : folders) paths.push_back(std::string(root) + "/" + folder);
}

}  // namespace

// The limit itself is not HD: a frame exactly HD_MIN_EXCLUSIVE_FRAME_WIDTH wide keeps the standard
// resources. The launch picks its content scale with this same test, so the scale and the HD
// folder always switch together; a separate comparison in either place could pair HD art with the
// standard scale.
bool usesHDResources(float frameWidth) { return frameWidth > HD_MIN_EXCLUSIVE_FRAME_WIDTH; }

// Builds a new list on every call, and the order of the steps below is the order of the search.
std::vector<std::string> searchPathsForFrameWidth(float frameWidth) {
    std::vector<std::string> paths;
    // First, so that HD files win over their standard versions, while a file without an HD version
    // is still found in the folders that follow. On narrower frames the folder is left out
    // altogether, not just moved to the end.
    if (usesHDResources(frameWidth)) paths.emplace_back(HD_FOLDER);
    // These are already full paths, so they are added without a root.
    for (const char* folder : LEADING_FOLDERS) paths.emplace_back(folder);
    appendUnder(paths, PUBLISHED_ROOT, PUBLISHED_FOLDERS);
    appendUnder(paths, LAYOUT_ROOT, LAYOUT_FOLDERS);
    return paths;
}

// The ratio class outranks the platform. Class 4 on platform 3 gives 512 x 320 from the table,
// although platform 3 is a wide one; class 2 on platform 3 gives 569 x 320; class 2 on platform 0
// gives 568 x 320. Unknown values of either kind are no error and end at the fallback.
eng::Size designResolutionFor(int aspectRatioClass, int platform) {
    for (const auto& entry : DESIGN_RESOLUTIONS)
        if (entry.aspectRatioClass == aspectRatioClass) return eng::Size{entry.width, entry.height};
    // Reached only when no ratio row matched, so a new row for a class also takes that class away
    // from the wide platforms.
    for (int wide : WIDE_PLATFORMS)
        if (platform == wide) return WIDE_PLATFORM_RESOLUTION;
    return OTHER_RATIO_RESOLUTION;
}

}  // namespace LaunchSettings
