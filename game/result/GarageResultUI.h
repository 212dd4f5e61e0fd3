#pragma once
// The garage scene's HUD and result screen, as the scene would hold them,
// and the hook that puts them into a visit's screens.

namespace engine {
class RectTransform;
}
class GamePlayManager;
class UI_GeneralUI;
class UI_ResultPanel;
class UI_StorageValuePanel;
class LuckySpinPrize;

struct GarageResultUI {
    UI_GeneralUI* GeneralUI = nullptr;
    UI_ResultPanel* resultPanel = nullptr;
    UI_StorageValuePanel* StorageValuePanel = nullptr;
    LuckySpinPrize* luckySpinMgr = nullptr;  // set with the result panel's spin screen by the scene
};

// Under the scene canvas's content; the result screen starts hidden.
GarageResultUI BuildGarageResultUI(engine::RectTransform* content);
// Wraps the visit's screens so the HUD and the result screen take their steps.
void InstallResultScreens(GamePlayManager& visit, const GarageResultUI& ui);
