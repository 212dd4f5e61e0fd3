/*
 * Keeps a chosen index within the options and shows it in the caption, and builds the open list
 * from scratch on each Show. The list and a full-canvas blocker are created under the root canvas
 * and held in list_ and blocker_; list_ also tells whether the dropdown is open. Taps on an item
 * or on the blocker come back through button listeners that call Hide, which drops both objects.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {

void Dropdown::Set(int v, bool notify)
{
    // With three options, 7 becomes 2 and -1 becomes 0. The empty case is split off because clamp
    // needs an upper bound no lower than its lower one, and size - 1 would be -1.
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    // Choosing the current value again raises no event, but the caption is redrawn since the
    // option's text may have changed.
    if (v == value_) {
        RefreshShownValue();
        return;
    }
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    options.clear();
    // Set directly, so clearing the options does not invoke onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    // With no options even index 0 fails this test, and the caption goes blank.
    const DropdownOption* o = value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
    if (Text* t = captionText.get()) t->SetText(o ? o->text : std::string());
    if (UiImage* img = captionImage.get()) {
        img->SetSprite(o ? o->image : nullptr);
        img->SetEnabled(o && o->image);
    }
}

void Dropdown::OnPointerClick(PointerEventData&)
{
    if (IsInteractable()) Show();
}

void Dropdown::Show()
{
    if (isExpanded() || !IsInteractable() || !gameObject()) return;
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    RectTransform* self = rectTransform();
    if (!canvas || !self) return;
    canvas = canvas->rootCanvas();
    RectTransform* root = canvas->rectTransform();
    if (!root) return;

    // A clear blocker over the whole canvas closes the list when tapped.
    GameObject* blocker = GameObject::CreateWith<RectTransform>("Blocker", root);
    static_cast<RectTransform*>(blocker->transform())->Stretch();
    auto* blockImage = blocker->AddComponent<UiImage>();
    blockImage->color = Color::clear();
    // The listeners hold a Ref instead of a raw pointer, and do nothing if the dropdown is gone
    // when they run.
    Ref<Dropdown> me(this);
    blocker->AddComponent<Button>()->onClick.AddListener([me] {
        if (Dropdown* d = me.get()) d->Hide();
    });
    blocker_ = Ref<GameObject>(blocker);

    // The list just below the dropdown, as wide as it.
    GameObject* list = GameObject::CreateWith<RectTransform>("Dropdown List", root);
    auto* lrt = static_cast<RectTransform*>(list->transform());
    auto corners = self->worldCorners();
    Vector3 topLeft = root->InverseTransformPoint(corners[0]);  // the dropdown's bottom left
    Vector3 bottomRight = root->InverseTransformPoint(corners[3]);
    Rect rr = root->rect();
    // Anchored to the root's bottom left with the pivot at the list's top left, so the list hangs
    // down from the dropdown's lower edge. Its position therefore counts from the root's corner:
    // with the root rectangle starting at x = -540, a local x of -200 becomes 340.
    lrt->SetAnchors({0, 0}, {0, 0});
    lrt->SetPivot({0, 1});
    const float height = itemHeight * static_cast<float>(options.size());
    lrt->SetSizeDelta({bottomRight.x - topLeft.x, height});
    lrt->SetAnchoredPosition({topLeft.x - rr.x, topLeft.y - rr.y});
    list->AddComponent<UiImage>()->color = listColor;
    list_ = Ref<GameObject>(list);

    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::CreateWith<RectTransform>("Item " + std::to_string(i), lrt);
        auto* irt = static_cast<RectTransform*>(item->transform());
        irt->SetAnchors({0, 1}, {1, 1});
        irt->SetPivot({0.5f, 1});
        irt->SetSizeDelta({0, itemHeight});
        // Items hang from the list's top edge: at a height of 80, item 2 starts 160 below it.
        irt->SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        auto* bg = item->AddComponent<UiImage>();
        bg->color = i == static_cast<size_t>(value_) ? Color(0.85f, 0.9f, 1, 1) : listColor;
        auto* button = item->AddComponent<Button>();
        button->targetGraphic = Ref<Graphic>(bg);
        const int index = static_cast<int>(i);
        button->onClick.AddListener([me, index] {
            if (Dropdown* d = me.get()) {
                // Closed before the value changes, so onValueChanged listeners find the dropdown
                // already collapsed.
                d->Hide();
                d->SetValue(index);
            }
        });
        GameObject* label = GameObject::CreateWith<RectTransform>("Item Label", irt);
        static_cast<RectTransform*>(label->transform())->Stretch(20, 0, 20, 0);
        auto* t = label->AddComponent<Text>();
        t->SetText(options[i].text);
        t->SetFontSize(itemFontSize);
        t->SetAlignment(TextAnchor::MiddleLeft);
        t->color = itemTextColor;
        // Keeps the label out of ray casts, so the hit is the item's own image.
        t->raycastTarget = false;
    }
}

void Dropdown::Hide()
{
    if (GameObject* l = list_.get()) {
        // Switched off first so it stops taking taps at once, whenever the destruction itself
        // happens.
        l->SetActive(false);
        GameObject::Destroy(l);
    }
    if (GameObject* b = blocker_.get()) {
        b->SetActive(false);
        GameObject::Destroy(b);
    }
    // Makes isExpanded false right away and a repeated Hide harmless, as when OnDisable and
    // OnDestroy both call it.
    list_.reset();
    blocker_.reset();
}

std::vector<GameObject*> Dropdown::items() const
{
    std::vector<GameObject*> out;
    if (GameObject* l = list_.get())
        for (const auto& ch : l->children()) out.push_back(ch.get());
    return out;
}

void Dropdown::OnDisable()
{
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

} // namespace engine
