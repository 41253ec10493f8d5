// The reward screen's chest sequence, item reveal, coin flight and claim.
#include "game/GUI/Home/RewardScreen.h"

#include <memory>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "framework/GUI/GUIManager.h"
#include "framework/MessageBus/MessageBus.h"
#include "game/GUI/Home/CoinUpdate.h"
#include "game/GUI/Home/ItemReward.h"
#include "game/GUI/Home/RewardEvent.h"
#include "game/GUI/Home/ScreenFlow.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameService.h"
#include "game/UserData/UserDataService.h"

using Corvane::GUI::GUIParams;
using Engine::Ease;
using Engine::Tweens;
using Engine::Vector3;

namespace {

// Runs two sequences on the reward screen. Show resets everything through SetDefault, which starts
// the chest: it drops, opens through RewardEvent, and CheckItemReward brings the items out until
// OnClickClaim stores them and the next load begins. The other starts at CountCar and goes through
// CountMoney and FlyCoins to EndCoinFlight, which offers the open button or calls OnComplete. Both
// read asset, the working copy of the map's boosters. Most tweens carry kTweenId, but the coin
// flight's do not and are ended by target.
void PlaySound(const char* name) {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySFX(name);
}

void SetShown(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

bool RewardScreen::Show(GUIParams parameter) {
    data.reset();
    if (!parameter.empty()) {
        if (const auto* given = std::any_cast<Data>(&parameter[0])) data = *given;
        // Runs for any parameter, even one of another type; data is then empty and the chest opens
        // with no items.
        SetDefault();
    }
    return GUIBase::Show(std::move(parameter));
}

void RewardScreen::OnEndHidding() {
    // The flight's tweens have no id, so KillById can't reach them and they are finished coin by
    // coin. Clearing isAnimating lets a later flight start.
    for (Engine::GameObject* coin : listMoneyTrasform) {
        if (coin) Tweens::Kill(coin->transform(), true);
    }
    isAnimating = false;
}

bool RewardScreen::HasBoosters() const {
    return asset && (asset->AddHintAtLevel > 0 || asset->AddHeliAtLevel > 0);
}

void RewardScreen::SetDefault() {
    // Drops a previous run's tweens before the objects are put back, or they would go on moving
    // the chest and the items.
    Tweens::KillById(kTweenId);
    SetShown(vsReward, false);
    if (itemRewardParent) {
        itemRewardParent->gameObject().SetActive(false);
        // The negative spacing makes the items overlap while they are in the chest;
        // CheckItemReward opens it from -55 to 120.
        itemRewardParent->spacing = kRowSpacingClosed;
    }
    if (btnClaim) btnClaim->gameObject().SetActive(false);
    if (btnOpen) btnOpen->gameObject().SetActive(false);
    if (chestAnim) {
        chestAnim->SetActive(false);
        chestAnim->transform().SetLocalPosition({0, kChestStartY, -215});
    }
    for (ItemReward* item : listItemReward) {
        if (!item) continue;
        item->gameObject().SetActive(false);
        item->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
        // CheckItemReward shows an item only if it was inited, so without this reset an item from
        // the last reward would appear again.
        item->isInited = false;
    }
    for (Engine::GameObject* slot : listPosItem)
        SetShown(slot, false);
    shownItems_ = 0;
    // A copy separate from data, so OnClickClaim can empty it to stop a second credit while data
    // keeps the map.
    asset = data ? data->Map : std::nullopt;
    OnClickOpenChest();
}

void RewardScreen::OnClickOpenChest() {
    Engine::GameObject* chest = chestAnim;
    Engine::GameObject* block = vsReward;
    auto dropChest = [this, chest, block] {
        if (!chest) return;
        chest->SetActive(true);
        // After a 0.2 s wait the chest falls from 1355 to -353 in 0.5 s. The animation starts only
        // in OnComplete, so the lid doesn't open in mid-air.
        Tweens::LocalMoveY(chest->transform(), kChestRestY, 0.5f)
            .SetDelay(0.2f)
            .SetEase(Ease::InOutBounce)
            .SetId(kTweenId)
            .OnComplete([this, chest, block] {
                // The callback is set before OnStartAnim so the lid moment finds it. Inside it,
                // the row is placed first because CheckItemReward starts the row's move from where
                // it stands.
                if (auto* events = chest->GetComponent<RewardEvent>()) {
                    // The chest is this screen's child, so it never calls back a gone screen.
                    events->onShowReward = [this] {
                        PlaceRowInChest();
                        CheckItemReward();
                    };
                    events->OnStartAnim();
                }
                PlaySound(SoundName::OpenChest);
                if (block) Tweens::Kill(block->transform());
            });
    };
    // Without a block to shrink away the chest drops at once; otherwise the drop waits for the 0.5
    // s shrink to end.
    if (!block) return dropChest();
    Tweens::Scale(block->transform(), 0.0f, 0.5f)
        .SetEase(Ease::InOutQuad)
        .SetId(kTweenId)
        .OnComplete(dropChest);
}

void RewardScreen::PlaceRowInChest() {
    // The row and both points share a parent, so their offsets compare directly.
    if (itemRewardParent && posRewardInChest)
        itemRewardParent->transform().SetLocalPosition(
            posRewardInChest->transform().LocalPosition());
}

void RewardScreen::CheckItemReward() {
    int n = 0;
    for (ItemReward* item : listItemReward) {
        if (!item) continue;
        int count = 0;
        if (asset && item->Type == TypeItemReward::Hint) count = asset->AddHintAtLevel;
        if (asset && item->Type == TypeItemReward::Helicopter) count = asset->AddHeliAtLevel;
        if (count > 0) {
            item->Init(count);
            // Slots are filled by order of shown items, not by type: with 0 hints and 2
            // helicopters, the helicopter item takes slot 0. The bound check lets further items
            // appear without a slot.
            if (n < static_cast<int>(listPosItem.size())) SetShown(listPosItem[n], true);
            ++n;
        }
        item->transform().SetLocalPosition({});  // with the row, inside the chest
        item->gameObject().SetActive(item->isInited);
        if (!item->isInited) continue;
        Engine::Transform& t = item->transform();
        Engine::Sequence spin = Tweens::NewSequence();
        // Sixteen relative half turns of 0.0625 s make eight full turns in one second. The slower
        // turn appended below takes another second, so the spin ends together with the 2 s
        // scale-up.
        for (int turn = 0; turn < 16; ++turn) {
            spin.Append(Tweens::LocalRotate(t, Vector3{0, -180, 0}, 0.0625f)
                            .SetRelative()
                            .SetEase(Ease::Linear));
        }
        spin.Append(Tweens::LocalRotate(t, Vector3{0, -360, 0}, 1.0f));
        Engine::Tween(spin).SetId(kTweenId);
        Tweens::Scale(t, 1.0f, 2.0f).SetEase(Ease::OutSine).SetId(kTweenId);
    }
    shownItems_ = n;
    if (itemRewardParent) {
        Engine::HorizontalLayoutGroup* row = itemRewardParent;
        row->gameObject().SetActive(true);
        // With no items the row stays in the chest; otherwise it moves out and widens over the
        // same 2 s as the items grow.
        if (n > 0) {
            if (targetPosReward)
                Tweens::LocalMove(row->transform(), targetPosReward->transform().LocalPosition(),
                                  2.0f)
                    .SetId(kTweenId);
            Tweens::To([row] { return row->spacing; }, [row](float v) { row->spacing = v; },
                       kRowSpacingOpen, 2.0f)
                .SetTarget(row)
                .SetId(kTweenId);
        }
    }
    // The claim button stays hidden for the first 1.5 s of the 2 s reveal, so a quick tap can't
    // skip the items as they come out.
    if (btnClaim) {
        Engine::GameObject* claim = &btnClaim->gameObject();
        claim->SetActive(false);
        Tweens::NewSequence().AppendInterval(1.5f).AppendCallback(
            [claim] { claim->SetActive(true); });
    }
}

void RewardScreen::OnClickClaim() {
    PlaySound(SoundName::BtnPress);
    // Only positive counts are stored. With no user service or an emptied asset nothing is
    // credited, but the tap still moves on.
    if (UserDataService* user = UserDataService::Instance(); user && asset) {
        if (asset->AddHintAtLevel > 0)
            user->AddItemsToStorage(ItemID::BoosterHint, asset->AddHintAtLevel);
        if (asset->AddHeliAtLevel > 0)
            user->AddItemsToStorage(ItemID::BoosterHelicopter, asset->AddHeliAtLevel);
    }
    asset.reset();  // a second tap claims nothing more
    OnClickNext();
}

void RewardScreen::OnClickNext() {
    Tweens::KillById(kTweenId, true);
    Hide();
    // The lambda captures nothing, so the load doesn't depend on this screen once it is hidden.
    ScreenFlow::ThroughLoading([] {
        if (GameService* service = GameService::Instance()) service->PlayGame("", true);
    });
}

void RewardScreen::CountCar() {
    carCount = data ? data->carPassLevel : 0;
    Engine::Text* text = carCountText;
    // Without a car text there is nothing to animate, so the money step follows at once instead of
    // waiting for the 0.5 s count.
    if (!text) return CountMoney();
    auto shown = std::make_shared<int>(0);
    text->text = "x0";
    Tweens::To([shown] { return *shown; },
               [shown, text](int v) {
                   *shown = v;
                   text->text = "x" + std::to_string(v);
               },
               carCount, 0.5f)
        .SetTarget(text)
        .SetId(kTweenId)
        .OnComplete([this] { CountMoney(); });
}

void RewardScreen::CountMoney() {
    // The full amount is credited before any animation, so cutting the count or the flight short
    // loses no coins.
    if (UserDataService* user = UserDataService::Instance()) user->PlusCoin(moneyCount);
    if (moneyCountText) ScreenFlow::CountText(*moneyCountText, 0, moneyCount, 1.5f, kTweenId);
    PlaySound(SoundName::CountMoney);
    FlyCoins();
}

void RewardScreen::FlyCoins() {
    // Only one flight runs at a time, since a second would start from coins already on their way.
    // An empty list ends here without reaching EndCoinFlight.
    if (isAnimating || listMoneyTrasform.empty()) return;
    isAnimating = true;
    auto* counter = gameObject().GetScene().FindObjectOfType<CoinUpdate>();
    auto* aim = counter && counter->coinPos
                    ? counter->coinPos->GetComponent<Engine::RectTransform>()
                    : nullptr;
    const int last = static_cast<int>(listMoneyTrasform.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        Engine::GameObject* coin = listMoneyTrasform[static_cast<size_t>(i)];
        if (!coin) continue;
        coin->SetActive(true);
        Engine::Transform& t = coin->transform();
        // Coins leave 0.1 s apart. In a list of 20 the last leaves at 1.9 s and lands at 3.4 s.
        const float delay = 0.1f * static_cast<float>(i);
        Tweens::Scale(t, 0.4f, 1.5f).SetDelay(delay).SetEase(Ease::InOutBack);
        Tweens::LocalRotate(t, Vector3{0, 0, 48}, 1.5f).SetDelay(delay).SetEase(Ease::InOutBack);
        // Both canvases share the reference layout, so the gap in canvas units is the offset.
        Vector3 end = t.LocalPosition();
        auto* rect = coin->GetComponent<Engine::RectTransform>();
        // With the counter's centre at (300, 800) and the coin's at (100, 200), the gap (200, 600)
        // is added to the coin's local position. Without a counter the end stays at the start, so
        // the coin scales and turns in place but the callbacks still run.
        if (aim && rect) {
            Engine::Vector2 gap = aim->GetWorldRect().Center() - rect->GetWorldRect().Center();
            end = end + Vector3{gap.x, gap.y, 0};
        }
        Tweens::LocalMove(t, end, 1.5f)
            .SetDelay(delay)
            .SetEase(Ease::InOutBack)
            .OnComplete([this, coin, i, last] {
                Engine::Transform& c = coin->transform();
                // The counter is told to refresh when the first coin lands, not when the money is
                // credited, so the number changes as the coins arrive.
                if (i == 0) {
                    Corvane::MessageBus::Annouce(
                        Corvane::Message(Corvane::MessageBusType::UpdateCoinBalance));
                }
                // Landed coins are shrunk to nothing rather than deactivated. Only the last goes
                // on to pulse from 0.4 to 0.6 and back before it closes the flight.
                if (i != last) {
                    c.SetLocalScale({});
                    return;
                }
                PlaySound(SoundName::CashDone);
                Tweens::Scale(c, 0.6f, 0.5f)
                    .SetEase(Ease::OutQuad)
                    .SetLoops(2, Engine::LoopType::Yoyo)
                    .OnComplete([this, coin] {
                        coin->transform().SetLocalScale({});
                        // Cleared before EndCoinFlight, so whatever that starts no longer sees a
                        // flight in progress.
                        isAnimating = false;
                        EndCoinFlight();
                    });
            });
    }
}

void RewardScreen::EndCoinFlight() {
    // With boosters still to give, the flow waits for the open button, and OnComplete isn't called
    // on this path.
    if (HasBoosters()) {
        if (btnOpen) btnOpen->gameObject().SetActive(true);
        return;
    }
    // Copied out of data because the callback runs later, after at least 0.4 s, when Show may have
    // reset data.
    std::function<void()> done = data ? data->OnComplete : nullptr;
    Engine::Sequence end = Tweens::NewSequence();
    if (vsReward) end.Append(Tweens::Scale(vsReward->transform(), 0.0f, 0.3f));
    end.AppendInterval(0.4f).AppendCallback([done] {
        if (done) done();
    });
}
