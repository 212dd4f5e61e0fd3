/*
 * Builds the templates of the modular panels in code and registers them with the asset loader.
 * Each template has a fill function that adds components to a new root and stores them in the
 * fields of the block or base component, where Initialize later finds them. The registrations are
 * tested one by one, so a second call adds nothing and a template already registered under a path
 * stays in place.
 */
#include "game/ui/modular/ModularPanelTemplates.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/platform/AssetLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/ui/UI_PanelTemplates.h"
#include "game/ui/modular/UI_PanelBlock.h"
#include "game/ui/modular/UI_Panel_Base.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Wraps fill in a template whose root has the given size. The inner function captures size and
// fill by value because it runs after this call has returned. The last argument makes the root's
// transform a RectTransform, which the static_cast relies on.
engine::Template UiTemplate(std::string name, Vector2 size, std::function<void(GameObject&, RectTransform*)> fill)
{
    return engine::Template(
        std::move(name),
        [size, fill](GameObject& root) {
            auto* rect = static_cast<RectTransform*>(root.transform());
            rect->SetSizeDelta(size);
            fill(root, rect);
        },
        [] { return std::make_unique<RectTransform>(); });
}

// Builds the frame first, since the header and the content are both placed in its body, and
// records the parts in UI_Panel_Base. A part not stored there would be skipped by Initialize
// without a message.
void BuildBase(GameObject& root)
{
    PanelFrameLook look;
    look.bodySize = {900, 1100};
    PanelFrame frame = BuildPanelFrame(root, look);
    // The close button is only shown or hidden: a modular panel has no close handling.
    frame.openable->ClosingButton = nullptr;
    auto* base = root.AddComponent<UI_Panel_Base>();
    base->panelAnim = frame.openable;
    base->CloseButton = frame.closeButton;
    base->MainCanvas = root.AddComponent<engine::Canvas>();
    // Goes together with sortingOrder, which UI_Panel_Base::Initialize sets from the record's
    // SortingId.
    base->MainCanvas->overrideSorting = true;

    RectTransform* header = PanelNode("Header", frame.body, {0, -100}, {760, 140});
    // Both anchors sit at the middle of the body's upper edge, so the header is tied to that edge
    // and not to the centre.
    header->SetAnchors({0.5f, 1}, {0.5f, 1});
    base->HeaderText = PanelLabel(header, GameTheme().type.heading, GameTheme().text.ink);

    RectTransform* content = PanelNode("Content", frame.body, {0, -60}, {820, 880});
    auto* column = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(30);
    // The blocks keep the sizes of their own templates, all narrower than the 820 of the content.
    // One button, one image and one text take 130 + 300 + 220 plus two gaps of 30, which is 710 of
    // the 880 in height.
    column->SetChildControlSize(false, false);
    column->SetChildForceExpand(false, false);
    column->SetChildAlignment(engine::TextAnchor::UpperCenter);
    base->Content = content;
}

} // namespace

void RegisterModularPanelTemplates()
{
    using engine::AssetLoader;
    if (!AssetLoader::IsRegistered(kModularBasePanelAsset))
        AssetLoader::RegisterTemplate(kModularBasePanelAsset,
                                      engine::Template("UI_Panel_Base", BuildBase,
                                                       [] { return std::make_unique<RectTransform>(); }));
    if (!AssetLoader::IsRegistered(kModularButtonBlockAsset))
        AssetLoader::RegisterTemplate(
            kModularButtonBlockAsset, UiTemplate("UI_PanelBlock_Button", {520, 130}, [](GameObject& root, RectTransform* rect) {
                auto* block = root.AddComponent<UI_PanelBlock_Button>();
                // PanelButton hands its label back through this pointer. The block keeps it so
                // that Initialize can write ButtonName into it.
                engine::Text* caption = nullptr;
                block->myButon = PanelButton(rect, UiLook::ButtonSecondary, &caption);
                block->ButtonTextTMPro = caption;
            }));
    if (!AssetLoader::IsRegistered(kModularImageBlockAsset))
        AssetLoader::RegisterTemplate(
            kModularImageBlockAsset, UiTemplate("UI_PanelBlock_Image", {300, 300}, [](GameObject& root, RectTransform*) {
                auto* block = root.AddComponent<UI_PanelBlock_Image>();
                block->myImage = root.AddComponent<engine::UiImage>();
                // A picture that is not square keeps its proportions inside the 300 by 300 root.
                block->myImage->preserveAspect = true;
            }));
    if (!AssetLoader::IsRegistered(kModularTextBlockAsset))
        AssetLoader::RegisterTemplate(
            kModularTextBlockAsset, UiTemplate("UI_PanelBlock_Text", {780, 220}, [](GameObject& root, RectTransform*) {
                auto* block = root.AddComponent<UI_PanelBlock_Text>();
                block->myText = PanelLabel(static_cast<RectTransform*>(root.transform()), 48, GameTheme().text.ink);
            }));
}
