/*
 * Rewrites the rotation once, at Start; later turns are left alone.
 */
#include "game/animation/rotace_z.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

void rotace_z::Start()
{
    const engine::Quaternion q = transform()->rotation();
    transform()->SetEulerAngles({q.x, q.y, 0});
}
