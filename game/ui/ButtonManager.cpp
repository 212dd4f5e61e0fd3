/*
 * Replaces whole click events, so listeners added directly to a listed button are lost.
 */
#include "game/ui/ButtonManager.h"

void ButtonManager::OnEnable()
{
    for (const OnClick& row : myButtons)
        if (row.myButton) row.myButton->onClick = row.ButtonClick;
}

void ButtonManager::OnDisable()
{
    for (const OnClick& row : myButtons)
        if (row.myButton) row.myButton->onClick = engine::ClickEvent();
}
