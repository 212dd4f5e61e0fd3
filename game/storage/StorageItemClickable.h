#pragma once
// What a tap on an item does is the item stage's business: these forward
// taps on a 3D item and on a popup icon to it, and switch an item's outline,
// which is its scene layer.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiImage.h"
#include "game/core/StorageObjectSO.h"

class StorageObject;
class StorageObjectParent;

class StorageItemClickable : public engine::Component {
public:
    std::string DefaultPropLayer = "Props";
    std::string PropHoweredLayer = "Props_Selected";
    bool Clicked = false;  // picked: never picked twice

    void OnTap();
    void AddOutherOutline();
    void ExitSelection();

    // The layer index of a name, registering it on first use.
    static int LayerOf(const std::string& name);
};

// An item icon of an unboxing popup.
class StorageObjectUI : public engine::Component {
public:
    engine::Ref<::StorageObjectParent> StorageObjectParent;  // its pick animation, when it has one
    engine::Ref<engine::UiImage> myImage;
    engine::Ref<engine::UiImage> AnimatedOutlineImage;  // inactive in the template
    engine::Color SpecialItemColor, RareItemColor;      // not read
    const StorageObjectSO* ObjectSettings = nullptr;
    bool Removed = false;

    // Binds the icon to its item: its picture, and the outline for rare and special items.
    void Initialize(const StorageObjectSO* _ObjectSettings);
    void ScaleDownItem();
};

class StorageItemClickableUI : public engine::Component, public engine::PointerClickHandler {
public:
    bool clicked = false;

    void OnTap();
    void OnPointerClick(engine::PointerEventData&) override { OnTap(); }
};
