#pragma once
// The menu's design data and templates: the portraits, the start scene, the
// rows of the portrait grid and the name limit from data/, and the templates
// of the options, language, player and quit panels with their buttons.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/CharacterSO.h"

struct MenuDesignData {
    std::string StartScene = "_01_City_Main";
    int PortraitRows = 2;
    int PlayerNameLimit = 16;
    std::vector<CharacterSO> Portraits;  // men first, then women
};

// data/menu/Menu.json and data/portraits/Portraits.json; faults are logged
// and the defaults (and no portraits) stand.
const MenuDesignData& LoadMenuDesignData();

// Registers the four panel templates with the spawner's list and gives the
// hub's player settings and language service their portraits and button.
class PernamentScene;
void RegisterMenuPanels(PernamentScene* hub);

// A language button: UI_Button_Controller with a flag and an end text.
engine::Template LanguageButtonTemplate();
// A portrait button: UI_SelectorPortrait with its face picture.
engine::Template PortraitButtonTemplate();
