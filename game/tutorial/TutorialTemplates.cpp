/*
 * Builds the object trees of the tutorial's three on-screen parts in code. Each template consists
 * of a name, a function that fills a new root and a factory that makes the root's RectTransform.
 * The fill functions also set the references the controllers work with, so the animation code has
 * its hole, body and picture at hand. Zero scale and zero alpha are not set here but by the
 * controllers' own Initialize and reset methods.
 */
#include "game/tutorial/TutorialTemplates.h"

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutImage.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/tutorial/UI_TutorialController.h"
#include "game/tutorial/UI_TutorialTextBubbleController.h"
#include "game/ui/UI_PanelTemplates.h"
#include "game/ui/UiTheme.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

engine::Template TutorialOverlayTemplate()
{
    return engine::Template(
        "UI_TutorialController",
        [](GameObject& root) {
            const UiTheme& theme = GameTheme();
            // The cast holds because the factory at the end of the template makes the root's
            // transform a RectTransform; the other two templates rely on the same.
            auto* rect = static_cast<RectTransform*>(root.transform());
            rect->SetAnchors({0, 0}, {1, 1});
            rect->Stretch();
            auto* overlay = root.AddComponent<UI_TutorialController>();
            overlay->canvasGroup = root.AddComponent<engine::CanvasGroup>();
            auto* dim = root.AddComponent<engine::CutoutImage>();
            // Fully opaque here, since the alpha of the canvas group decides how dark the overlay
            // gets.
            dim->SetColor(engine::Color(0.02f, 0.03f, 0.08f, 1.0f));
            dim->borderColor = theme.selectedBorder;
            dim->borderWidth = theme.selectedBorderWidth;
            overlay->WholeScreneButton = root.AddComponent<engine::Button>();
            GameObject* hole = GameObject::CreateWith<RectTransform>("MovingHole", rect);
            auto* holeRect = static_cast<RectTransform*>(hole->transform());
            holeRect->SetSizeDelta({0.01f, 0.01f});
            // Clear; while a focus-click waits it takes the taps inside the hole for its forwarder.
            auto* holeImage = hole->AddComponent<engine::UiImage>();
            holeImage->SetColor(engine::Color::clear());
            // Off until ForwardHoleTapsTo names a target, and off again when it gets null.
            holeImage->raycastTarget = false;
            overlay->HoleGraphic = holeImage;
            overlay->HolePasstruClicks = hole->AddComponent<PassTruClicks>();
            overlay->MovingHole = holeRect;
            // The cut-out follows the same rectangle that the controller moves and resizes, so
            // animating MovingHole moves the light as well.
            dim->hole = holeRect;
        },
        [] { return std::make_unique<RectTransform>(); });
}

engine::Template TutorialTextBubbleTemplate()
{
    return engine::Template(
        "UI_TutorialTextBubbleController",
        [](GameObject& root) {
            const UiTheme& theme = GameTheme();
            auto* rect = static_cast<RectTransform*>(root.transform());
            auto* bubble = root.AddComponent<UI_TutorialTextBubbleController>();
            rect->SetSizeDelta({bubble->maxBubbleWidth, bubble->big});
            bubble->PopAnimCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
            // The extra key lifts the curve past its end value: it reaches 1.12 at 70 percent of
            // the time and comes back to 1 at the end.
            bubble->PopAnimCurve.AddKey(0.7f, 1.12f);

            RectTransform* faceParent = PanelNode("FaceParrent", rect, {}, {bubble->big, bubble->big});
            bubble->FaceParrent = faceParent;
            RectTransform* placeholder = PanelNode("PlaceholderFace", faceParent, {}, {bubble->middle, bubble->middle});
            // This face marks a place: the floating face reads its position and size as the goal
            // of its flight.
            auto* face = placeholder->gameObject()->AddComponent<UI_TutorialFace>();
            face->FaceRectTransform = placeholder;
            face->faceImage = PanelFill(placeholder, engine::Color::white());
            face->faceImage->preserveAspect = true;
            bubble->uiFace = face;

            RectTransform* body = PanelNode("BubbleTextParent", rect, {}, {400, 160});
            // With the pivot on the left edge, LayOut can place the body by that edge, and the pop
            // grows it out from the face's side.
            body->SetPivot({0, 0.5f});
            PanelFill(body, UiLook::Bubble);
            bubble->BubbleTextParent = body;
            RectTransform* textRect = PanelNode("BubbleText", body, {}, {300, 100});
            LocalizedTextmeshProInRuntime* label = PanelRuntimeLabel(textRect, bubble->FontMiddle, theme.text.ink);
            label->thisText->SetAlignment(engine::TextAnchor::MiddleLeft);
            label->thisText->SetWrap(true);
            bubble->LocalizedInRuntime = label;
            auto* cap = body->gameObject()->AddComponent<UI_TutorialTextBubbleMinMaxSize>();
            cap->BubbleText = label->thisText;
            // The layout element sits on the text, not on the body, so the width LayOut reads from
            // it is the text's without padding.
            cap->layoutElement = textRect->gameObject()->AddComponent<engine::LayoutElement>();
            bubble->BubbleMaxWidth = cap;
        },
        [] { return std::make_unique<RectTransform>(); });
}

engine::Template TutorialFaceTemplate()
{
    return engine::Template(
        "UI_TutorialFace",
        [](GameObject& root) {
            auto* rect = static_cast<RectTransform*>(root.transform());
            rect->SetSizeDelta({190, 190});
            auto* face = root.AddComponent<UI_TutorialFace>();
            face->FaceRectTransform = rect;
            PanelFill(rect, UiLook::Card);
            GameObject* picture = GameObject::CreateWith<RectTransform>("FacePicture", rect);
            static_cast<RectTransform*>(picture->transform())->Stretch(10, 10, 10, 10);
            face->faceImage = picture->AddComponent<engine::UiImage>();
            face->faceImage->raycastTarget = false;
            face->faceImage->preserveAspect = true;
        },
        [] { return std::make_unique<RectTransform>(); });
}
