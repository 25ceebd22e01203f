// A character token that walks the puzzle board cell by cell on its own (the companion in her
// story puzzles): a front and a back view that face the way it walks, a fixed speed in points
// per second, and an observer told of each new cell and of the end of a walk.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "frame/kit/RefHolder.h"
#include "frame/values/ZelbarGridPosition.h"

class CharacterIconObserver {
public:
    virtual ~CharacterIconObserver() = default;
    virtual void onMoveIntoNewPosition() {}
    virtual void onReachEndOfMovement() {}
};

class CharacterIcon : public eng::Ref {
public:
    static constexpr int FRONT_VIEW_TAG = 0;
    static constexpr int BACK_VIEW_TAG = 2;
    static constexpr float DEFAULT_SPEED = 200.0f;
    static constexpr float VISUAL_OFFSET_X = 20.0f;
    static constexpr int Z_BASE = 42;
    static constexpr int Z_PER_ROW = 3;
    static constexpr const char* DEFAULT_TIMELINE = "Default Timeline";
    static constexpr const char* SHAKE_TIMELINE = "Shake";

    CharacterIcon(const std::string& layoutName, eng::Node* parent);
    ~CharacterIcon() override;

    void setObserver(CharacterIconObserver* newObserver) { observer = newObserver; }
    void setSpeed(float pointsPerSecond) { speed = pointsPerSecond; }
    void setPosition(const ZelbarGridPosition& cell, bool place);
    void moveToPosition(const ZelbarGridPosition& cell);
    // Steps are walked from the end of the list backwards.
    void moveAlongPath(const std::vector<ZelbarGridPosition>& steps);
    void playShakeAnimation();
    void update(float dt);

    const ZelbarGridPosition& getPosition() const { return position; }
    const ZelbarGridPosition& getFacing() const { return facing; }
    bool getIsMoving() const { return isMoving; }
    bool getIsFollowingPath() const { return isFollowingPath; }
    float getMoveDuration() const { return moveDuration; }
    eng::Node* getAnchorNode() const { return anchorNode.get(); }
    eng::Node* getVisualNode() const { return visualNode.get(); }

private:
    void updatePuzzleZOrder();
    void updateFacingVisuals();
    void animateToPoint(const eng::Vec2& point, float pointsPerSecond);
    void animateNodeFromToPosition(const ZelbarGridPosition& from, const ZelbarGridPosition& to);
    void moveInDirection(const ZelbarGridPosition& step);
    void moveInNextPathDirection();
    void checkEndOfMovement();
    void placeVisual();

    kit::RefHolder<eng::Node> anchorNode;
    kit::RefHolder<eng::Node> visualNode;
    CharacterIconObserver* observer = nullptr;  // not owned
    ZelbarGridPosition facing{0, -1};
    ZelbarGridPosition position{-1, -1};
    std::vector<ZelbarGridPosition> path;
    bool isMoving = false;
    bool isFollowingPath = false;
    eng::Vec2 fromPoint;
    eng::Vec2 toPoint;
    float moveStartTime = -1.0f;
    float moveDuration = -1.0f;
    float speed = DEFAULT_SPEED;
    float now = 0;  // the frame clock, advanced by update
};
