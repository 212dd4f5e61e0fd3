/*
 * Instantiates a base panel or a block as a coroutine that loads the template and then hands the
 * new component its record. The block classes each choose a component type and an asset reference
 * and share InstantiateBlock; the panel settings go through InstantiateBase. The member functions
 * are not coroutines themselves. They pass a shared_ptr to their own record into a free routine,
 * whose frame then keeps the record alive while the load is under way.
 */
#include "game/ui/modular/ModularPanelSettingsSO.h"

#include <utility>

#include "game/ui/modular/ModularInstantiate.h"
#include "game/ui/modular/UI_PanelBlock.h"
#include "game/ui/modular/UI_Panel_Base.h"

using engine::Ref;
using engine::Routine;
using engine::Transform;

namespace {

template <typename Block, typename Settings>
Routine InstantiateBlock(std::shared_ptr<const Settings> settings, engine::AssetReference asset,
                         Ref<Transform> parent, std::string what)
{
    // The slot is shared with the loading routine, which fills it. It is still empty after the
    // wait if the load failed, and then there is nothing to initialise.
    auto block = std::make_shared<Ref<Block>>();
    Routine loading = InstantiateModularPiece<Block>(std::move(asset), std::move(parent), std::move(what), block);
    co_await loading;
    if (*block) (*block)->Initialize(settings);
}

Routine InstantiateBase(std::shared_ptr<const ModularPanelSettingsSO> settings, Ref<Transform> parent,
                        std::function<void(UI_Panel_Base*)> OnCompleteAction)
{
    auto base = std::make_shared<Ref<UI_Panel_Base>>();
    Routine loading = InstantiateModularPiece<UI_Panel_Base>(settings->basePanel_AS, std::move(parent), "base panel", base);
    co_await loading;
    if (!*base) co_return;
    (*base)->Initialize(settings);
    // The reference is tested again after Initialize, so the callback is not handed a null panel.
    if (*base && OnCompleteAction) OnCompleteAction(base->get());
}

} // namespace

Routine ModularPanelBlockSO_Button::Instantiate_AS(Ref<Transform> parent) const
{
    // shared_from_this yields a pointer to the common base class, and the cast back is sound
    // because this method runs only on a button record. A record not owned by a shared_ptr would
    // throw here.
    auto self = std::static_pointer_cast<const ModularPanelBlockSO_Button>(shared_from_this());
    return InstantiateBlock<UI_PanelBlock_Button>(self, ButtonPrefab_AS, std::move(parent), "button block");
}

Routine ModularPanelBlockSO_Image::Instantiate_AS(Ref<Transform> parent) const
{
    auto self = std::static_pointer_cast<const ModularPanelBlockSO_Image>(shared_from_this());
    return InstantiateBlock<UI_PanelBlock_Image>(self, ImagePrefab_AS, std::move(parent), "image block");
}

Routine ModularPanelBlockSO_Text::Instantiate_AS(Ref<Transform> parent) const
{
    auto self = std::static_pointer_cast<const ModularPanelBlockSO_Text>(shared_from_this());
    return InstantiateBlock<UI_PanelBlock_Text>(self, TextPrefab_AS, std::move(parent), "text block");
}

Routine ModularPanelSettingsSO::Instantiate_AS(Ref<Transform> parent,
                                               std::function<void(UI_Panel_Base*)> OnCompleteAction) const
{
    return InstantiateBase(shared_from_this(), std::move(parent), std::move(OnCompleteAction));
}
