/*
 * Binds a label to a countdown and writes formatted times into it. On enabling, the shower
 * registers through the hub's time stamp manager, or tries once more a frame later when there is
 * no hub yet; on destruction it asks to be disconnected. Every text passes through Write, which
 * drops it when the shower or its label is going away. The virtual connection is a separate route
 * that goes straight to the pawn shop.
 */
#include "game/core/UI_Panel_RemainingTimeShower.h"

#include "engine/core/Log.h"
#include "game/core/PernamentScene.h"
#include "game/core/TimeBasedRepeatableSettings.h"
#include "game/core/TimeStampManager.h"
#include "game/core/services/PawnShopService.h"

namespace {
TimeStampManager* Stamps()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->timeStampManager.get() : nullptr;
}

PawnShopService* PawnShop()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->PawnShop() : nullptr;
}

} // namespace

void UI_Panel_RemainingTimeShower::ConnectTimeShower()
{
    if (TimeStampManager* stamps = Stamps()) stamps->ConnectTimeShower(this, ConnectionType);
}

void UI_Panel_RemainingTimeShower::ConnectVirtualShower()
{
    engine::Log::Info("CONNECTING VIRTUAL SHOWER");
    // Tells OnDestroy to disconnect the virtual countdown as well; it is set even when no shop is
    // found.
    VirtualShover = true;
    if (PawnShopService* shop = PawnShop()) shop->ConnectVirtualTimeShower(this);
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
    // The two connections are independent, so a shower that has both is disconnected from both.
    // Without a hub the lookups give null and nothing is called.
    if (AutoConnect)
        if (TimeStampManager* stamps = Stamps()) stamps->DisconnectTimeShower(ConnectionType);
    if (VirtualShover) {
        engine::Log::Info("DESTORYED VIRTUAL SHOWE");
        if (PawnShopService* shop = PawnShop()) shop->DisconnectVirtualTimeShower();
    }
}

namespace {
bool Going(const engine::Component* c)
{
    // Null counts as going, so Write covers a missing label and a dying one with the same test.
    // The game object is asked too, because its destruction takes the component with it.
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

void UI_Panel_RemainingTimeShower::ShowTimeLeftTo(engine::DateTime stamp)
{
    engine::TimeSpan left = engine::TimeSpan::Zero();
    if (!(stamp == engine::DateTime::MinValue())) {
        left = TimeBasedRepeatableSettings::GetRemainingTimeFromNowToEvent(stamp, 0);
        // A stamp that passed 5 seconds ago gives -5 s, which is shown as zero.
        if (left < engine::TimeSpan::Zero()) left = engine::TimeSpan::Zero();
    }
    UpdateTimeBasedText(left);
}
