#include "game/bidding/PowerUpPanelTemplates.h"

#include <string>

#include "engine/render/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Rasterizer2D.h"
#include "game/bidding/UI_Panel_GetFreePowerUpCongrats.h"
#include "game/bidding/UI_Panel_KickOfOpponent.h"
#include "game/bidding/UI_Panel_ShouldEnableXray.h"
#include "game/bidding/UI_Panel_StorageApprisal.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/ui/LocalizedTextmeshProWithEmums.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

Color Ink() { return GameTheme().text.ink; }

engine::Text* KeyLabel(RectTransform* rect, LocalizationGroup group, int key, float size, Color color)
{
    engine::Text* t = PanelLabel(rect, size, color);
    auto* loc = rect->gameObject()->AddComponent<LocalizedTextmeshProWithEmums>();
    loc->thisText = t;
    loc->Localization = LocalizationEnumClass::Create(group, key);
    return t;
}

engine::Text* GarageLabel(RectTransform* rect, Scene_Garage_UI key, float size, Color color)
{
    engine::Text* t = KeyLabel(rect, LocalizationGroup::Scene_Garage_UI, static_cast<int>(key), size, color);
    t->SetAutoSize(true, 24, size);
    return t;
}

engine::Button* KeyButton(RectTransform* rect, UiLook look, LocalizationGroup group, int key)
{
    engine::Text* caption = nullptr;
    engine::Button* button = PanelButton(rect, look, &caption);
    auto* loc = caption->gameObject()->AddComponent<LocalizedTextmeshProWithEmums>();
    loc->thisText = caption;
    loc->Localization = LocalizationEnumClass::Create(group, key);
    return button;
}

engine::Button* OkButton(RectTransform* rect, UiLook look)
{
    return KeyButton(rect, look, LocalizationGroup::Shared_Text, static_cast<int>(LocalizatianSharedTextEnums::TextOK));
}

// A caption filled by code, on a button of the theme.
engine::Button* RuntimeButton(RectTransform* rect, UiLook look, LocalizedTextmeshProInRuntime** label)
{
    engine::Text* caption = nullptr;
    engine::Button* button = PanelButton(rect, look, &caption);
    caption->SetAutoSize(true, 24, GameTheme().type.button);
    *label = caption->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    (*label)->thisText = caption;
    return button;
}

// Power-up panels open and close while game time stands still.
PanelFrameLook Look(Vector2 body, bool close = true)
{
    PanelFrameLook look;
    look.bodySize = body;
    look.withCloseButton = close;
    return look;
}

engine::Template KickoutFaceTemplate()
{
    return engine::Template(
        "KickoutFace",
        [](GameObject& root) {
            auto* rect = static_cast<RectTransform*>(root.transform());
            rect->SetSizeDelta({250, 250});
            auto* face = root.AddComponent<UI_KickoutFace>();
            engine::UiImage* plate = PanelFill(rect, UiLook::Card, true);
            face->ImageButton = ThemeButton(root.AddComponent<engine::Button>(), plate);
            face->FaceImage = PanelFill(PanelNode("Face", rect, {0, 0}, {220, 220}), Color::white());
            face->Parent = rect;
        },
        [] { return std::make_unique<RectTransform>(); });
}

void FillKickout(UI_Panel_KickOfOpponent& p, PanelFrame& f)
{
    f.openable->UseUnscaledTime = true;
    RectTransform* prompt = PanelNode("Prompt", f.body, {0, 340}, {820, 220});
    engine::Text* line = PanelLabel(prompt, 60, Ink());
    line->SetAutoSize(true, 28, 60);
    p.TextLineField_L = prompt->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    p.TextLineField_L->thisText = line;

    RectTransform* faces = PanelNode("Characters", f.body, {0, 20}, {880, 300});
    auto* row = faces->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(40);
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    p.CharactersParent = faces;
    p.FaceButtonPrefab = KickoutFaceTemplate();

    RectTransform* buttonRow = PanelNode("KickRow", f.body, {0, -330}, {600, 160});
    auto* fit = buttonRow->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    fit->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    p.ButtonFitterLayoutGroup = fit;
    RectTransform* kick = PanelNode("KickButton", buttonRow, {0, 0}, {440, 150});
    LocalizedTextmeshProInRuntime* caption = nullptr;
    p.ProgressButton = RuntimeButton(kick, UiLook::ButtonDanger, &caption);
    p.ButtonText_L = caption;

    auto* selector = f.body->gameObject()->AddComponent<UI_Panel_SelectorController>();
    selector->myCanvasGroup = faces->gameObject()->AddComponent<engine::CanvasGroup>();
    p.selector = selector;
}

void FillApprisal(UI_Panel_StorageApprisal& p, PanelFrame& f)
{
    f.openable->UseUnscaledTime = true;
    GarageLabel(PanelNode("Title", f.body, {0, 240}, {720, 130}), Scene_Garage_UI::Storage_Unit_Value, 72, Ink());
    GarageLabel(PanelNode("Question", f.body, {0, 40}, {780, 200}), Scene_Garage_UI::know_the_value_of_this_unit, 56,
                Ink());
    p.ProgressButton = OkButton(PanelNode("ApprisalConfirm", f.body, {0, -230}, {400, 150}), UiLook::ButtonPrimary);
}

