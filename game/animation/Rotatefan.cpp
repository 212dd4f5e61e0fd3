/*
 * Takes no account of frame time, so a higher frame rate spins it faster.
 */
#include "game/animation/Rotatefan.h"

#include "engine/core/Transform.h"

void Rotatefan::Update() { transform()->Rotate({0, 0, speed}); }
