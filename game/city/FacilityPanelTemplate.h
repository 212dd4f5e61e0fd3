#pragma once

// Registers the facility panel's template under GenericPanelType::FacilityPanel.
void RegisterFacilityPanel();
