// The before-and-after drawing of a scroll item in the sidebar's info box: the shape the
// scroll replaces and the shape it gives, each a small blue piece.
#pragma once

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Node.h"
#include "frame/layout/LayoutBindings.h"
#include "frame/values/ZelbarEnums.h"

class TetrisPiece;

class ScrollDiagram : public eng::Node, public eng::MemberBinder {
public:
    static constexpr float PIECE_SCALE = 0.225f;

    ScrollDiagram();
    ~ScrollDiagram() override;
    static ScrollDiagram* createNew(ZelbarEnums::TETRIS_SHAPES before, ZelbarEnums::TETRIS_SHAPES after);
    void onEnter() override;
    void onExit() override;
    ZelbarEnums::TETRIS_SHAPES getShapeBefore() const { return _before; }
    ZelbarEnums::TETRIS_SHAPES getShapeAfter() const { return _after; }

    static const layoutbind::Table<ScrollDiagram> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    eng::Node* _anchorForBeforePiece = nullptr;
    eng::Node* _anchorForAfterPiece = nullptr;

private:
    ZelbarEnums::TETRIS_SHAPES _before = ZelbarEnums::NO_SHAPE;
    ZelbarEnums::TETRIS_SHAPES _after = ZelbarEnums::NO_SHAPE;
    TetrisPiece* _beforePiece = nullptr;  // owned
    TetrisPiece* _afterPiece = nullptr;   // owned
};
