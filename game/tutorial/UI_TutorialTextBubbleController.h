#pragma once
// The talking character of the tutorial: a speech bubble whose localised text
// sizes it (up to a widest bubble, face included), and a floating face that
// flies beside it. Both are made once per scene and reused by every bubble.

#include <functional>
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"

// Whose face talks: an index into the tutorial manager's faces.
enum class TutorialFaces : int { Guide = 0, City01Boss = 1, City02Boss = 2 };
enum class FaceSizeEnum : int { Small = 0, Middle = 1, Big = 2 };

class UI_TutorialTextBubbleController;

class UI_TutorialFace : public engine::Component {
public:
    float ShowFaceTime = 0.5f;    // real seconds
    float FinishFaceTime = 0.3f;
    engine::Ref<engine::RectTransform> FaceRectTransform;
    engine::Ref<engine::UiImage> faceImage;
    engine::Ref<engine::RectTransform> positonRect;

    // Hidden: scaled to nothing.
    void Initialize();
    void setFaceSprite(std::shared_ptr<const engine::Sprite> sprite);
    void setSize(float Size);
    // Flies onto the bubble's placeholder face, taking its size, and grows to full scale.
    engine::Routine ShowHideFace(engine::Ref<UI_TutorialTextBubbleController> textBubbleController);
    engine::Routine FinishFace();
    engine::Routine MoveToPosition();
};

// Caps the bubble text's width: past the cap the text wraps.
class UI_TutorialTextBubbleMinMaxSize : public engine::Component {
public:
    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::Text> BubbleText;

    // The width the text takes on one line.
    float GetPrefferedWidth() const;
    // A text wider than MaxWidth - FaceWidth is capped there. A narrower one changes
    // nothing, so the cap a longer text set earlier stays.
    void SetMaxSize(float FaceWidth, float MaxWidth);
};

class UI_TutorialTextBubbleController : public engine::Component {
public:
    engine::Ref<LocalizedTextmeshProInRuntime> LocalizedInRuntime;
    engine::Ref<UI_TutorialTextBubbleMinMaxSize> BubbleMaxWidth;
    engine::AnimationCurve PopAnimCurve;
    engine::Ref<engine::RectTransform> BubbleTextParent;  // the body that pops up and down
    engine::Ref<engine::RectTransform> FaceParrent;
    engine::Ref<UI_TutorialFace> uiFace;                   // where the floating face goes
    float PopInTime = 0.5f;       // real seconds
    float FinishTalkTime = 0.5f;
    float small = 150, middle = 190, big = 240;        // face sides
    float FontSmall = 40, FontMiddle = 46, FontBig = 52;
    float maxBubbleWidth = 960;                        // face included
    float padding = 32;                                // between the body's edge and its text

    void Initialize();
    void SetFace(std::shared_ptr<const engine::Sprite> face, FaceSizeEnum FaceSize, bool resize);
    // Binds the fill to the text (it runs now and after every language change) and caps the width.
    void SetText(FaceSizeEnum FaceSize, std::function<void(engine::Text*)> callback);
    // Takes the size of the new text: a frame, the layout, a frame.
    engine::Routine ShowHideFace();
    engine::Routine Fit() { return ShowHideFace(); }
    // Pops the body to full size (a hidden one grows from nothing; a shown one stays).
    engine::Routine PopText(float waitTime);
    engine::Routine FinishTalk();

    // Sizes the body round its text at the width the cap allows.
    void LayOut();
    float FaceWidth(FaceSizeEnum FaceSize) const;
    bool Talking() const;  // the body shows
};
