/*
 * Starts with no flags object registered, so every flag reads false.
 */
#include "game/core/DeveloperFlags.h"

const DeveloperFlags* DeveloperFlags::live = nullptr;
