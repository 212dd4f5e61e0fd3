/*
 * Measures how much of each item in a unit shows by comparing two pictures of the same screen
 * rectangle. The first stage cuts each item's rectangle from a render with all items present, the
 * second renders each item with the others switched off, and Compare2Textures turns each pair into
 * a share. Rectlist, FullCoveredTexture and FullObjectVisibleTexture run parallel to the item
 * list, so one index has to mean the same item in all of them. The outline controller's
 * GenerateVisibility flag is on only around the renders.
 */
#include "game/auction/CalculateVisibilityController.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "game/auction/CameraOutlineController.h"
#include "game/auction/GamePlayManager.h"
#include "game/storage/GarageController.h"
#include "game/storage/StorageObject.h"

using engine::Camera;
using engine::Image;
using engine::NextFrame;
using engine::Rect;
using engine::Ref;
using engine::Routine;
using engine::Vector3;

void CalculateVisibilityController::SetGenerateVisibility(bool on)
{
    if (OutlineController) OutlineController->GenerateVisibility = on;
}

// Not a routine itself: the garage's items and the camera are picked at the call, and the other
// overload does the work. Without a garage the list is empty, without a camera the measure ends at
// once.
Routine CalculateVisibilityController::CalculateVisibility()
{
    GarageController* garage = gamePlayManager ? gamePlayManager->CurrentGarageController() : nullptr;
    ItemList items = garage ? garage->StorageObjects : ItemList{};
    Ref<Camera> camera = OutlineController ? OutlineController->OutlineCamera : Ref<Camera>();
    if (!garage || !camera) engine::Log::Warning("The visibility measure has no unit or no outline camera: nothing is measured");
    return CalculateVisibility(std::move(items), camera);
}

// Both arguments are taken by value because the routine lives across frames, and references to the
// caller's objects could dangle after the first wait.
Routine CalculateVisibilityController::CalculateVisibility(ItemList AllStorageObjects, Ref<Camera> RenderTextureCamera)
{
    Rectlist.clear();
    FullObjectVisibleTexture.clear();
    FullCoveredTexture.clear();
    if (!RenderTextureCamera) co_return;

    // First stage: each item's rectangle cut from the whole unit.
    if (visibilityMode == CalculateVisibilityMode::FistStageOneByOne) {
        for (const Ref<StorageObject>& item : AllStorageObjects) {
            SetGenerateVisibility(true);
            // An item that is gone still gets an empty rectangle and a picture, which keeps the
            // indexes of the lists in step.
            const Rect rect = item ? CalculateScreenSpaceRect(item->GetBounds(false), *RenderTextureCamera) : Rect();
            Rectlist.push_back(rect);
            FullCoveredTexture.push_back(RTImage(*RenderTextureCamera, rect));
            SetGenerateVisibility(false);
            co_await NextFrame();
            // Tested again after each wait, since the camera may have gone meanwhile. Items not
            // yet compared then keep their old RendererVisibility.
            if (!RenderTextureCamera) co_return;
        }
        co_await NextFrame();
    } else {
        SetGenerateVisibility(true);
        for (const Ref<StorageObject>& item : AllStorageObjects)
            Rectlist.push_back(item ? CalculateScreenSpaceRect(item->GetBounds(false), *RenderTextureCamera) : Rect());
        // One render serves all the rectangles, where the other mode renders once per item and
        // spreads the cost over frames.
        FullCoveredTexture = RTImageList(*RenderTextureCamera, Rectlist);
        SetGenerateVisibility(false);
        co_await NextFrame();
    }

    // Second stage: each item alone, one render a frame.
    if (AllStorageObjects.empty()) co_return;
    co_await NextFrame();
    for (size_t i = 0; i < AllStorageObjects.size(); ++i) {
        if (i > 0) co_await NextFrame();
        if (!RenderTextureCamera) co_return;
        SetGenerateVisibility(true);
        // Hiding, rendering and showing again happen without a wait in between, so no frame passes
        // with the other items switched off.
        for (size_t k = 0; k < AllStorageObjects.size(); ++k)
            if (k != i && AllStorageObjects[k]) AllStorageObjects[k]->gameObject()->SetActive(false);
        FullObjectVisibleTexture.push_back(RTImage(*RenderTextureCamera, Rectlist[i]));
        for (size_t k = 0; k < AllStorageObjects.size(); ++k)
            if (k != i && AllStorageObjects[k]) AllStorageObjects[k]->gameObject()->SetActive(true);
        SetGenerateVisibility(false);
        // Both pictures were cut with the same rectangle, so equal positions in them show the same
        // spot on screen.
        if (AllStorageObjects[i])
            AllStorageObjects[i]->RendererVisibility = Compare2Textures(FullObjectVisibleTexture[i], FullCoveredTexture[i]);
    }
}

// All eight corners are needed: once projected, any of them may be the outermost on screen, not
// just the minimum and maximum.
std::vector<Vector3> CalculateVisibilityController::GetAllBoundsPoints(const engine::Bounds& b)
{
    const Vector3 mn = b.min(), mx = b.max();
    return {{mn.x, mn.y, mn.z}, {mx.x, mx.y, mx.z}, {mn.x, mn.y, mx.z}, {mn.x, mx.y, mn.z},
            {mx.x, mn.y, mn.z}, {mn.x, mx.y, mx.z}, {mx.x, mn.y, mx.z}, {mx.x, mx.y, mn.z}};
}

