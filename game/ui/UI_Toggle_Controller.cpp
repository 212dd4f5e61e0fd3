/*
 * Swaps the toggle's picture between its on and off sprites.
 */
#include "game/ui/UI_Toggle_Controller.h"

void UI_Toggle_Controller::SetOnOffImage(bool value)
{
    if (ToggleImage) ToggleImage->sprite = value ? OnSprite : OffSprite;
}
