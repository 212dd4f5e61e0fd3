#pragma once
// The generic panels' templates. Each panel's subsystem registers the
// builder of its template under its GenericPanelType; the spawner takes the
// whole list when the hub starts. BuildPanelFrame lays out what every panel
// has: a canvas group over the whole screen, a dimming background, the body
// that grows in and out, a close button inside it, and the open/close
// animator on the panel's root, so closing destroys the panel itself.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/GenericPanelType.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"
#include "game/ui/UiTheme.h"

class LocalizedTextmeshProInRuntime;

struct PanelFrame {
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::UiImage* background = nullptr;
    engine::RectTransform* body = nullptr;
    engine::Button* closeButton = nullptr;
    AnimUIPanelOpenableBG* openable = nullptr;
};

struct PanelFrameLook {
    engine::Vector2 bodySize{900, 1200};
    bool withCloseButton = true;
};

// A rectangle under parent, centred at pos; for the templates' own nodes.
engine::RectTransform* PanelNode(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                 engine::Vector2 size);
// A centred label on rect that lets taps through.
engine::Text* PanelLabel(engine::RectTransform* rect, float size, engine::Color color);
// A label for a name: one line, shrunk down to 60% of its size to fit and cut
// with "…" beyond that, never broken inside a word. Returns the label.
engine::Text* OneLineName(engine::Text* label);
// A label showing a text of the game's tables in the running language. A minimum size above
// 0 lets long words shrink down to it.
engine::Text* PanelKeyLabel(engine::RectTransform* rect, LocalizationGroup group, int key, float size,
                            engine::Color color, float minSize = 0);
// A label its owner fills, formatted in the running language.
LocalizedTextmeshProInRuntime* PanelRuntimeLabel(engine::RectTransform* rect, float size, engine::Color color,
                                                 float minSize = 0);
// A plain colour over rect (pictures and their stand-ins); hits: whether it catches taps.
engine::UiImage* PanelFill(engine::RectTransform* rect, engine::Color color, bool hits = false);
// A surface of the theme over rect.
engine::UiImage* PanelFill(engine::RectTransform* rect, UiLook look, bool hits = false);
// Gives image the theme's look: colour, corners, gradient, border and shadow.
void ApplyLook(engine::UiImage* image, UiLook look);
// The button shows the theme's pressed and disabled tints on graphic; returns the button.
engine::Button* ThemeButton(engine::Button* button, engine::Graphic* graphic);
// A button over rect: the look's plate, the theme's states, a label in the text
// colour for buttons at the theme's button size (returned through caption when asked).
engine::Button* PanelButton(engine::RectTransform* rect, UiLook look, engine::Text** caption = nullptr);
// An on/off switch's picture, size units wide and high (one pixel a unit): the
// theme's track, a knob at the right with a check mark when on, at the left
// with an empty ring when off. Drawn once per state and size.
std::shared_ptr<const engine::Sprite> SwitchSprite(bool on, engine::Vector2 size);
// The theme's ring round a chosen light entry, or its own border again.
void ShowSelectedLook(engine::UiImage* image, bool selected);

// root must carry a RectTransform (a template from MakePanelTemplate does).
PanelFrame BuildPanelFrame(engine::GameObject& root, const PanelFrameLook& look);

// A template whose root carries the panel T, wired to its frame; fill adds
// the panel's own content.
template <typename T>
engine::Template MakePanelTemplate(std::string name, PanelFrameLook look, std::function<void(T&, PanelFrame&)> fill)
{
    return engine::Template(
        name,
        [look, fill](engine::GameObject& root) {
            PanelFrame frame = BuildPanelFrame(root, look);
            T* panel = root.AddComponent<T>();
            panel->UIOpenable = frame.openable;
            if (fill) fill(*panel, frame);
        },
        [] { return std::make_unique<engine::RectTransform>(); });
}

// Later registrations of a value replace earlier ones.
void RegisterPanelTemplate(GenericPanelType type, engine::Template tpl);
// One entry per value, in value order; empty where nothing was registered.
std::vector<engine::Template> AllPanelTemplates();
