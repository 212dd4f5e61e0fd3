/*
 * Keeps the text, selection and focus of an entry field in step with its label, placeholder and
 * highlight. Text changes from code and typing pass through Set, which limits, compares, stores,
 * redraws and then notifies. Focus changes go through ActivateInputField and DeactivateInputField,
 * which also keep the event system's selection matching.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Unicode.h"

namespace engine {

std::string InputField::Limit(std::string text) const
{
    // Single line: line breaks and other control characters are dropped.
    std::u32string cps = DecodeUtf8(text);
    // Done before the cut, so dropped characters do not use up the limit: with limit 3, "a\nbcd"
    // becomes "abc".
    std::erase_if(cps, [](char32_t c) { return c < 0x20 || c == 0x7F; });
    if (limit_ > 0 && cps.size() > static_cast<size_t>(limit_)) cps.resize(static_cast<size_t>(limit_));
    return EncodeUtf8(cps);
}

void InputField::Set(std::string text, bool notify)
{
    text = Limit(std::move(text));
    // Compared after limiting, so typing into a full field raises no event.
    if (text == text_) return;
    text_ = std::move(text);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::SetCharacterLimit(int limit)
{
    limit_ = std::max(0, limit);
    // Cuts the present text to the new limit; listeners hear of it only if it got shorter.
    Set(text_, true);
}

void InputField::UpdateLabel()
{
    if (Text* t = textComponent.get()) t->SetText(text_);
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
    if (Graphic* h = selectionHighlight.get()) h->SetEnabled(allSelected_);
}

void InputField::SelectAll(bool on)
{
    // An empty text cannot be marked, so the highlight stays off.
    allSelected_ = on && !text_.empty();
    UpdateLabel();
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::ActivateInputField()
{
    if (!IsInteractable()) return;
    if (!focused_) SelectAll(onFocusSelectAll);
    // Set before SetSelected, so a nested OnSelect finds the focus taken and does not mark the
    // text again.
    focused_ = true;
    if (EventSystem::Get().currentSelected() != gameObject()) EventSystem::Get().SetSelected(gameObject());
}

void InputField::DeactivateInputField()
{
    if (!focused_) return;
    // Cleared first, so a nested OnDeselect returns at once and onEndEdit fires once per edit.
    focused_ = false;
    SelectAll(false);
    onEndEdit.Invoke(text_);
    if (EventSystem::Get().currentSelected() == gameObject()) EventSystem::Get().SetSelected(nullptr);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnTextInput(const std::string& utf8)
{
    if (!focused_ || !IsInteractable()) return;
    const bool replace = allSelected_;
    allSelected_ = false;
    Set(replace ? utf8 : text_ + utf8, true);
    // Set returns early when the text is the same, as when "a" replaces a selected "a"; the
    // highlight must still go off.
    UpdateLabel();
}

void InputField::OnKey(UiKey key)
{
    if (!focused_) return;
    switch (key) {
    case UiKey::Backspace: {
        if (allSelected_) {
            allSelected_ = false;
            Set("", true);
            UpdateLabel();
            return;
        }
        // Decoded so that a whole code point goes, not one byte of it.
        std::u32string cps = DecodeUtf8(text_);
        if (cps.empty()) return;
        cps.pop_back();
        Set(EncodeUtf8(cps), true);
        break;
    }
    case UiKey::Enter:
    case UiKey::Escape: DeactivateInputField(); break;
    }
}

} // namespace engine
