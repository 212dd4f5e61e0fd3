#pragma once
// The back key, the quit panel and saving on quit.

#include "engine/core/Component.h"

class QuitGameController : public engine::Component {
public:
};
