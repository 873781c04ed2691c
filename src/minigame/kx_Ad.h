#pragma once
// Counts failed runs; the mini-game shows no advertisement itself.

#include "platform/data/registry.h"

namespace kerbside {

class kx_Ad : public Component {
public:
    int ShowEachTry = 5; // kept for the scene data; nothing reads it
    int TrysCount = 0;

    void SetTry() { TrysCount += 1; }
    static void describe(TypeBuilder<kx_Ad>& t) {
        t.field("ShowEachTry", &kx_Ad::ShowEachTry);
        t.field("TrysCount", &kx_Ad::TrysCount);
        t.method("SetTry", &kx_Ad::SetTry);
    }
};

} // namespace kerbside
