#pragma once
// The findings panel's template, registered under GenericPanelType::Findings.

#include "engine/core/GameObject.h"

engine::Template MakeFindingsPanelTemplate();
void RegisterFindingsPanels();
