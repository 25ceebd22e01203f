// Enumerations shared across subsystems (directions, scene names, shapes, sidebar modes ...).
#pragma once

namespace ZelbarEnums {

enum directions { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3, NO_DIRECTION = 4 };

// The scenes ZelbarUtilities::replaceScene can build by name.
enum SceneName { ELEMENT_SELECTION = 0, MAP = 1, PUZZLE = 2, HAVEN = 3 };

// The colour of a toolbox.
enum PrimaryElements { PRIMARY_YELLOW = 0, PRIMARY_BLUE = 1, PRIMARY_RED = 2 };

// The piece shapes; their cells are defined with the pieces. NO_SHAPE also means "random".
enum TETRIS_SHAPES {
    SHAPE_0, SHAPE_1, SHAPE_2, SHAPE_3, SHAPE_4, SHAPE_5, SHAPE_6, SHAPE_7, SHAPE_8, SHAPE_9,
    SHAPE_10, SHAPE_11, SHAPE_12, SHAPE_13, SHAPE_14, SHAPE_15, SHAPE_16, SHAPE_17, SHAPE_18,
    SHAPE_19, SHAPE_20, SHAPE_21, SHAPE_22, SHAPE_23, SHAPE_24, SHAPE_25, SHAPE_26, SHAPE_27,
    SHAPE_28, SHAPE_29, SHAPE_30, SHAPE_31, SHAPE_32, SHAPE_33, SHAPE_34, SHAPE_35, SHAPE_36,
    SHAPE_37, SHAPE_38, SHAPE_39, SHAPE_40,
    NO_SHAPE = 41
};

enum TETRIS_ROTATIONS { ROTATION_0 = 0, ROTATION_90 = 1, ROTATION_180 = 2, ROTATION_270 = 3 };

// The sidebar's mode; also the inventory's sort order.
enum SIDEBAR_SCENE_MODES { SIDEBAR_MAP = 0, SIDEBAR_PUZZLE = 1, SIDEBAR_MARKET = 2 };

enum SIDEBAR_TABS { TAB_ITEMS = 0, TAB_ABILITIES = 1, TAB_OPTIONS = 2, TAB_STATS = 3, NO_TAB = 4 };

// The board input mode.
enum InterfaceModes { DRAW = 0, DRAG_AND_DROP = 1 };

// Conditions tested before an item is used in a puzzle, each paired with a number n.
// An item's requirements are alternatives: any one that holds allows the use.
enum ITEM_USAGE_REQUIREMENTS {
    MIN_EIDOLONS_ON_BOARD = 0,        // at least n creatures of creature type 0
    MIN_CREATURES_ON_BOARD = 1,       // at least n creatures of any type
    MIN_PIECES_LEFT = 2,              // the toolbox has at least n pieces left
    MIN_INSTABILITIES_AROUND_PLAYER = 3,
    TOOLBOX_HOLDS_SHAPE = 4,          // n is a TETRIS_SHAPES value
    MAX_ROCKS_ON_BOARD = 5,
    MIN_SLOTS_WITH_VISIBLE_PIECE = 6,
    MIN_OPEN_TILES_AROUND_PLAYER = 7
};

}  // namespace ZelbarEnums
