// The scroll diagram: its two pieces are built when it shows and freed when it leaves.
#include "hub/ScrollDiagram.h"

#include "frame/layout/LayoutUtil.h"
#include "frame/values/Debug.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/pieces/TetrisPiece.h"

// Shows up to two small water pieces, one under each anchor node that the layout binds. createNew
// only records the two shapes; onEnter builds the pieces from them and onExit detaches and
// releases them, so a later entry builds fresh ones.
ScrollDiagram::ScrollDiagram() { ++Debug::NB_GAME_OBJECTS; }

ScrollDiagram::~ScrollDiagram() {
    --Debug::NB_GAME_OBJECTS;
    // Pieces are left here only if the diagram is destroyed while it still holds them; onExit
    // nulls both pointers, so none is released twice.
    for (TetrisPiece* piece : {_beforePiece, _afterPiece})
        if (piece) piece->release();
}

ScrollDiagram* ScrollDiagram::createNew(ZelbarEnums::TETRIS_SHAPES before, ZelbarEnums::TETRIS_SHAPES after) {
    ScrollDiagram* diagram = readLayout<ScrollDiagram>();
    if (!diagram) return nullptr;
    diagram->_before = before;
    diagram->_after = after;
    return diagram;
}

void ScrollDiagram::onEnter() {
    eng::Node::onEnter();
    // The pointer comes by reference so that the member itself is filled. A piece already present
    // is kept, and a missing anchor or NO_SHAPE leaves that side blank.
    auto place = [](TetrisPiece*& piece, ZelbarEnums::TETRIS_SHAPES shape, eng::Node* anchor) {
        if (piece || !anchor || shape == ZelbarEnums::NO_SHAPE) return;
        piece = new TetrisPiece(shape, PuzzleTile::WATER);
        piece->drawPiece(0, 0);
        if (eng::Node* node = piece->getNode()) {
            node->setScale(PIECE_SCALE);
            anchor->addChild(node);
        }
    };
    place(_beforePiece, _before, _anchorForBeforePiece);
    place(_afterPiece, _after, _anchorForAfterPiece);
}

void ScrollDiagram::onExit() {
    for (TetrisPiece** piece : {&_beforePiece, &_afterPiece}) {
        if (!*piece) continue;
        // The node is detached first, while the piece that supplies it is still held.
        if (eng::Node* node = (*piece)->getNode()) node->removeFromParent();
        (*piece)->release();
        *piece = nullptr;
    }
    eng::Node::onExit();
}

const layoutbind::Table<ScrollDiagram> ScrollDiagram::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(ScrollDiagram, _anchorForBeforePiece),
            GF_LAYOUT_MEMBER(ScrollDiagram, _anchorForAfterPiece),
        },
};
GF_REGISTER_LAYOUT_BINDINGS(ScrollDiagram);

bool ScrollDiagram::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}
