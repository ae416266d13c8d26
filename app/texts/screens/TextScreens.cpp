#include "TextScreens.h"

#include "conTEXTSERIE.h"
#include "conTEXTTEMPLATE.h"
#include "shell/ContentRegistry.h"

namespace textscreens {

void registerScreens()
{
    shell::registerContent(QStringLiteral("Tavoro.conTEXTTEMPLATE"), [] { return new conTEXTTEMPLATE(2); });
    shell::registerContent(QStringLiteral("Tavoro.conTEXTTEMPLATELISTE"), [] { return new conTEXTTEMPLATE(3); });
    shell::registerContent(QStringLiteral("Tavoro.conTEXTSERIE"), [] { return new conTEXTSERIE; });
}

} // namespace textscreens
