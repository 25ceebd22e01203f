// The one sound manager: one event instance per named sound event, music selection, mutes,
// voices and delayed starts, on top of the sound runtime (platform/sound).
//
// Instances are named by AudioManager::Event (the member order of the game's event list;
// each name is the last part of its path, "event:/FX_UI/FX_Button" is FX_Button). Eleven
// names carry no event; starting them only logs the runtime's invalid-handle error.
// Everything except loading runs on the render thread; see AudioStatic for the loader.
//
// This is what callers need; the sound runtime's own objects stay behind AudioRuntime.h, which
// only the audio folder (and the tests) include.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "frame/vocabulary/ActorNames.h"
#include "frame/vocabulary/CharacterPoses.h"

namespace snd {
class Bank;
class Channel;
class EventInstance;
class StudioSystem;
enum class PlaybackState;
}  // namespace snd

class AudioManager : public eng::Node {
public:
    enum Event : int {
        MX_Standard, MX_Action, MX_Underscore, MX_Unassigned, MX_Intense, MX_HalfIntense, MX_Neutral,
        MX_Quirky, MX_EnterRegionCelebration, MX_VoxTheme, FX_PlyrF_Pickup, FX_PlyrF_BuyHappy,
        FX_PlyrF_MoveYes, FX_PlyrF_MoveNo, FX_PlyrF_ConvoNeutral, FX_PlyrF_ConvoHappy,
        FX_PlyrF_ConvoUnconvinced, FX_PlyrF_ConvoClosedEyes, FX_PlyrF_ConvoSerious, FX_PlyrF_ConvoShocked,
        FX_PlyrM_Pickup, FX_PlyrM_BuyHappy, FX_PlyrM_MoveYes, FX_PlyrM_MoveNo, FX_PlyrM_ConvoNeutral,
        FX_PlyrM_ConvoHappy, FX_PlyrM_ConvoUnconvinced, FX_PlyrM_ConvoClosedEyes, FX_PlyrM_ConvoSerious,
        FX_PlyrM_ConvoShocked, FX_MerchantF_Welcome, FX_MerchantF_Goodbye, FX_MerchantF_SellHappy,
        FX_MerchantM_Welcome, FX_MerchantM_Goodbye, FX_MerchantM_SellHappy, FX_Hana_ConvoNeutral,
        FX_Hana_ConvoHappy, FX_Hana_ConvoUnconvinced, FX_Hana_ConvoClosedEyes, FX_Hana_ConvoSerious,
        FX_Hana_ConvoShocked, FX_Hamish_ConvoNeutral, FX_Hamish_ConvoHappy, FX_Hamish_ConvoUnconvinced,
        FX_Hamish_ConvoClosedEyes, FX_Hamish_ConvoSerious, FX_Hamish_ConvoShocked, FX_Bukki_ConvoNeutral,
        FX_Bukki_ConvoHappy, FX_Bukki_ConvoUnconvinced, FX_Bukki_ConvoClosedEyes, FX_Bukki_ConvoSerious,
        FX_Bukki_ConvoShocked, FX_Beasley_Welcome, FX_Beasley_ConvoNeutral, FX_Beasley_ConvoHappy,
        FX_Beasley_ConvoUnconvinced, FX_Beasley_ConvoClosedEyes, FX_Beasley_ConvoSerious,
        FX_Beasley_ConvoShocked, FX_Master_ConvoNeutral, FX_Master_ConvoHappy, FX_Master_ConvoUnconvinced,
        FX_Master_ConvoClosedEyes, FX_Master_ConvoSerious, FX_Master_ConvoShocked, FX_MuteMX, FX_UnmuteMX,
        FX_MuteFX, FX_UnmuteFX, FX_MuteButton, FX_FadeStandardIntoHaven, FX_FadeUnderscoreOutOfHaven,
        FX_FadeIntroToElementSelect, FX_TileBtn, FX_TileBtnAppearSingle, FX_CancelUnused, FX_Cancel,
        FX_TapToContinue, FX_Button, FX_Confirm, FX_Zoom, FX_PuzzlePieceRotate, FX_PieceSaved,
        FX_PieceSelect, FX_ElementSwitch1, FX_ElementSwitch2, FX_ElementSwitch3, FX_InventoryOpenClose,
        FX_ItemScroll, FX_PopUp, FX_PopDown, FX_EnterText, FX_StoryTransition, FX_EndOverlayBrick1,
        FX_EndOverlayShimmer1, FX_EndOverlayShimmer2, FX_EndOverlayShimmer3, FX_EndOverlayWoosh1,
        FX_EndOverlayWoosh2, FX_EndOverlayWoosh3, FX_EndOverlayWoosh4, FX_EndOverlayWoosh5,
        FX_EndOverlayWoosh6, FX_EndOverlayWoosh7, FX_StormApproachingPopup, FX_EndOverlaySpecialItem,
        FX_XPMeter, FX_CharacterSelect, FX_FastTravelToHaven, FX_NewObjective, FX_Scavenge, FX_Defeat,
        FX_Victory, FX_EarthCRT, FX_EarthDEST, FX_FireCRT, FX_FireDEST, FX_FogCRT, FX_FogDEST, FX_LifeCRT,
        FX_LifeDEST, FX_LightCRT, FX_LightDEST, FX_WaterCRT, FX_WaterDEST, FX_PuzzleUnassigned1,
        FX_GolemDeath, FX_GolemStun, FX_GolemMove, FX_GolemRusherDeath, FX_GolemRusherMove, FX_BeginPuzzle,
        FX_PillarUnlock, FX_PuzzleMoveSpace, FX_ScrollOff, FX_ScrollOn, FX_UseCrystal, FX_UsePotion, FX_Gate,
        FX_GoldCollect, FX_HouseDestruction, FX_ItemCollect, FX_LastPiece, FX_LevelUp, FX_PuzzleUnassigned2,
        FX_PuzzleUnassigned3, FX_Countdown, FX_Storm, FX_WaterCurrent, FX_SolarFlare, FX_KeyPickup,
        FX_AcquaticLife, FX_Blizzard, FX_Freeze, FX_FreshWinds, FX_Frost, FX_FrozenLuck, FX_Geyser,
        FX_GoWithTheFlow, FX_IceBolt, FX_Rainbow, FX_TsunamiBlast, FX_TsunamiWave, FX_ItemBuy, FX_ItemSell,
        FX_GainStats, FX_AbilityPurchase, FX_MarketUnassigned1, FX_MarketUnassigned2, FX_MarketEnter,
        FX_EnterHaven, FX_MarketUnassigned3, FX_AmbiancesDekku, FX_AmbiancesKabuzan, FX_AmbiancesFraust,
        FX_AmbiancesTheEndwilde, FX_AmbiancesTheFogs, FX_AmbiancesTheLongFlame,
        EVENT_COUNT
    };

