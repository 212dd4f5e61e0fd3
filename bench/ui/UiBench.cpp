// A panel of 200 widgets (40 rows of background, icon, label, button and
// button label) on a 540 x 960 screen: one full layout pass, and one draw.
// A styled panel (rounded, bordered, shadowed, gradient) against a flat
// rectangle of the same size; one UI frame of the result screen as the game
// builds it.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Rasterizer2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Slider.h"
#include "game/result/GarageResultUI.h"
#include "game/result/UI_PlayerResult.h"
#include "game/result/UI_ResultPanel.h"
#include "game/result/UI_StorageResult.h"
#include "game/ui/AnimUIPanelOpenableBG.h"

using namespace engine;

namespace {

// Built with append: g++ 12 warns falsely on "literal" + std::string at -O3.
std::string Join(const char* a, int n, const char* b)
{
    // Sizing from the literal and appending in turn gives, for instance, "$", 107 and "" as
    // "$107"; either literal may be empty, but neither may be null.
    std::string s(a);
    s.append(std::to_string(n));
    s.append(b);
    return s;
}

// The cast is unchecked: it holds because CreateWith<RectTransform> makes a RectTransform the new
// object's transform. A null parent is not tested for here.
RectTransform* Child(const std::string& name, RectTransform* parent)
{
    return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

// The scene behind the three 200-widget benchmarks. The engine is declared first so that it exists
// before the constructor body creates objects and goes last. The labels are plain pointers to the
// 40 item texts, without the button captions, and own nothing.
struct Panel {
    Engine engine;
    std::vector<Text*> labels;

    Panel()
    {
        Log::SetQuiet(true);
        Screen::SetSize(540, 960);
        GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        canvasObject->AddComponent<Canvas>();
        auto* root = static_cast<RectTransform*>(canvasObject->transform());
        RectTransform* panel = Child("Panel", root);
        panel->Stretch(20, 20, 20, 20);
        panel->gameObject()->AddComponent<UiImage>()->color = Color(0.1f, 0.1f, 0.15f, 1);
        auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
        column->SetSpacing(2);
        column->SetPadding({10, 10, 10, 10});
        auto icon = Sprite::FromImage(std::make_shared<Image>(32, 32, Color32(200, 160, 40, 255)));
        // Each pass adds five objects (row, icon, label, button, caption), so 40 passes make the
        // 200 widgets; the canvas and the panel itself come on top.
        for (int i = 0; i < 40; ++i) {
            RectTransform* row = Child("Row", panel);
            row->gameObject()->AddComponent<UiImage>()->color = Color(0.2f, 0.22f, 0.3f, 1);
            auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
            h->SetSpacing(8);
            h->SetChildForceExpand(false, true);

            RectTransform* pic = Child("Icon", row);
            auto* img = pic->gameObject()->AddComponent<UiImage>();
            img->SetSprite(icon);
            pic->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(40);

            RectTransform* label = Child("Label", row);
            auto* text = label->gameObject()->AddComponent<Text>();
            text->SetText(Join("<b>Item ", i, "</b> old wooden chair"));
            text->SetFontSize(28);
            text->SetAlignment(TextAnchor::MiddleLeft);
            // The icon asks for a width of 40 and the button for 200; the label alone asks for
            // flexible width, so it is the one meant to take what is left of the row.
            label->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
            labels.push_back(text);

            RectTransform* button = Child("Button", row);
            auto* bg = button->gameObject()->AddComponent<UiImage>();
            bg->color = Color(0.2f, 0.6f, 0.95f, 1);
            button->gameObject()->AddComponent<Button>()->targetGraphic = Ref<Graphic>(bg);
            button->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(200);
            RectTransform* caption = Child("Caption", button);
            // The button has no layout group of its own, so the caption is tied to the button's
            // rectangle instead of being placed by one.
            caption->Stretch();
            auto* ct = caption->gameObject()->AddComponent<Text>();
            // The prices run from $100 to $373 (100 + 39 * 7), so every caption has four
            // characters.
            ct->SetText(Join("$", 100 + i * 7, ""));
            ct->SetFontSize(26);
            ct->SetAlignment(TextAnchor::MiddleCenter);
        }
        // One whole frame and one draw run before any timing, which keeps the work of the first
        // frame out of the measured loops.
        engine.Step(1.0 / 60);
        Screen::RunOverlayPasses(Screen::frame());  // glyphs cached as in a running game
    }
};

// Nothing in the panel changes between iterations, so the pass is asked for with true to be a full
// one; the benchmark with changing texts leaves the argument out because its new texts give the
// layout work to do.
void BM_UiLayout200(benchmark::State& state)
{
    Panel panel;
    for (auto _ : state) {
        UiSystem::Get().UpdateLayout(true);
        // Makes the compiler treat memory as read here, so the results written by the pass cannot
        // be dropped as unused.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UiLayout200)->Unit(benchmark::kMicrosecond);

// Every label gets a new text each frame (counters running).
void BM_UiLayout200TextChanged(benchmark::State& state)
{
    Panel panel;
    int n = 0;
    for (auto _ : state) {
        // The number grows with every iteration, so a label's text differs from the one it had an
        // iteration earlier. Its length changes too, as from "Item 9" to "Item 10".
        ++n;
        for (Text* t : panel.labels) t->SetText(Join("<b>Item ", n, "</b> old wooden chair"));
        UiSystem::Get().UpdateLayout();
        // Asking for each label's lines inside the loop counts the line breaking in the time even
        // where the layout pass has left it to the first reader.
        for (Text* t : panel.labels) benchmark::DoNotOptimize(t->layout().lines.size());
    }
}
BENCHMARK(BM_UiLayout200TextChanged)->Unit(benchmark::kMicrosecond);

void BM_UiDraw200(benchmark::State& state)
{
    Panel panel;
    // Taken after the panel is built, because its constructor sets the screen size; the reference
    // is used for the whole loop, so the screen must not be resized meanwhile.
    Image& frame = Screen::frame();
    for (auto _ : state) {
        // Clearing all 518400 pixels is part of the measured time. Without it, blended edges would
        // be drawn over the previous iteration's picture instead of over black.
        frame.Fill(Color32(0, 0, 0, 255));
        UiSystem::Get().Draw(frame);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UiDraw200)->Unit(benchmark::kMicrosecond);

// A 480 x 300 pixel panel on the 540 x 960 frame.
void BM_FlatPanel(benchmark::State& state)
{
    Image frame(540, 960, Color32(0, 0, 0, 255));
    Rasterizer2D r(frame);
    for (auto _ : state) {
        // The four numbers are edges, not a position and a size: 510 - 30 gives the width of 480
        // and 600 - 300 the height of 300.
        r.FillRect(30, 300, 510, 600, Color32(230, 220, 200, 255));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FlatPanel)->Unit(benchmark::kMicrosecond);

// Uses the same rectangle as the flat panel, so the difference between the two times is the price
// of the styling.
void BM_RoundedShadowedPanel(benchmark::State& state)
{
    Image frame(540, 960, Color32(0, 0, 0, 255));
    Rasterizer2D r(frame);
    const RoundedBox box{30, 300, 510, 600, 18};
    const BoxPaint paint{Color32(240, 232, 214, 255), Color32(222, 210, 186, 255), BoxPaint::Direction::Vertical};
    for (auto _ : state) {
        // The layers go from back to front: the shadow, its box moved 6 pixels down (300 to 306),
        // then the fill that covers its middle, then the border on top.
        r.FillShadow({30, 306, 510, 606, 18}, 10, Color32(0, 0, 0, 90), &box);
        r.FillRoundedRect(box, paint);
        r.StrokeRoundedRect(box, 3, Color32(120, 100, 70, 255));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RoundedShadowedPanel)->Unit(benchmark::kMicrosecond);

// The garage HUD and the result screen from the game's builder, open, its rows
// and bars filled, on the 540 x 960 frame (the 3D garage under it is not drawn).
void BM_ResultScreenFrame(benchmark::State& state)
{
    Engine engine;
    Log::SetQuiet(true);
    Screen::SetSize(540, 960);
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    GarageResultUI ui = BuildGarageResultUI(static_cast<RectTransform*>(canvasObject->transform()));
    // Switched on before the first step, so that this frame already runs with the panel active.
    ui.resultPanel->gameObject()->SetActive(true);
    engine.Step(1.0 / 60);
    // Sets the panel to full size directly, so the drawn area does not depend on how far an
    // opening animation has come after one frame.
    if (ui.resultPanel->OpenablePanel) ui.resultPanel->OpenablePanel->PanelRect->SetLocalScale(Vector3::one());
    int rank = 1;
    for (auto& row : ui.resultPanel->myPlayersResult) {
        row->RatingsText->SetText(Join("", rank, "."));
        row->ProgressText_L->thisText->SetText(Join("+$", 700 - 150 * rank, ""));
        // The rank is raised only here, after all three uses. The first row reads "1.", "+$550"
        // and 0.25, the second "2.", "+$400" and 0.5; a fourth row would reach a full bar.
        row->ProgressSlider->SetValueWithoutNotify(0.25f * static_cast<float>(rank++));
    }
    ui.resultPanel->storageResult->ProgressSlider->SetValueWithoutNotify(0.4f);
    ui.resultPanel->storageResult->SliderText->SetText("$600");
    // The texts and bars were changed after the first step; this second one takes them in before
    // the glyphs are cached and the timing begins.
    engine.Step(1.0 / 60);
    Screen::RunOverlayPasses(Screen::frame());  // glyphs cached as in a running game
    Image& frame = Screen::frame();
    for (auto _ : state) {
        frame.Fill(Color32(0, 0, 0, 255));
        UiSystem::Get().Draw(frame);
        benchmark::ClobberMemory();
    }
    Log::SetQuiet(false);
}
BENCHMARK(BM_ResultScreenFrame)->Unit(benchmark::kMicrosecond);

} // namespace

// Supplies main, which runs the benchmarks registered above; the library's --benchmark_filter
// option selects some of them by name.
BENCHMARK_MAIN();
