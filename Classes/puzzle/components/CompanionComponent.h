// What the companion's two board components share: her token ("RedFPlayer", 200 points a
// second, the component its observer) walking on the puzzle's board node, its per-frame update,
// her Earth power on the cells ahead of her, and the clean-up when the puzzle lets her go (her
// nodes leave the board; no timer of hers outlives her).
#pragma once

#include "frame/kit/RefHolder.h"
#include "frame/values/ZelbarGridPosition.h"
#include "puzzle/PuzzleTileGrid.h"
#include "puzzle/components/CharacterIcon.h"
#include "puzzle/components/PuzzleComponent.h"

class PuzzleTile;

class CompanionComponent : public PuzzleComponent, public CharacterIconObserver {
public:
    static constexpr const char* ICON_LAYOUT = "RedFPlayer";
    static constexpr float ICON_SPEED = 200;

    ~CompanionComponent() override;

    void update(float dt) override;
    CharacterIcon* getIcon() const { return icon.get(); }
    ZelbarGridPosition getPosition() const { return icon->getPosition(); }
    bool isOnBoard() const;
    // The tile she stands on; null while she is off the board.
    PuzzleTile* tileUnder() const;

protected:
    CompanionComponent(PuzzleTileGrid* boardTiles, eng::Node* parent);

    PuzzleTile* tileAt(const ZelbarGridPosition& cell) const;
    // The Earth power, with its mixing, on `count` cells from hers along `step`; cells off the
    // board are skipped.
    void usePower(const ZelbarGridPosition& step, int count);

    PuzzleTileGrid* tiles;  // the puzzle's
    kit::RefHolder<CharacterIcon> icon;
};
