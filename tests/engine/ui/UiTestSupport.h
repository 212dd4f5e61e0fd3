#pragma once
// A headless UI: an engine, a portrait screen and an overlay canvas, plus
// small builders for the objects the tests need.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;

class UiFixture : public ::testing::Test {
protected:
    // 540 x 960 is the reference resolution halved: one canvas unit is half a pixel.
    explicit UiFixture(int width = 540, int height = 960)
    {
        Device::Reset();
        Input::Reset();
        EventSystem::Get().Reset();
        Screen::SetSize(width, height);
        Device::SetScreenSize(width, height);
        canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        root = static_cast<RectTransform*>(canvasObject->transform());
        ui().UpdateLayout(true);
    }
    ~UiFixture() override { EventSystem::Get().Reset(); }

    static UiSystem& ui() { return UiSystem::Get(); }
    static EventSystem& events() { return EventSystem::Get(); }

    // A rectangle under parent with fixed anchors, pivot at the centre.
    static RectTransform* Rect(const std::string& name, RectTransform* parent, Vector2 anchoredPosition = {},
                               Vector2 size = {100, 100})
    {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(anchoredPosition);
        return rt;
    }
    // A rectangle with a plain coloured image.
    static UiImage* Box(const std::string& name, RectTransform* parent, Vector2 anchoredPosition, Vector2 size,
                        Color color = Color::white())
    {
        auto* img = Rect(name, parent, anchoredPosition, size)->gameObject()->AddComponent<UiImage>();
        img->color = color;
        return img;
    }
    Image Render()
    {
        Screen::frame().Fill(Color32(0, 0, 0, 255));
        Screen::RunOverlayPasses(Screen::frame());
        return Screen::frame();
    }

    Engine engine;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
};

} // namespace uitest