    // The first argument of selectMusic.
    enum MusicType { STANDARD = 0, ACTION = 1, UNDERSCORE = 2, COMPANION = 3, SILENCE = 4 };
    // The player's voice cues.
    enum plyrSfx {
        PICKUP = 0,
        BUY_HAPPY = 1,
        MOVE_YES = 2,
        MOVE_NO = 3,
        CONVO_NEUTRAL = 4,
        CONVO_HAPPY = 5,
        CONVO_UNCONVINCED = 6,
        CONVO_CLOSED_EYES = 7,
        CONVO_SERIOUS = 8,
        CONVO_SHOCKED = 9,
    };

    static constexpr int BANK_COUNT = 11;
    // Bank files in load order; the strings bank is second.
    static const char* const BANK_FILES[BANK_COUNT];
    static constexpr int STRINGS_BANK = 1;

    // Seconds for delayed starts.
    using Clock = std::function<double()>;

    // The event path of a name, nullptr for the names without an event.
    static const char* eventPath(Event event);
    // The name started for a path (the second FX_Cancel for "event:/FX_UI/FX_Cancel"), or -1.
    static int eventForPath(const std::string& path);

    // Creates and initialises the sound runtime (on the calling thread).
    AudioManager();
    ~AudioManager() override;

    // Where each bank file is (through the search paths; "" when missing). Render thread.
    static std::vector<std::string> resolveBankPaths();
    // Loads the banks from the given full paths, creates every instance and asks for the
    // sample data. Runs on the loader thread.
    static void initSound(AudioManager* manager, const std::vector<std::string>& bankPaths);
    // Reads one bank file (opened read-only) and hands it to the runtime from memory.
    void loadBankFileByBuffer(const std::string& fullPath, snd::Bank* bank);
    // How bank files are opened (open(2)'s shape); null restores ::open. Tests watch the flags.
    using BankFileOpener = std::function<int(const char* path, int flags)>;
    static void setBankFileOpener(BankFileOpener opener);
    // Logs "FMOD error %d - %s" for a non-zero result; nothing else happens.
    static void ERRCHECK(int result);

    snd::EventInstance* instance(Event event);
    snd::EventInstance* instanceForPath(const std::string& path);

    void startEvent(snd::EventInstance* instance);
    void startEvent(Event event) { startEvent(instance(event)); }
    void stopEventImmediate(snd::EventInstance* instance);
    void stopEventImmediate(Event event) { stopEventImmediate(instance(event)); }
    // Lets the event go with its fade-out.
    void stopEvent(Event event);
    // Lets the event fade out (a null instance is logged as an invalid handle).
    void stopEvent(snd::EventInstance* instance);
    // Triggers a cue (the first by default): ends a looping event's sustain.
    void triggerCue(Event event, int cue = 0);
    // Sets a parameter of the event's instance (the typing sound's "Letter").
    void setParameter(Event event, const char* name, float value);

