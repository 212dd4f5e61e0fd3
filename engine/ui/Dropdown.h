#pragma once
// A drop-down list: shows the chosen option's text (and picture) in its
// caption; a click opens a list of the options over the canvas, a click on
// an option chooses it and closes the list, a click anywhere else closes it.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;
class UiImage;

struct DropdownOption {
    std::string text;
    std::shared_ptr<const Sprite> image;
};

class Dropdown : public Selectable, public PointerClickHandler {
public:
    std::vector<DropdownOption> options;
    Ref<Text> captionText;
    Ref<UiImage> captionImage;
    UiEvent<int> onValueChanged;
    // Look of the list built when it opens.
    float itemHeight = 80;
    float itemFontSize = 36;
    Color listColor{1, 1, 1, 1};
    Color itemTextColor{0.2f, 0.2f, 0.2f, 1};

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool isExpanded() const { return static_cast<bool>(list_); }
    // The open list's option buttons, in order (empty when closed).
    std::vector<GameObject*> items() const;

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int v, bool notify);
    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

} // namespace engine
