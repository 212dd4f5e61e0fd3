#pragma once
// The tutorial's own on-screen templates, as the hub hands them to the manager.

#include "engine/core/GameObject.h"

// The dim overlay: a whole-screen dark cut-out in a canvas group, a whole-screen button,
// and the moving hole (closed at the centre) whose forwarder passes taps to what it frames.
engine::Template TutorialOverlayTemplate();
// The speech bubble: the placeholder face at its left, the body with its text at the right.
engine::Template TutorialTextBubbleTemplate();
// The floating face: a framed picture that flies beside the bubble.
engine::Template TutorialFaceTemplate();
