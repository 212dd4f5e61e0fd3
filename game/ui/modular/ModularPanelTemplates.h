#pragma once
// The base panel and the three block templates of the modular panels,
// registered with the asset loader under the paths the settings name.

#include <string>

inline const std::string kModularBasePanelAsset = "panels/modular/UI_Panel_Base";
inline const std::string kModularButtonBlockAsset = "panels/modular/UI_PanelBlock_Button";
inline const std::string kModularImageBlockAsset = "panels/modular/UI_PanelBlock_Image";
inline const std::string kModularTextBlockAsset = "panels/modular/UI_PanelBlock_Text";

// Registers whichever of the four is not registered yet.
void RegisterModularPanelTemplates();
