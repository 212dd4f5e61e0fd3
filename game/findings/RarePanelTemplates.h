#pragma once
// The templates of the item cell, the collection group, the unlock burst and
// the empty-slot picture, handed to the item manager; and the rare-item and
// collection panels, registered with the panel spawner's list.

class ItemManager;

void FillItemManager(ItemManager& items);
void RegisterRarePanels();
