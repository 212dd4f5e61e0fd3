/*
 * Applies the same fixed turn in each Update, whatever the frame time.
 */
#include "game/animation/randomRotate.h"

#include "engine/core/Transform.h"

void randomRotate::Update() { transform()->Rotate({x, y, z}); }
