/*
 * Keeps one weak reference for the whole program in a function-local static; reading it gives null
 * before an address is set and after its last owner is gone.
 */
#include "members/record/AktuelleAdresse.h"

namespace {

std::weak_ptr<clsADRESSENItem> &aktuelleAdresseHeld()
{
    static std::weak_ptr<clsADRESSENItem> held;
    return held;
}

} // namespace

namespace members {

std::shared_ptr<clsADRESSENItem> AktuelleAdresse()
{
    return aktuelleAdresseHeld().lock();
}

void setAktuelleAdresse(const std::shared_ptr<clsADRESSENItem> &address)
{
    aktuelleAdresseHeld() = address;
}

} // namespace members
