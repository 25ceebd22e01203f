// The one list of notification names the game posts and observes, with each one's payload.
// Delivery (engine NotificationCenter): synchronous, in registration order, to the receivers
// registered when the post began; a second registration of the same receiver and name is
// ignored. A stack-built ZelbarCapsule payload lives only during the delivery.
#pragma once

namespace Notifications {

// --- life cycle ---
inline constexpr const char* APP_DID_ENTER_BACKGROUND = "onApplicationDidEnterBackground";  // none
inline constexpr const char* APP_WILL_ENTER_FOREGROUND = "onApplicationWillEnterForeground";  // none
inline constexpr const char* EVENT_COME_TO_FOREGROUND = "event_come_to_foreground";  // none; the engine's
inline constexpr const char* PAUSE = "Pause";      // none; never posted, only unregistered
inline constexpr const char* UNPAUSE = "Unpause";  // none; never posted, only unregistered

// --- turn cycle ---
inline constexpr const char* TURN_STARTED = "Turn Started";                        // none
inline constexpr const char* TURN_ENDED = "Turn Ended";                            // none
inline constexpr const char* LATE_TURN_ENDED = "Late Turn Ended";                  // none
inline constexpr const char* PHASE_STARTED = "Phase Started";                      // none
inline constexpr const char* ADD_ONE_PLAYER_TURN = "Add one player turn";          // none
inline constexpr const char* ADD_BONUS_TURN = "Add Bonus Turn";                    // none
inline constexpr const char* PLAYER_ACTION_ENDED = "Player Action Ended";          // none
inline constexpr const char* TRIGGER_END_OF_PLAYER_TURN = "Trigger End of Player Turn";  // none

// --- start and end of a puzzle, overlays and popups ---
inline constexpr const char* ON_ALL_TILES_SWITCHED = "OnAllTilesSwitched";             // none
inline constexpr const char* BEGIN_PUZZLE = "Begin Puzzle";                            // none
inline constexpr const char* LAUNCH_END_PUZZLE_OVERLAY = "Launch End Puzzle Overlay";  // none
inline constexpr const char* LAUNCH_DEFEAT_OVERLAY = "Launch Defeat Overlay";          // none
inline constexpr const char* CLOSED_END_PUZZLE_OVERLAY = "Closed End Puzzle Overlay";  // none
inline constexpr const char* CLOSED_DEFEAT_OVERLAY = "Closed Defeat Overlay";          // none
inline constexpr const char* XP_MULTIPLIER_ANIMATION_COMPLETE = "onXpMultiplierAnimationComplete";  // none
inline constexpr const char* CLOSED_GENERIC_POPUP = "onClosedGenericPopup";  // none; observed one-shot
inline constexpr const char* CONFIRM_OK = "Confirm Ok";      // none; no sender
inline constexpr const char* CONFIRM_BACK = "Confirm Back";  // none; no sender

// --- board, drawing and movement ---
inline constexpr const char* MOVE_PLAYER_TO_TARGET = "Move Player to Target";  // ZelbarCapsule<eng::Vec2*>
inline constexpr const char* PATH_CLEARED = "Path Cleared";                    // none
inline constexpr const char* PATH_CLOSED = "Path Closed";                      // none
inline constexpr const char* GOAL_REACHED = "Goal Reached";                    // none
inline constexpr const char* ENTRANCE_REACHED = "Entrance Reached";            // none
inline constexpr const char* KEY_USED = "Key Used";                            // none; no receiver
inline constexpr const char* ROCK_DESTROYED = "Rock Destroyed";                // none
inline constexpr const char* CURRENTS_START_MOVING = "Currents Start Moving";  // none
inline constexpr const char* CURRENTS_UPDATED = "Currents Updated";            // none
inline constexpr const char* SPAWN_SPLASHER_PROJECTILE = "Spawn Splasher Projectile";  // ZelbarCapsule<SplasherGolem*>
inline constexpr const char* CASTER_CASTING = "Caster Casting";                // the CasterGolem itself
inline constexpr const char* PLAYER_DREW_VALID_PIECE = "playerDrawValidPiece";  // none
inline constexpr const char* VALID_PIECE_DRAWN = "Valid Piece Drawn";          // none
inline constexpr const char* DRAWING_CREATED = "onDrawingCreated";             // none
inline constexpr const char* DRAWING_CANCELLED = "onDrawingCancelled";         // none
inline constexpr const char* SHOW_TUTORIAL_POPUP_IF_NEEDED = "ShowTutorialPopupIfNeeded";  // none
inline constexpr const char* LAST_PIECE = "onLastPiece";                       // none
inline constexpr const char* OUT_OF_PIECES = "Out Of Pieces";                  // none; no receiver

// --- toolbox to sidebar ---
inline constexpr const char* REFRESH_SIDEBAR = "OnRefreshSidebar";    // none
inline constexpr const char* POWER_USED = "OnPowerUsed";              // none
inline constexpr const char* RESET_CASTER_EFFECT = "ResetCasterEffect";  // none
inline constexpr const char* TOOLBOX_ELEMENT_CORRUPTED = "onToolboxElementCorrupted";  // eng::Integer
inline constexpr const char* TETRIS_PIECE_ADDED = "onTetrisPieceAdded";                // eng::Integer
inline constexpr const char* TETRIS_PIECE_ADDED_FORCE_REMOVE_PLUS_ONE_ICON =
    "onTetrisPieceAdded_ForceRemovePlusOneIcon";  // eng::Integer
inline constexpr const char* PIECES_SWAPPED_BY_SCROLL =
    "onSomePiecesWereSwappedBecauseScrollWasUsed";  // ZelbarCapsule<std::vector<int>> of slot indices

// --- sidebar buttons and selections ---
inline constexpr const char* ELEMENT_SWITCHED = "onElementSwitched";            // eng::Integer
inline constexpr const char* SIDEBAR_ITEM_SELECTED = "onSidebarItemSelected";  // the Item
inline constexpr const char* NO_SIDEBAR_ITEMS_SELECTED = "onNoSidebarItemsSelected";  // none
inline constexpr const char* ATTEMPT_TO_USE_ITEM = "onAttemptToUseItem";       // the Item
inline constexpr const char* SELL_BUTTON_TAPPED = "onSellBtnTapped";           // the Item
inline constexpr const char* RESTART_BUTTON_TAPPED = "onRestartBtnTapped";     // none
inline constexpr const char* RUN_AWAY_BUTTON_TAPPED = "onRunAwayBtnTapped";    // none
inline constexpr const char* QUIT_GAME_BUTTON_TAPPED = "onQuitGameBtnTapped";  // none
inline constexpr const char* DEBUG_MENU_BUTTON_TAPPED = "onDebugMenuBtnTapped";  // none
inline constexpr const char* STORY_DEBUG_BUTTON_TAPPED = "onStoryDebugBtnTapped";  // none
inline constexpr const char* QUEST_DESCRIPTION_BUTTON_TAPPED = "onQuestDescriptionBtnTapped";  // none
inline constexpr const char* EXIT_APPLICATION_BUTTON_TAPPED = "onExitApplicationBtnTapped";  // none
inline constexpr const char* OPENED_ITEM_SIDEBAR_DURING_TUTORIAL = "Opened item Sidebar during tutorial";  // none
inline constexpr const char* POTENTIALLY_CLOSED_ITEM_SIDEBAR_DURING_TUTORIAL =
    "Potentially Closed item Sidebar during tutorial";  // none
inline constexpr const char* RUSHER_RING_USED = "Rusher Ring Used";  // none

// --- items used in a puzzle (none unless noted) ---
inline constexpr const char* BALANCE_CRYSTAL_USED = "Balance Crystal Used";
inline constexpr const char* CRYSTAL_OF_BLIZZARD_USED = "Crystal of Blizzard Used";
inline constexpr const char* EMPOWERED_POTION_USED = "Empowered Potion Used";
inline constexpr const char* ENDURANCE_POTION_USED = "Endurance Potion Used";
inline constexpr const char* GOLEMS_HEART_USED = "Golem's Heart Used";
inline constexpr const char* RUSHERS_HEART_USED = "Rusher's Heart Used";
inline constexpr const char* LIQUID_LUCK_USED = "Liquid Luck Used";
inline constexpr const char* STUN_CRYSTAL_USED = "Stun Crystal Used";
inline constexpr const char* TELEPORTATION_CRYSTAL_USED = "Teleportation Crystal Used";
inline constexpr const char* SCROLL_ON = "Scroll On";    // ZelbarCapsule<Scroll*>
inline constexpr const char* SCROLL_OFF = "Scroll Off";  // ZelbarCapsule<Scroll*>

// --- dormant abilities (none; nothing in play makes an ability) ---
inline constexpr const char* AQUATIC_LIFE_USED = "Aquatic Life Used";
inline constexpr const char* FRESH_WINDS_USED = "Fresh Winds Used";
inline constexpr const char* GEYSER_USED = "Geyser Used";
inline constexpr const char* GO_WITH_THE_FLOW_USED = "Go With the Flow Used";
inline constexpr const char* RAINBOW_USED = "Rainbow Used";
inline constexpr const char* TSUNAMI_WAVE_USED = "Tsunami Wave Used";
inline constexpr const char* BLIZZARD_USED = "Blizzard Used";
inline constexpr const char* FREEZE_USED = "Freeze Used";
inline constexpr const char* CHOSE_YOUR_OWN_LUCK_USED = "Chose Your Own Luck Used";
inline constexpr const char* FROST_USED = "Frost Used";                 // no receiver
inline constexpr const char* FROZEN_LUCK_USED = "Frozen Luck Used";     // no receiver
inline constexpr const char* ICEBOLT_USED = "Icebolt Used";             // no receiver
inline constexpr const char* TSUNAMI_BLAST_USED = "Tsunami Blast Used";  // no receiver

// --- map, loading and front end (none) ---
inline constexpr const char* START_EXIT_MAP_SEQUENCE = "Start Exit Map Sequence";
inline constexpr const char* PLAYER_REACHED_END_OF_MOVEMENT = "onPlayerReachedEndOfMovement";
inline constexpr const char* UPDATE_LOADING_SCREEN = "onUpdateLoadingScreen";
inline constexpr const char* LEVEL_UP = "Level Up";  // no receiver
inline constexpr const char* BACK = "Back";
inline constexpr const char* BACK_ELEMENT = "Back Element";

// --- dormant multiplayer (nothing receives them) ---
inline constexpr const char* FOUND_OPPONENT = "foundOpponent";          // none
inline constexpr const char* SHOW_TURN_LABEL = "showTurnLabel";         // none
inline constexpr const char* HIDE_TURN_LABEL = "hideTurnLabel";         // none
inline constexpr const char* MOVE_PUZZLE_PIECES = "movePuzzlePieces";   // eng::String

}  // namespace Notifications
