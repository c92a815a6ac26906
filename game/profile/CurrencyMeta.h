#pragma once
// Hand-over record to the not-enough-currency popup: which currency the last failed spend was.
namespace game {

struct CurrencyMeta {
    static inline bool isCash = true;  // true: the last failed spend was cash; false: diamonds
};

}  // namespace game
