#pragma once
// The tutorial's own on-screen templates, as the hub hands them to the manager.

#include "engine/core/GameObject.h"

// The dim overlay: a whole-screen dark image in a canvas group with a whole-screen button
// and the moving hole (closed at the centre).
engine::Template TutorialOverlayTemplate();
