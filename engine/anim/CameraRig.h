#pragma once
// A virtual camera: keeps the camera on its object looking at a target from
// an offset, and, with a group, far enough back (or zoomed out, for an
// orthographic camera) that every member fits the view. Rigs settle after
// every LateUpdate of the frame, so the view is final before taps are turned
// into rays and before the frame renders, wherever the target moved during
// the frame. With damping the camera closes on its goal smoothly.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Transform;

class CameraRig : public Component {
public:
    Ref<Transform> follow;               // the point the view centres on
    std::vector<Ref<Transform>> group;   // framed together, each as a sphere of memberRadius
    float memberRadius = 1;
    Vector3 offset{0, 0, -10};           // from the target to the camera, world space; also the view direction
    float framingPadding = 1.1f;         // more than 1 leaves a margin around the group
    float damping = 0;                   // seconds to close about two thirds of the gap; 0 snaps
    bool useUnscaledTime = false;

    // Where the camera wants to be and, for orthographic cameras, its size.
    Vector3 GoalPosition() const;
    float GoalOrthographicSize() const;
    // Moves straight to the goal (after a cut or a teleport of the target).
    void SnapToGoal();
    // One settle step of dt seconds (the engine calls this late in every frame).
    void Settle(float dt);

    void OnEnable() override;
    void OnDisable() override;
    ~CameraRig() override;

    // Engine use: settles every enabled rig.
    static void SettleAll();

private:
    Camera* camera() const;
    bool GroupBounds(Bounds* out) const;
};

} // namespace engine
