/*
 * Builds the widgets of the five power-up panels and paints the pictures of the three power-ups.
 * Each fill function gets a panel component and its frame, places nodes under the frame's body and
 * stores the widgets in the component's fields, where the panel's own logic finds them. Register
 * ties such a function to a panel type, a name and a body size. The pictures are separate from the
 * panels: they are drawn in code on the first call of PowerUpSprites and shared from then on.
 */
#include "game/bidding/PowerUpPanelTemplates.h"

#include <cmath>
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

// The key is cast to a bare int, so the group passed with it must be the one the enum belongs to;
// this helper keeps the two together for the garage texts.
engine::Text* GarageLabel(RectTransform* rect, Scene_Garage_UI key, float size, Color color)
{
    return PanelKeyLabel(rect, LocalizationGroup::Scene_Garage_UI, static_cast<int>(key), size, color, 24);
}

// PanelButton hands its caption back through the pointer, and the localizing component goes on the
// caption's own object. Since key is a plain int, nothing checks that it belongs to the group; the
// caller has to pass a matching pair.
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
    // The text is not known yet, so the caption may shrink from the theme's button size down to 24
    // to fit.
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
            // The cast holds only because the factory at the end of this template makes the root's
            // transform a RectTransform; change both together.
            auto* rect = static_cast<RectTransform*>(root.transform());
            rect->SetSizeDelta({250, 250});
            auto* face = root.AddComponent<UI_KickoutFace>();
            engine::UiImage* plate = PanelFill(rect, UiLook::Card, true);
            face->ImageButton = ThemeButton(root.AddComponent<engine::Button>(), plate);
            // The portrait is 30 smaller than the 250 plate and centred on it, so 15 of the card
            // shows as a rim on each side.
            face->FaceImage = PanelFill(PanelNode("Face", rect, {0, 0}, {220, 220}), Color::white());
            // Parent is the face's own root, so scaling or moving it takes the plate and the
            // portrait along.
            face->Parent = rect;
        },
        [] { return std::make_unique<RectTransform>(); });
}

// The widgets stored here are the ones UI_Panel_KickOfOpponent::Initialize passes to the selector,
// so a field left out here would reach it empty.
void FillKickout(UI_Panel_KickOfOpponent& p, PanelFrame& f)
{
    // Look carries no time setting, so each fill function has to set this on the openable itself.
    f.openable->UseUnscaledTime = true;
    RectTransform* prompt = PanelNode("Prompt", f.body, {0, 340}, {820, 220});
    engine::Text* line = PanelLabel(prompt, 60, Ink());
    line->SetAutoSize(true, 28, 60);
    p.TextLineField_L = prompt->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    p.TextLineField_L->thisText = line;

    // The row starts empty; FillCharacter puts the faces in it and the layout group spaces them.
    // Three faces need 3 * 250 + 2 * 40 = 830 of the 880 width, while a fourth would need 1120.
    RectTransform* faces = PanelNode("Characters", f.body, {0, 20}, {880, 300});
    auto* row = faces->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(40);
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    p.CharactersParent = faces;
    // FillCharacter copies this template and looks for UI_KickoutFace on the copy, so the
    // component has to stay on the template's root.
    p.FaceButtonPrefab = KickoutFaceTemplate();

    RectTransform* buttonRow = PanelNode("KickRow", f.body, {0, -330}, {600, 160});
    auto* fit = buttonRow->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    fit->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    p.ButtonFitterLayoutGroup = fit;
    RectTransform* kick = PanelNode("KickButton", buttonRow, {0, 0}, {440, 150});
    LocalizedTextmeshProInRuntime* caption = nullptr;
    p.ProgressButton = RuntimeButton(kick, UiLook::ButtonDanger, &caption);
    // The caption gets no text here; KickOfPlayer later turns it into OK.
    p.ButtonText_L = caption;

    // The selector sits on the body, but its canvas group sits on the row of faces, so what it
    // does to the group reaches the faces and not the kick button.
    auto* selector = f.body->gameObject()->AddComponent<UI_Panel_SelectorController>();
    selector->myCanvasGroup = faces->gameObject()->AddComponent<engine::CanvasGroup>();
    p.selector = selector;
}

