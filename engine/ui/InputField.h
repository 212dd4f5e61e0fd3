#pragma once
// A single-line text entry. A tap focuses it and, with onFocusSelectAll, marks
// the whole text as selected: the first typed text replaces it and a backspace
// clears it. Typed text (from the backend through the event system, or from a
// script or test) is otherwise appended up to the length limit, counted in
// characters. Setting the text from code applies the same limit. Leaving the
// field (Enter, Escape, or a tap elsewhere) ends the edit.

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

class InputField : public Selectable, public PointerClickHandler, public SelectHandler, public TextInputHandler {
public:
    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<Graphic> placeholder;
    // Shown while the whole text is selected (optional).
    Ref<Graphic> selectionHighlight;
    bool onFocusSelectAll = true;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // 0 means no limit.
    int characterLimit() const { return limit_; }
    void SetCharacterLimit(int limit);
    bool isFocused() const { return focused_; }
    bool isAllSelected() const { return allSelected_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(UiKey key) override;
    void OnEnable() override;

private:
    void Set(std::string text, bool notify);
    std::string Limit(std::string text) const;
    void UpdateLabel();
    void SelectAll(bool on);
    std::string text_;
    bool allSelected_ = false;
    int limit_ = 0;
    bool focused_ = false;
};

} // namespace engine
