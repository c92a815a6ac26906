#pragma once
// What the wallet announces. The wallet only stores balances and shows them; the sounds, the
// analytics events and the marketing balances belong to the services that listen here, so the
// wallet needs none of them.
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"

namespace game {

enum class WalletChange {
    CashCollected,      // a gain was stored
    DiamondsCollected,
    CashSpendAsked,     // a spend was asked for (before the balance is tested)
    DiamondsSpendAsked,
    CashSpent,          // a spend went through and was stored
    DiamondsSpent,
};

struct WalletEvents {
    // Raised by every wallet, with the amount of the change.
    static inline eng::Event<WalletChange, int32_t> changed;
    // Asked at start: when it answers true the wallet shows the marketing balances. The ads
    // manager sets it (marketing mode is an ads setting).
    static inline std::function<bool()> isMarketing;
};

}  // namespace game
