#pragma once
// Money paid past a wallet, straight into "totalMoneyKey": held inside the range of a stored
// integer, as the wallet holds it.

namespace kerbside {

class Store;

void addToStoredMoney(Store& store, int amount);

} // namespace kerbside
