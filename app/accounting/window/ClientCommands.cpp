#include "ClientCommands.h"

#include "ActionChooser.h"
#include "fFIBUAuswahlmandant.h"
#include "fFIBUBJAuswahl.h"
#include "fFIBUBJUebernahme.h"
#include "fFIBUEBBuchungen.h"
#include "fFIBUMandant.h"
#include "fFIBUNeuesBuchungsjahr.h"

#include "accounts/cashbook/CashAccounting.h"
#include "fibu/lifecycle/CutShortYears.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/RechtePruefung.h"
#include "pattern/DataContext.h"
#include "platform/AfterDialogs.h"
#include "platform/Dialogs.h"
#include "platform/HookRegistry.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "shell/basisContainer.h"
#include "shell/clsMDIChild.h"
#include "shell/clsMDIChilds.h"
#include "shell/ErrorSink.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"

#include <QCoreApplication>

namespace accounting::window {

namespace {

void notice(const QString &text)
{
    platform::MsgBox(text, platform::vbInformation, QStringLiteral("Hinweis"));
}

bool confirmed(const QString &question)
{
    return platform::MsgBox(question, platform::vbYesNoCancel | platform::vbQuestion, QStringLiteral("Frage")) ==
           platform::vbYes;
}

// Closes every program window of the frame and opens the accounting window.
void restartInFrame()
{
    fMDI *frame = shell::CurrentFrame();
    clsMDIChilds *windows = frame ? frame->MDIChilds() : nullptr;
    clsApplication *members = frame ? frame->ParentObj() : nullptr;
    if (!windows || !members)
        return;
    shell::ErrorOperation operation;
    const qint32 count = windows->CountAll();
    for (qint32 i = 1; i <= count; ++i)
        windows->Remove(i);
    const auto programs = members->Programme();
    if (const auto accounting = programs ? programs->Item(QStringLiteral("CONFIBU")) : nullptr)
        windows->Add(accounting, QString(), true);
}

// What the user is told after the opening balances of the year `jahr` were carried forward.
QString openingCarryText(bool carried, const fibu::OpeningCarry &outcome, qint32 jahr)
{
    if (!carried)
        return QStringLiteral("Es wurden keine EB-Buchungen übernommen.");
    if (outcome.booked > 0 && !outcome.differences)
        return QStringLiteral("Die EB-Buchungen wurden übernommen.");
    if (outcome.booked > 0)
        return QStringLiteral("Die EB-Buchungen dieses Buchungsjahres waren schon gebucht. Übernommen wurden die "
                              "Differenzen zu den Schlusssalden %1 (%2 Buchungen).")
            .arg(jahr)
            .arg(outcome.booked);
    if (outcome.differences)
        return QStringLiteral("Es wurden keine EB-Buchungen übernommen: die gebuchten EB-Buchungen entsprechen den "
                              "Schlusssalden %1.")
            .arg(jahr);
    return QStringLiteral("Es wurden keine EB-Buchungen übernommen: im Vorjahr %1 hat kein Bilanzkonto einen "
                          "gebuchten Saldo.")
        .arg(jahr);
}

} // namespace

bool closeUnsavedWindows()
{
    fMDI *frame = shell::CurrentFrame();
    clsMDIChilds *windows = frame ? frame->MDIChilds() : nullptr;
    bool closed = false;
    for (qint32 i = 1; windows && i <= windows->CountAll(); ++i) {
        clsMDIChild *child = windows->Item(i);
        fMDIChild *window = child && child->Status() != clsMDIChild::StatusClosed ? child->Window() : nullptr;
        if (!window || !window->Container()->IsDirty())
            continue;
        windows->Remove(i);
        if (child->Status() != clsMDIChild::StatusClosed)
            return false;
        closed = true;
    }
    // The other windows take in what was saved now, while the year they read it from is still open: the switch
    // closes it right after.
    if (closed)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

namespace {

struct ClientCommandHooks
{
    Restarter restarter;
};
using ClientCommandHookRegistry = platform::HookRegistry<ClientCommandHooks>;

// The position of an item in its list; 0 when it is not in it.
template <class List, class Item> qint32 positionOf(List &list, const Item *item)
{
    for (qint32 i = 1; i <= list.CountAll(); ++i)
        if (list.Item(i).get() == item)
            return i;
    return 0;
}

} // namespace

clsFIBUApplication *accountingRoot()
{
    return accounts::cashbook::accountingRoot();
}

bool mayDo(qint16 right)
{
    return forms::RechtPruefen(basAllgemein::currentApplication(), right);
}

bool switchClient(clsFIBUApplication &root, qint32 colIndex)
{
    if (!closeUnsavedWindows())
        return false;
    // The year left behind closes its database; the client's latest year is opened when it is first used.
    root.TerminateBuchungsjahr();
    root.ChangeMandantbyColIndex(colIndex);
    return true;
}

bool MandantWaehlen(QWidget *parent)
{
    platform::HideBitteWarten();
    clsFIBUApplication *root = accountingRoot();
    const auto clients = root ? root->MANDANTEN() : nullptr;
    if (!clients)
        return false;
    if (clients->CountAll() == 0) {
        newClient(parent);
        return root->MyMandant() != nullptr;
    }
    const auto current = root->MyMandant();
    fFIBUAuswahlmandant chooser(parent);
    chooser.setParentObj(clients, current ? current->NR() : 0);
    platform::ShowModal(chooser);
    // A window that kept its unsaved work keeps the client too.
    if (!chooser.Cancel() && !switchClient(*root, qMax(1, chooser.CurrentColIndex())))
        return false;
    return root->MyMandant() != nullptr;
}

std::shared_ptr<clsFIBUMANDANTENItem> newClient(QWidget *parent)
{
    clsFIBUApplication *root = accountingRoot();
    const auto clients = root ? root->MANDANTEN() : nullptr;
    if (!clients || !mayDo(RechtNeuerMandant))
        return nullptr;
    const auto client = clients->Add(pattern::StatusNew);
    {
        fFIBUMandant dialog(parent);
        dialog.setParentObj(client);
        dialog.setReadOnly(false);
        platform::ShowModal(dialog);
    }
    if (client->Status() != pattern::StatusNew && client->ID() > 0)
        return client;
    // Cancelled or not saved: the new row leaves the list, however the dialog was left.
    if (const qint32 position = positionOf(*clients, client.get()); position > 0) {
        clients->Remove(position);
        clients->RefreshColIndex();
    }
    return nullptr;
}

void newYear(QWidget *parent)
{
    if (!mayDo(RechtNeuesBuchungsjahr))
        return;
    clsFIBUApplication *root = accountingRoot();
    const auto client = root ? root->MyMandant() : nullptr;
    QString chosen;
    {
        fFIBUNeuesBuchungsjahr dialog(parent);
        dialog.LoadData(client.get(), root ? root->MyBuchungsjahr().get() : nullptr);
        platform::ShowModal(dialog);
        if (dialog.Cancel())
            return;
        chosen = dialog.AuswahlBuchungsjahr();
        if (dialog.AbweichendesGeschaeftsjahr() && !chosen.contains(QLatin1Char('/')))
            chosen.clear();
    }
    // What is typed in a window goes into the year it was typed in, before the new year becomes current.
    if (!client || !closeUnsavedWindows())
        return;
    bool isYear = false;
    const qint32 jahr = chosen.section(QLatin1Char('/'), 0, 0).trimmed().toInt(&isYear);
    // The year takes its first and last day from the client's fiscal year.
    const auto year = isYear ? client->NeuesBuchungsjahr(jahr) : nullptr;
    if (!year) {
        notice(QStringLiteral("Das ausgewählte Buchungsjahr konnte nicht angelegt werden, bitte versuchen Sie es "
                              "erneut."));
        return;
    }
    {
        shell::ErrorOperation operation;
        const pattern::ErrorScope scope(year->context());
        year->Apply(nullptr, false);
        // What a making of the same year that ended midway left went first.
        if (const QString cleared = year->TakeCutShortNotice(); !cleared.isEmpty())
            notice(cleared);
        if (scope.failed() || year->ID() <= 0) {
            const auto years = client->Buchungsjahre();
            if (const qint32 position = years ? positionOf(*years, year.get()) : 0; position > 0)
                years->Remove(position);
            return;
        }
    }
    FibuChangeBJ(year->JAHR());
    client->SetOldValues();
    fFIBUBJUebernahme carryOver(parent);
    carryOver.setParentObj(year);
    platform::ShowModal(carryOver);
}

void MandantLoeschen(QWidget *parent)
{
    if (!confirmed(QStringLiteral("Sind Sie sich sicher, dass Sie den aktuellen Mandanten löschen möchten?")) ||
        !mayDo(RechtMandantLoeschen))
        return;
    clsFIBUApplication *root = accountingRoot();
    const auto client = root ? root->MyMandant() : nullptr;
    if (!client || !closeUnsavedWindows())
        return;
    const qint16 before = client->Status();
    {
        shell::ErrorOperation operation;
        const pattern::ErrorScope scope(client->context());
        client->setStatus(pattern::StatusDeleted);
        client->Apply(nullptr, false, 0);
        if (scope.failed()) {
            client->setStatus(before);
            return;
        }
    }
    root->TerminateBuchungsjahr();
    root->MANDANTEN()->Refresh(QString());
    MandantWaehlen(parent);
    RestartConFibu();
}

void BJLoeschen(QWidget *parent)
{
    if (!confirmed(QStringLiteral("Sind Sie sich sicher, dass Sie das aktuelle Buchungsjahr löschen möchten?")) ||
        !mayDo(RechtMandantLoeschen))
        return;
    clsFIBUApplication *root = accountingRoot();
    const auto client = root ? root->MyMandant() : nullptr;
    const auto years = client ? client->Buchungsjahre() : nullptr;
    if (!years || years->CountAll() < 2) {
        notice(QStringLiteral("Es ist nur ein Buchungsjahr vorhanden, somit darf dieses Buchungsjahr nicht gelöscht "
                              "werden. Eine Möglichkeit wäre es, den ganzen Mandanten zu löschen."));
        return;
    }
    const auto year = root->MyBuchungsjahr();
    if (!year || !closeUnsavedWindows())
        return;
    {
        // The year's database is held exclusively while it goes, and stays while anyone has it open.
        shell::ErrorOperation operation;
        const pattern::ErrorScope scope(year->context());
        root->TerminateBuchungsjahr();
        year->setStatus(pattern::StatusDeleted);
        year->Apply(nullptr, false);
        if (scope.failed()) {
            year->setStatus(pattern::StatusUnchanged);
            return;
        }
    }
    client->Reload();
    chooseYear(parent);
    RestartConFibu();
}

void chooseYear(QWidget *parent)
{
    clsFIBUApplication *root = accountingRoot();
    const auto client = root ? root->MyMandant() : nullptr;
    if (!client)
        return;
    const auto current = root->MyBuchungsjahr();
    // Another user may have made or deleted a year since the client's years were read: they are read anew, and the
    // year worked in stays the item that holds its open database.
    const auto years = client->Buchungsjahre();
    if (years && years->RefreshOrKeep() && current)
        years->keepItem(current);
    fFIBUBJAuswahl chooser(parent);
    chooser.setParentObj(years, current ? current->JAHR() : 0);
    platform::ShowModal(chooser);
    if (!chooser.Cancel() && chooser.ChosenJahr() > 0)
        FibuChangeBJ(chooser.ChosenJahr());
}

void chooseClientAction(QWidget *parent)
{
    clsFIBUApplication *root = accountingRoot();
    if (!root || !root->MANDANTEN())
        return;
    QString key;
    {
        std::unique_ptr<ActionChooser> chooser(ActionChooser::clientActions(parent));
        platform::ShowModal(*chooser);
        if (chooser->Cancel())
            return;
        key = chooser->ListViewAuswahl();
    }
    if (key == QLatin1String("N1")) {
        if (MandantWaehlen(parent))
            RestartConFibu();
    } else if (key == QLatin1String("N2")) {
        chooseYear(parent);
    } else if (key == QLatin1String("N3")) {
        MandantLoeschen(parent);
    } else if (key == QLatin1String("N4")) {
        BJLoeschen(parent);
    }
}

void EBBuchungen(QWidget *parent)
{
    clsFIBUApplication *root = accountingRoot();
    const auto client = root ? root->MyMandant() : nullptr;
    const auto year = client ? root->MyBuchungsjahr() : nullptr;
    if (!year || !closeUnsavedWindows())
        return;
    // However it ends, the year is read anew in a restarted window.
    const auto finish = [root] {
        root->TerminateBuchungsjahr();
        RestartConFibu();
    };
    std::shared_ptr<clsFIBUSTAPELItem> target;
    {
        fFIBUEBBuchungen chooser(parent);
        chooser.setParentObj(year->OpeningBatches());
        platform::ShowModal(chooser);
        if (chooser.Cancel()) {
            finish();
            return;
        }
        target = chooser.GetStapel();
    }
    if (platform::MsgBox(QStringLiteral("Es werden nun alle Bilanzkonten Salden vom Vorjahr in das aktuelle "
                                        "Buchungsjahr übernommen, sind sie sich sicher, das jetzt durchzuführen?"),
                         platform::vbYesNo | platform::vbQuestion, QStringLiteral("Frage")) != platform::vbYes) {
        finish();
        return;
    }
    const auto years = client->Buchungsjahre();
    const qint32 position =
        years ? years->GetPosByValue(QString::number(year->JAHR() - 1), clsFIBUBUCHUNGSJAHRItem::Prop::JAHR, true) : 0;
    if (position <= 0) {
        notice(QStringLiteral("Es wurden keine EB-Buchungen übernommen: für das Vorjahr %1 ist kein Buchungsjahr "
                              "vorhanden.")
                   .arg(year->JAHR() - 1));
    } else if (!target) {
        notice(QStringLiteral("Es wurden keine EB-Buchungen übernommen: es wurde kein Stapel gewählt."));
    } else {
        const auto previous = years->Item(position);
        bool carried = false;
        fibu::OpeningCarry outcome;
        {
            shell::ErrorOperation operation;
            platform::ShowBitteWarten();
            carried = root->EBBuchungen(previous.get(), target.get(), &outcome);
            platform::HideBitteWarten();
            // The previous year is not the year worked in.
            previous->Terminate();
        }
        notice(openingCarryText(carried, outcome, previous->JAHR()));
    }
    finish();
}

void finishCutShortYears()
{
    clsFIBUApplication *root = accountingRoot();
    const auto client = root ? root->MyMandant() : nullptr;
    if (!client)
        return;
    for (const QString &cleared : fibu::clearCutShortMakings(*client))
        notice(cleared);
    const auto year = root->MyBuchungsjahr();
    if (!year)
        return;
    bool yearGone = false;
    QString said;
    {
        shell::ErrorOperation operation;
        bool waiting = false;
        said = year->FinishCutShortTakeOver(&yearGone, [&waiting] {
            platform::ShowBitteWarten();
            waiting = true;
        });
        if (waiting)
            platform::HideBitteWarten();
    }
    if (said.isEmpty())
        return;
    notice(said);
    if (!yearGone)
        return;
    // The year went: the client's last one is worked in.
    root->TerminateBuchungsjahr();
    client->Reload();
    const auto years = client->Buchungsjahre(true);
    if (years && years->CountAll() > 0)
        client->setAktuellesBuchungsjahr(years->Item(years->CountAll())->JAHR());
    RestartConFibu();
}

void FibuChangeBJ(qint32 jahr)
{
    clsFIBUApplication *root = accountingRoot();
    const auto client = root ? root->MyMandant() : nullptr;
    if (!client)
        return;
    const bool held = root->MyBuchungsjahr() != nullptr;
    // A number the client has no year of would leave no year current: it is kept only while none is.
    if (!client->IstBJVorhanden(jahr)) {
        if (!held)
            client->setAktuellesBuchungsjahr(jahr);
        return;
    }
    // What is typed in a window goes into the year it was typed in, while that year is still the current one.
    if (!closeUnsavedWindows())
        return;
    root->TerminateBuchungsjahr();
    client->setAktuellesBuchungsjahr(jahr);
    // The client stays current: the root finds it again by the user's last client.
    root->RememberLastClient(client->NR(), jahr);
    RestartConFibu();
}

void hintExampleClient(const clsFIBUMANDANTENItem *client)
{
    if (client && client->KZREADONLY())
        platform::MsgBox(QStringLiteral("Mandant ist ein Beispielmandant, geänderte Daten werden bei jedem Update "
                                        "wieder überschrieben.\nBitte legen Sie über das Menu \"Datei\" einen neuen "
                                        "Mandanten an."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
}

void RestartConFibu()
{
    // Several switches of one command restart the window once.
    static bool pending = false;
    if (pending)
        return;
    pending = true;
    // The window that asked may be one of those closed, and a dialog it shows may still be open: the restart runs
    // once control is back in the event loop with no dialog left open.
    platform::afterDialogs(QCoreApplication::instance(), [] {
        pending = false;
        const Restarter &installed = ClientCommandHookRegistry::installed(&ClientCommandHooks::restarter);
        const Restarter restart = installed ? installed : Restarter(restartInFrame);
        restart();
    });
}

Restarter setRestarter(Restarter next)
{
    return ClientCommandHookRegistry::install(&ClientCommandHooks::restarter, std::move(next));
}

} // namespace accounting::window
