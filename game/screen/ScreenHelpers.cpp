/*
 * Awake may switch an object off, while LateUpdate resets a rotation each frame, after parents
 * have turned in Update.
 */
#include "game/screen/ScreenHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void IOSvsAndroid_Visible::Awake()
{
    if (!Android) gameObject()->SetActive(false);
}

void RemoveChildRotation::LateUpdate() { transform()->SetRotation(engine::Quaternion::identity()); }

void DisableCamara::Awake()
{
    if (myCamera) myCamera->gameObject()->SetActive(false);
}
