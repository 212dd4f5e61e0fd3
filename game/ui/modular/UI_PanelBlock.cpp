/*
 * Fills the components of a loaded block from its settings record and gives the instance back to
 * the asset loader on destruction. Each Initialize stores the record first and writes only if both
 * record and component are there. A null record therefore leaves the template's content as it was.
 */
#include "game/ui/modular/UI_PanelBlock.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/platform/AssetLoader.h"

void UI_PanelBlock::OnDestroy() { engine::AssetLoader::ReleaseInstance(gameObject()); }

void UI_PanelBlock_Button::Initialize(std::shared_ptr<const ModularPanelBlockSO_Button> Settings)
{
    mySettings = std::move(Settings);
    if (mySettings && ButtonTextTMPro) ButtonTextTMPro->SetText(mySettings->ButtonName);
}

void UI_PanelBlock_Image::Initialize(std::shared_ptr<const ModularPanelBlockSO_Image> Settings)
{
    mySettings = std::move(Settings);
    if (mySettings && myImage) myImage->SetSprite(mySettings->ImageSprite);
}

void UI_PanelBlock_Text::Initialize(std::shared_ptr<const ModularPanelBlockSO_Text> Settings)
{
    // The label is off while its text changes and is switched on at the end, whatever its state
    // before and even if the record is null.
    if (myText) myText->SetEnabled(false);
    mySettings = std::move(Settings);
    if (mySettings && myText) myText->SetText(WithLineBreaks(mySettings->Text));
    if (myText) myText->SetEnabled(true);
}

std::string UI_PanelBlock_Text::WithLineBreaks(const std::string& text)
{
    static const std::string kTyped = "\\n";
    std::string out;
    size_t from = 0;
    // Copies the stretch before each marker, then a line break, then goes on behind the marker.
    // For the characters a, backslash, n, b the marker is found at 1, from becomes 3 and the last
    // append adds b. Text without a marker goes straight to that append.
    for (size_t at = text.find(kTyped); at != std::string::npos; at = text.find(kTyped, from)) {
        out.append(text, from, at - from);
        out += '\n';
        from = at + kTyped.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}
