/*
 * Moves From onto To, keeping its rotation; without both, nothing happens.
 */
#include "game/animation/SnapToPosition.h"

#include "engine/core/Transform.h"

void SnapToPosition::Snap()
{
    if (!From || !To) return;
    From->transform()->SetPosition(To->transform()->position());
}
