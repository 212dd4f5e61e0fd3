#include "game/core/UI_Panel_RemainingTimeShower.h"

#include "engine/core/Log.h"
#include "game/core/PernamentScene.h"
#include "game/core/TimeBasedRepeatableSettings.h"
#include "game/core/TimeStampManager.h"
#include "game/pawnshop/PawnShopManager.h"

namespace {
TimeStampManager* Stamps()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->timeStampManager.get() : nullptr;
}

PawnShopManager* PawnShop()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->pawnShopmanager.get() : nullptr;
}

// The pawn shop takes its extra countdown once it offers to.
template <typename Manager>
void ConnectVirtual(Manager* manager, UI_Panel_RemainingTimeShower* shower)
{
    if constexpr (requires { manager->ConnectVirtualTimeShower(shower); }) {
        if (manager) manager->ConnectVirtualTimeShower(shower);
    }
}

template <typename Manager>
void DisconnectVirtual(Manager* manager)
{
    if constexpr (requires { manager->DisconnectVirtualTimeShower(); }) {
        if (manager) manager->DisconnectVirtualTimeShower();
    }
}
} // namespace

void UI_Panel_RemainingTimeShower::ConnectTimeShower()
{
    if (TimeStampManager* stamps = Stamps()) stamps->ConnectTimeShower(this, ConnectionType);
}

void UI_Panel_RemainingTimeShower::ConnectVirtualShower()
{
    engine::Log::Info("CONNECTING VIRTUAL SHOWER");
    VirtualShover = true;
    ConnectVirtual(PawnShop(), this);
}

void UI_Panel_RemainingTimeShower::OnEnable()
{
    if (!AutoConnect) return;
    if (PernamentScene::instance)
        ConnectTimeShower();
    else
        StartRoutine(ConnectNextFrame());
}

engine::Routine UI_Panel_RemainingTimeShower::ConnectNextFrame()
{
    co_await engine::NextFrame();
    // One retry: a shower enabled before the hub existed stays unconnected if it still does not.
    if (PernamentScene::instance) ConnectTimeShower();
}

void UI_Panel_RemainingTimeShower::OnDestroy()
{
    if (AutoConnect)
        if (TimeStampManager* stamps = Stamps()) stamps->DisconnectTimeShower(ConnectionType);
    if (VirtualShover) {
        engine::Log::Info("DESTORYED VIRTUAL SHOWE");
        DisconnectVirtual(PawnShop());
    }
}

namespace {
bool Going(const engine::Component* c)
{
    return !c || c->IsDestroyRequested() || (c->gameObject() && c->gameObject()->IsDestroyRequested());
}
} // namespace

void UI_Panel_RemainingTimeShower::Write(const std::string& text)
{
    engine::Text* label = timeShowerText.get();
    if (Going(this) || Going(label)) return;
    label->SetText(text);
}

void UI_Panel_RemainingTimeShower::UpdateTimeBasedText(engine::TimeSpan span)
{
    Write(TimeBasedRepeatableSettings::UpdateTimedValuesLong(span, true));
}

void UI_Panel_RemainingTimeShower::UpdateTimeBasedTextShort(engine::TimeSpan span)
{
    Write(TimeBasedRepeatableSettings::UpdateTimedValuesShort(span));
}

void UI_Panel_RemainingTimeShower::UpdateTimeBasedTextShort2Places(engine::TimeSpan span)
{
    Write(TimeBasedRepeatableSettings::UpdateTimedValuesShort2Places(span));
}