void FillApprisalComplete(UI_Panel_StorageApprisalComplete& p, PanelFrame& f)
{
    f.openable->UseUnscaledTime = true;
    GarageLabel(PanelNode("Title", f.body, {0, 200}, {720, 130}), Scene_Garage_UI::Storage_Unit_Value, 72, Ink());
    RectTransform* value = PanelNode("ShowingPriceText", f.body, {0, -40}, {700, 220});
    PanelFill(value, UiLook::Inset);
    p.ShowingPriceText = PanelLabel(PanelNode("Text", value, {0, 0}, {660, 200}), 150, GameTheme().text.accent);
}

void FillXray(UI_Panel_ShouldEnableXray& p, PanelFrame& f)
{
    f.openable->UseUnscaledTime = true;
    GarageLabel(PanelNode("Title", f.body, {0, 120}, {760, 240}), Scene_Garage_UI::what_is_behind_objects, 64, Ink());
    p.ProgressButton = OkButton(PanelNode("XrayConfirm", f.body, {0, -190}, {400, 150}), UiLook::ButtonPrimary);
}

void FillCongrats(UI_Panel_GetFreePowerUpCongrats& p, PanelFrame& f)
{
    f.openable->UseUnscaledTime = true;
    GarageLabel(PanelNode("Title", f.body, {0, 380}, {700, 130}), Scene_Garage_UI::Nice, 84, Ink());
    GarageLabel(PanelNode("Received", f.body, {0, 250}, {700, 100}), Scene_Garage_UI::You_recevied, 56, Ink());
    p.ImageWhatReceived = PanelFill(PanelNode("ImageWhatReceived", f.body, {0, 20}, {280, 280}), Color::white());
    RectTransform* name = PanelNode("NameWhatReceived", f.body, {0, -190}, {700, 100});
    engine::Text* text = PanelLabel(name, 60, Ink());
    p.NameWhatReceived = name->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    p.NameWhatReceived->thisText = text;
    p.ProgressButton = KeyButton(PanelNode("ClaimButton", f.body, {0, -370}, {420, 150}), UiLook::ButtonPrimary,
                                 LocalizationGroup::Scene_Garage_UI, static_cast<int>(Scene_Garage_UI::Claim));
}

template <typename T>
void Register(GenericPanelType type, const char* name, Vector2 body, void (*fill)(T&, PanelFrame&), bool close = true)
{
    RegisterPanelTemplate(type, MakePanelTemplate<T>(name, Look(body, close), fill));
}

// A disc of the power-up's colour with a darker ring: what the bar and the panels show.
std::shared_ptr<const engine::Sprite> Disc(const char* name, engine::Color32 fill, engine::Color32 ring)
{
    constexpr int size = 128;
    auto image = std::make_shared<engine::Image>(size, size, engine::Color32(0, 0, 0, 0));
    engine::Rasterizer2D r(*image);
    r.FillRoundedRect({4, 4, size - 4.0f, size - 4.0f, size - 8.0f}, engine::BoxPaint::Solid(ring));
    r.FillRoundedRect({16, 16, size - 16.0f, size - 16.0f, size - 32.0f}, engine::BoxPaint::Solid(fill));
    return engine::Sprite::FromImage(image, name);
}

} // namespace

void RegisterPowerUpPanels()
{
    Register<UI_Panel_KickOfOpponent>(GenericPanelType::KickofOpponent, "UI_Panel_KickOfOpponent", {960, 1100},
                                      FillKickout);
    Register<UI_Panel_StorageApprisal>(GenericPanelType::StorageApprisal, "UI_Panel_StorageApprisal", {900, 760},
                                       FillApprisal);
    Register<UI_Panel_StorageApprisalComplete>(GenericPanelType::StorageApprisalComplete,
                                               "UI_Panel_StorageApprisalComplete", {900, 700}, FillApprisalComplete);
    Register<UI_Panel_ShouldEnableXray>(GenericPanelType::PowerupsShouldEnableXray, "UI_Panel_ShouldEnableXray",
                                        {900, 640}, FillXray);
    Register<UI_Panel_GetFreePowerUpCongrats>(GenericPanelType::FreePowerUpsCongratulation,
                                              "UI_Panel_GetFreePowerUpCongrats", {860, 1000}, FillCongrats, false);
}

std::array<std::shared_ptr<const engine::Sprite>, kPowerUpTypesCount> PowerUpSprites()
{
    static const std::array<std::shared_ptr<const engine::Sprite>, kPowerUpTypesCount> sprites = {
        Disc("PowerUpApprisal", engine::Color32(246, 196, 60, 255), engine::Color32(176, 120, 20, 255)),
        Disc("PowerUpXray", engine::Color32(90, 190, 240, 255), engine::Color32(30, 100, 170, 255)),
        Disc("PowerUpKickout", engine::Color32(235, 95, 80, 255), engine::Color32(150, 40, 30, 255)),
    };
    return sprites;
}
