#include "TextScreens.h"

#include "conTEXTSERIE.h"
#include "conTEXTTEMPLATE.h"
#include "CorrespondencePage.h"
#include "LetterRecipe.h"
#include "members/LetterHooks.h"
#include "shell/ContentRegistry.h"

namespace textscreens {

void registerScreens()
{
    shell::registerContent(QStringLiteral("Tavoro.conTEXTTEMPLATE"), [] { return new conTEXTTEMPLATE(2); });
    shell::registerContent(QStringLiteral("Tavoro.conTEXTTEMPLATELISTE"), [] { return new conTEXTTEMPLATE(3); });
    shell::registerContent(QStringLiteral("Tavoro.conTEXTSERIE"), [] { return new conTEXTSERIE; });
    members::setLetterWriter([](const std::vector<std::shared_ptr<clsADRESSENItem>> &addresses, qint16 documentType,
                                QWidget *parent) { writeLetter(addresses, documentType, 0, parent); });
    members::setCorrespondencePageFactory(
        [](QWidget *parent) { return new CorrespondencePage(CorrespondencePage::Host::RecordTab, parent); });
    members::setCorrespondencePanelFactory(
        [](QWidget *parent) { return new CorrespondencePage(CorrespondencePage::Host::SidePanel, parent); });
}

} // namespace textscreens