    // Pumps the runtime by one frame (the director's frame interval) or by dt.
    void updateFmod();
    void updateFmod(float dt);

    void selectMusic(int type, int value);
    void setNextToPuzzle(bool nextToPuzzle);
    void playPlayerSfx(int sfx);
    void playCharacterPoseSfx(ActorNames::Name actor, CharacterPoses::CharacterPose pose);
    void stopRegionAmbiance();

    // Mutes: the live state and the saved settings (which come with a loaded game).
    void muteMXToggle(bool save);
    void muteFXToggle(bool save);
    void loadAudioSettings();
    bool isMusicMuted() const { return _musicMuted; }
    bool isSFXMuted() const { return _effectsMuted; }
    bool isMuted() const { return _musicMuted && _effectsMuted; }
    bool getMuteMXSetting() const { return _savedMusicMuted; }
    bool getMuteFXSetting() const { return _savedEffectsMuted; }
    void setMuteMXSetting(bool muted) { _savedMusicMuted = muted; }
    void setMuteFXSetting(bool muted) { _savedEffectsMuted = muted; }

    void mixerSuspend();
    void mixerResume();

    // Delayed starts, timed on the manager's clock; an instance may be pending several times.
    void playDelayedSound(snd::EventInstance* instance, float delaySeconds);
    void playDelayedSound(Event event, float delaySeconds) { playDelayedSound(instance(event), delaySeconds); }
    void cancelDelayedSound(snd::EventInstance* instance, bool stopNow);
    void cancelDelayedSound(Event event, bool stopNow) { cancelDelayedSound(instance(event), stopNow); }
    void checkForDelayedSounds();
    void attachToRunningScene();
    size_t pendingDelayedSounds() const { return _delayedSounds.size(); }
    // The default clock is ZelbarTime's, so delayed starts replay with the frames in a
    // fixed-step run; tests may set their own.
    void setClock(Clock clock);

    snd::PlaybackState getState(snd::EventInstance* instance) const;
    snd::PlaybackState getState(Event event) { return getState(instance(event)); }
    bool isPlaying(Event event);
    bool isPaused(snd::EventInstance* instance) const;

    // The low-level sound table: 200 slots of sounds from files, each with its channel. Dormant:
    // nothing in the game loads a sound into it; the map scene calls stopAllSound. While the
    // effects are muted a short sound does not play and every other one plays at volume 0.
    static constexpr int SOUND_SLOTS = 200;
    // The first free slot for the file (found through the search paths), as a stream or a
    // whole sound; -1 when the table is full or the file cannot be loaded.
    int loadSoundFromFile(const std::string& name, bool stream);
    void freeSound(int index);
    void playShortSound(int index);
    void playLongSound(int index);
    void playMusicLoop(int index);
    void playLimitedMusicLoop(int index, int count);
    void setSoundLoopCount(int index, int count);
    void setSoundLoopPoints(int index, unsigned startMilliseconds, unsigned endMilliseconds);
    void stopSound(int index);
    int getLength(int index);    // milliseconds; -1 for an empty slot
    int getPosition(int index);  // milliseconds; -1 for an empty slot
    snd::Channel* getChannel(int index);
    bool isPlaying(int index);
    void pauseSound(int index);
    void unPauseSound(int index);
    bool isPaused(int index);
    void pauseAllSound();
    void unpauseAllSound();
    void stopAllSound();
    // Both are ignored while music and effects are both muted.
    void setVolume(int index, float volume);
    void setGameVolume(float volume);

    // An event callback that does nothing; nothing registers it.
    static int eventCallback(int type, void* event, void* parameters);

    // Picks the player's voice set; copied from the player when it is created.
    bool playerIsMale = false;

    // The runtime underneath (tests read its journal); null if it could not be created.
    snd::StudioSystem* studioSystem() const;

    void update(float dt) override;
    void onExit() override;

private:
    void toggleMute(bool* muted, bool* savedSetting, bool save, Event muteSnapshot, Event unmuteSnapshot);

    void dropDelayedSounds();
    // The volume a table sound starts at: 0 while the effects are muted.
    float startVolume() const;
    float _gameVolume = 1;

    struct Runtime;  // AudioRuntime.h
    std::unique_ptr<Runtime> _runtime;
    bool _musicMuted = false, _effectsMuted = false;
    bool _savedMusicMuted = false, _savedEffectsMuted = false;
    bool _delayedSoundsScheduled = false;
    std::multimap<snd::EventInstance*, double> _delayedSounds;  // instance -> due time
    Clock _clock;
};
