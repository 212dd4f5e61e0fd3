/*
 * Runs the X-ray power-up by handing back the routine that opens its confirmation panel.
 */
#include "game/auction/XrayManager.h"

engine::Routine XrayManager::RunPanelDerived() { return OpenPanel(PanelClassId::Of<UI_Panel_ShouldEnableXray>()); }