std::vector<Vector3> CalculateVisibilityController::GetAllPointsInScreenSpace(const std::vector<Vector3>& PointList,
                                                                             const Camera& myCamera)
{
    std::vector<Vector3> screen;
    screen.reserve(PointList.size());
    for (const Vector3& p : PointList) screen.push_back(myCamera.WorldToScreenPoint(p));
    return screen;
}

// Uses x and y only and ignores depth. The points (10, 40) and (30, 20) give x 10, y 20, width 20
// and height 20.
Rect CalculateVisibilityController::MakeRectPoints(const std::vector<Vector3>& PointList)
{
    if (PointList.empty()) return {};
    float minX = PointList[0].x, maxX = minX, minY = PointList[0].y, maxY = minY;
    for (const Vector3& p : PointList) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect CalculateVisibilityController::CalculateScreenSpaceRect(const engine::Bounds& bounds, const Camera& myCamera)
{
    return MakeRectPoints(GetAllPointsInScreenSpace(GetAllBoundsPoints(bounds), myCamera));
}

// On an 800 x 600 camera, x 700, y 500, width 200, height 50 is cut at the right edge to width
// 100, and y becomes 600 - 550 = 50. A rectangle wholly off to the right and below, at x 900 and y
// -80 with size 50 x 30, ends as the single pixel at 799, 599.
Rect CalculateVisibilityController::CalculateTextureSpaceRectFromScreenspace(Rect rect, const Camera& myCamera)
{
    const float W = static_cast<float>(myCamera.pixelWidth()), H = static_cast<float>(myCamera.pixelHeight());
    // The inner max calls keep the upper bound from falling below the lower one for a camera of
    // zero size, which std::clamp does not allow.
    const float left = std::clamp(rect.x, 0.0f, std::max(0.0f, W - 1));
    const float right = std::clamp(rect.x + rect.width, 1.0f, std::max(1.0f, W));
    const float bottom = std::clamp(rect.y, 0.0f, std::max(0.0f, H - 1));
    const float top = std::clamp(rect.y + rect.height, 1.0f, std::max(1.0f, H));
    // Below one pixel the picture would be empty; one pixel at least still
    // samples the item where it lies (at the edge when it is off screen).
    const float width = std::max(1.0f, right - left), height = std::max(1.0f, top - bottom);
    return {left, std::max(0.0f, std::min(H - top, H - height)), width, height};
}

namespace {
// Makes the camera's target the active one for one read-back, and gives the
// previous one back on the way out.
class ActiveTarget {
public:
    explicit ActiveTarget(Camera& camera) : previous_(engine::RenderTexture::active())
    {
        engine::RenderTexture::SetActive(camera.targetTexture().get());
    }
    ~ActiveTarget() { engine::RenderTexture::SetActive(previous_); }
    // A copy would put the previous target back a second time, possibly while another one is in
    // use.
    ActiveTarget(const ActiveTarget&) = delete;
    ActiveTarget& operator=(const ActiveTarget&) = delete;

private:
    // Not owned; it has to outlive this short scope.
    engine::RenderTexture* previous_;
};
} // namespace

Image CalculateVisibilityController::RTImage(Camera& camera, Rect RenderRect)
{
    // ReadPixels is given no camera and reads the active target, so the switch has to last until
    // the pixels are read. The destructor undoes it after the return value is made.
    ActiveTarget target(camera);
    camera.Render();
    return engine::RenderTexture::ReadPixels(CalculateTextureSpaceRectFromScreenspace(RenderRect, camera));
}

std::vector<Image> CalculateVisibilityController::RTImageList(Camera& camera, const std::vector<Rect>& RenderRect)
{
    ActiveTarget target(camera);
    camera.Render();
    std::vector<Image> images;
    images.reserve(RenderRect.size());
    for (const Rect& rect : RenderRect)
        images.push_back(engine::RenderTexture::ReadPixels(CalculateTextureSpaceRectFromScreenspace(rect, camera)));
    return images;
}

float CalculateVisibilityController::Compare2Textures(const Image& VisibleObjectTex, const Image& CoveredObjectTex)
{
    // Both counts start at 1, so a picture without item pixels cannot divide by zero. An item of
    // 100 pixels with 24 unchanged gives 25 / 101, about 0.25, and a wholly covered one gives 1 /
    // 101, not 0.
    int matches = 1, counted = 1;
    const size_t pixels = static_cast<size_t>(VisibleObjectTex.width()) * VisibleObjectTex.height();
    const size_t covered = static_cast<size_t>(CoveredObjectTex.width()) * CoveredObjectTex.height();
    const uint8_t* a = VisibleObjectTex.data();
    const uint8_t* b = CoveredObjectTex.data();
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = a + i * 4;
        if (p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 255) continue;  // opaque black: no item here
        ++counted;
        // All four bytes have to agree, so the slightest change of colour counts as covered.
        // Pixels beyond the end of the second picture are counted but never match, which also
        // keeps the read within its data.
        if (i < covered && std::memcmp(p, b + i * 4, 4) == 0) ++matches;
    }
    return static_cast<float>(matches) / static_cast<float>(counted);
}