void FillApprisal(UI_Panel_StorageApprisal& p, PanelFrame& f)
{
    f.openable->UseUnscaledTime = true;
    // In a body 760 high the title's top is at 240 + 65 = 305 and the button's bottom at -230 - 75
    // = -305, so both stay 75 away from the edge.
    GarageLabel(PanelNode("Title", f.body, {0, 240}, {720, 130}), Scene_Garage_UI::Storage_Unit_Value, 72, Ink());
    GarageLabel(PanelNode("Question", f.body, {0, 40}, {780, 200}), Scene_Garage_UI::know_the_value_of_this_unit, 56,
                Ink());
    p.ProgressButton = OkButton(PanelNode("ApprisalConfirm", f.body, {0, -230}, {400, 150}), UiLook::ButtonPrimary);
}

// No progress button is made here; the panel is registered with the frame's close button instead.
void FillApprisalComplete(UI_Panel_StorageApprisalComplete& p, PanelFrame& f)
{
    f.openable->UseUnscaledTime = true;
    GarageLabel(PanelNode("Title", f.body, {0, 200}, {720, 130}), Scene_Garage_UI::Storage_Unit_Value, 72, Ink());
    RectTransform* value = PanelNode("ShowingPriceText", f.body, {0, -40}, {700, 220});
    PanelFill(value, UiLook::Inset);
    // The label is left without text, as the price is known only at run time.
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
    // The picture is left open here: FillPanelSprite sets the sprite of the power-up drawn, and
    // the name below it.
    p.ImageWhatReceived = PanelFill(PanelNode("ImageWhatReceived", f.body, {0, 20}, {280, 280}), Color::white());
    RectTransform* name = PanelNode("NameWhatReceived", f.body, {0, -190}, {700, 100});
    engine::Text* text = PanelLabel(name, 60, Ink());
    p.NameWhatReceived = name->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    p.NameWhatReceived->thisText = text;
    p.ProgressButton = KeyButton(PanelNode("ClaimButton", f.body, {0, -370}, {420, 150}), UiLook::ButtonPrimary,
                                 LocalizationGroup::Scene_Garage_UI, static_cast<int>(Scene_Garage_UI::Claim));
}

// T ties the panel component to its fill function: passing one written for another panel does not
// compile. With close set to false the frame is asked for without a close button.
template <typename T>
void Register(GenericPanelType type, const char* name, Vector2 body, void (*fill)(T&, PanelFrame&), bool close = true)
{
    RegisterPanelTemplate(type, MakePanelTemplate<T>(name, Look(body, close), fill));
}

// The power-ups' pictures: a disc of the power-up's colour with a darker ring
// and a white sign on it (a magnifier, a box seen through, a boot).
constexpr int kPictureSize = 128;
const engine::Color32 kSign(255, 255, 255, 255);

// A canvas for one picture: the constructor lays down the disc, the caller draws the sign over it
// and Done wraps the result as a sprite. The image must stay declared before r, because members
// are initialized in that order and r is built from *image.
struct Picture {
    std::shared_ptr<engine::Image> image;
    engine::Rasterizer2D r;
    Picture(engine::Color32 fill, engine::Color32 ring)
        : image(std::make_shared<engine::Image>(kPictureSize, kPictureSize, engine::Color32(0, 0, 0, 0))), r(*image)
    {
        constexpr float s = kPictureSize;
        // The ring is a full disc painted first; the fill starts 13 - 4 = 9 pixels further in and
        // leaves that much of it showing. The corner radius of 128 is more than half of either box
        // (60 and 51), which rounds both into discs.
        r.FillRoundedRect({4, 4, s - 4, s - 4, s}, engine::BoxPaint::Solid(ring));
        r.FillRoundedRect({13, 13, s - 13, s - 13, s}, engine::BoxPaint::Solid(fill));
    }
    // A straight stroke of that width from a to b.
    void Line(Vector2 a, Vector2 b, float width, engine::Color32 color)
    {
        // d runs along the stroke and n across it, scaled to the width; starting at a - n / 2
        // centres the stroke on the line. From (70, 70) to (96, 96) at width 16, n is about
        // (-11.3, 11.3) and the first corner about (75.7, 64.3). The points must differ, since len
        // is a divisor.
        const Vector2 d{b.x - a.x, b.y - a.y};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        const Vector2 n{-d.y / len * width, d.x / len * width};
        r.FillQuad({{a.x - n.x / 2, a.y - n.y / 2}, d, n}, color);
    }
    std::shared_ptr<const engine::Sprite> Done(const char* name) { return engine::Sprite::FromImage(image, name); }
};

