#pragma once
// The placement of a UI element: a rectangle anchored to its parent's
// rectangle. anchorMin/anchorMax are fractions of the parent rectangle, the
// pivot a fraction of this one; anchoredPosition places the pivot relative to
// the anchor reference point and sizeDelta adds to the size the anchors give.
// The inherited local position always matches, so world placement is right
// at once after any change.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

// Components that want to hear when their rectangle changes size. It also runs
// for the first layout of the rectangle, so a handler can do its initial fit.
class RectResizeHandler {
public:
    virtual ~RectResizeHandler() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public Transform {
public:
    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchored_; }
    Vector3 anchoredPosition3D() const { return {anchored_.x, anchored_.y, localPosition().z}; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Edges relative to the anchor corners.
    Vector2 offsetMin() const { return anchored_ - Vector2::Scale(sizeDelta_, pivot_); }
    Vector2 offsetMax() const { return anchored_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_); }

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Stretches over the whole parent with the given insets.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // axis 0 horizontal, 1 vertical.
    void SetSizeWithCurrentAnchors(int axis, float size);
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Local rectangle around the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Bottom left, top left, top right, bottom right, in world space.
    std::array<Vector3, 4> worldCorners() const;
    void GetWorldCorners(Vector3 out[4]) const;
    // World corners projected on the xy plane: the rectangle in screen pixels for
    // screen-space canvases.
    Rect worldRect() const;

    // A point on the screen (pixels, origin bottom left) to this rectangle's local
    // space, on the plane of the rectangle. False when the plane is edge-on.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2* local) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Run after this rectangle changed size (and for its first layout).
    int AddResizeListener(std::function<void()> fn);
    void RemoveResizeListener(int id);

    // ---- used by the UI system ------------------------------------------------
    void Recalculate();                 // from the parent's rectangle; children follow
    bool NotifyResizeIfChanged();       // true when handlers ran
    RectTransform* parentRect() const;

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 AnchorReference() const;
    void Apply();
    void SyncLocalPosition();

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 anchored_{0, 0};
    Vector2 sizeDelta_{100, 100};
    Rect rect_{-50, -50, 100, 100};
    const void* syncedParent_ = nullptr;  // compared only, never followed
    Vector3 syncedLocal_{};
    bool syncing_ = false;
    bool notified_ = false;
    Vector2 notifiedSize_{};
    struct Listener {
        int id;
        std::function<void()> fn;
    };
    std::vector<Listener> resizeListeners_;
    int nextListener_ = 1;
};

} // namespace engine