std::shared_ptr<const engine::Sprite> ApprisalPicture()
{
    Picture p({246, 196, 60, 255}, {176, 120, 20, 255});
    // It starts about 21 pixels from the lens centre (55, 55), inside the frame's radius of 25, so
    // no gap shows between handle and lens.
    p.Line({70, 70}, {96, 96}, 16, kSign);  // the handle
    // The radius is half of the 50-pixel box, which makes the frame a circle; the glass does the
    // same with 15 of 30.
    p.r.StrokeRoundedRect({30, 30, 80, 80, 25}, 10, kSign);
    p.r.FillRoundedRect({40, 40, 70, 70, 15}, engine::BoxPaint::Solid({255, 236, 170, 255}));
    return p.Done("PowerUpApprisal");
}

std::shared_ptr<const engine::Sprite> XrayPicture()
{
    Picture p({90, 190, 240, 255}, {30, 100, 170, 255});
    p.r.StrokeRoundedRect({34, 34, 94, 94, 8}, 8, kSign);                                     // the box
    p.r.FillRoundedRect({52, 52, 76, 76, 12}, engine::BoxPaint::Solid({20, 70, 130, 255}));  // what it hides
    // Drawn last so that it crosses both the box and the thing inside, and it stands out 8 pixels
    // past the box on either side.
    p.r.FillRect(26, 60, 102, 66, {220, 250, 255, 255});                                    // the scan line
    return p.Done("PowerUpXray");
}

std::shared_ptr<const engine::Sprite> KickoutPicture()
{
    Picture p({235, 95, 80, 255}, {150, 40, 30, 255});
    // The shaft and the foot overlap between y 62 and 84 and share one colour, so they merge into
    // a single boot.
    p.r.FillRoundedRect({42, 28, 70, 84, 6}, engine::BoxPaint::Solid(kSign));                 // the shaft
    p.r.FillRoundedRect({42, 62, 100, 92, 14}, engine::BoxPaint::Solid(kSign));               // the foot
    // Painted over the foot's lowest 4 pixels and 2 pixels wider on each side, so it has to come
    // after the foot.
    p.r.FillRoundedRect({40, 88, 102, 98, 4}, engine::BoxPaint::Solid({90, 30, 24, 255}));    // the sole
    return p.Done("PowerUpKickout");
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
    // The one panel without a close button: the power-up is granted by the claim button, so there
    // is no way round it in the frame.
    Register<UI_Panel_GetFreePowerUpCongrats>(GenericPanelType::FreePowerUpsCongratulation,
                                              "UI_Panel_GetFreePowerUpCongrats", {860, 1000}, FillCongrats, false);
}

std::array<std::shared_ptr<const engine::Sprite>, kPowerUpTypesCount> PowerUpSprites()
{
    // Painted once, on the first call. The entries must follow PowerUpTypes; one too few would
    // still compile and leave a null sprite at the end.
    static const std::array<std::shared_ptr<const engine::Sprite>, kPowerUpTypesCount> sprites = {
        ApprisalPicture(),
        XrayPicture(),
        KickoutPicture(),
    };
    return sprites;
}
