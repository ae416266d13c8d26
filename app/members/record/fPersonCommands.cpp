// The commands of the member record that change the database or the list: saving, cancelling, deleting, the three
// ways of creating an address and the reactivation of a former member.

#include "members/record/fPerson.h"

#include "controls/basisTextbox.h"
#include "forms/RecordPage.h"
#include "members/AddressDeletion.h"
#include "members/MemberPrinting.h"
#include "members/MemberRights.h"
#include "members/record/fDoppelpruefung.h"
#include "members/record/fHistory.h"
#include "pattern/DataContext.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "reports/dialogs/fEtikettendruck.h"
#include "reports/LabelSheets.h"
#include "reports/MemberReports.h"
#include "shell/ErrorSink.h"
#include "spooler/clsDruckspooler.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsHISTORY.h"
#include "tavoro/texts/clsETIKETTEN.h"
#include "tavoro/texts/clsETIKETTENItem.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"

#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTabWidget>

void fPerson::XX_Speichern()
{
    if (!m_current)
        return;
    const QScopedValueRollback saving(m_saving, true);
    m_form.save();
}

void fPerson::prepareSave()
{
    if (m_reactivate && m_current->KZEHEMALIG()) {
        const auto memberships = m_current->Abteilungen(-1, -1);
        if (memberships->CountAll() > 0) {
            const auto first = memberships->Item(1);
            first->setAUSTRITT(conv::dateTime(conv::zeroDate()));
            first->setEINTRITT(conv::dateTime(platform::today()));
            m_current->setKZEHEMALIG(false);
            if (m_loaded[TabAbt])
                m_pages[TabAbt]->setParentObj(memberships);
        }
    }
    // A member must belong to the main club; the address adds it when its row is written, so a member saved
    // without a change of its own is written all the same.
    m_addsMainClub = m_current->MITGL_NR() > 0 && m_current->Status() != pattern::StatusNew &&
                     m_current->Abteilungen(-1, -1)->CountAll() == 0;
    if (m_addsMainClub && m_current->Status() == pattern::StatusUnchanged)
        m_current->setStatus(pattern::StatusChanged);
}

void fPerson::afterSaveOrDiscard(bool saved)
{
    if (!saved)
        cancelEdits();
    if (m_closing) {
        m_closing = false;
        m_saving = false;
        // The last step of a close: the window ends.
        done(saved ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    setButtonsDisabled(true);
    if (saved) {
        XX_DataToForm();
        return;
    }
    if (!m_list || m_list->CountAll() == 0) {
        // A new address was all the list held: nothing is left to show.
        XX_DataToForm();
        done(QDialog::Rejected);
        return;
    }
    setScrollMaximum(m_list ? m_list->CountAll() : 0);
    if (!m_current) {
        showRow(m_pos > 0 && m_pos <= m_list->CountAll() ? m_pos : 1);
        return;
    }
    XX_DataToForm();
}

void fPerson::cancelEdits()
{
    if (!m_current)
        return;
    // The form has taken a new address out of the list already.
    if (m_current->Status() == pattern::StatusNew || !m_current->ParentCollection()) {
        if (m_list)
            m_list->DoAutoColIndex();
        m_current.reset();
        m_form.setItem(nullptr);
        // Back to the address shown when the new one was begun (the one copied), not to the first.
        m_pos = m_list && m_posBeforeNew > 0 && m_posBeforeNew <= m_list->CountAll() ? m_posBeforeNew : 1;
        return;
    }
    // Every child row not saved goes with its collection, of every kind, and an edited one comes back as stored:
    // the next use reads the collections again.
    m_current->ClearChilds();
    m_current->GetOldValues();
}

void fPerson::XX_Abbrechen()
{
    m_form.discard();
}

void fPerson::XX_Loeschen()
{
    if (!m_current || !members::deleteAddress(*m_list, m_current))
        return;
    showAfterRemoval();
}

void fPerson::showAfterRemoval()
{
    m_current.reset();
    m_form.setItem(nullptr);
    setButtonsDisabled(true);
    if (m_list->CountAll() == 0) {
        XX_DataToForm();
        done(QDialog::Rejected);
        return;
    }
    setScrollMaximum(m_list->CountAll());
    showRow(1);
}

void fPerson::AddNew(bool showPopUp)
{
    XX_Neuanlage(showPopUp);
}

void fPerson::XX_Neuanlage(bool showPopUp)
{
    if (!members::mayChange(members::RechtAdresseNeu))
        return;
    if (!showPopUp) {
        XX_NeuanlageBlanko();
        return;
    }
    QPushButton *add = m_buttons.cmdNeuanlage;
    m_mnuPopUp->popup(add->mapToGlobal(QPoint(0, add->height())));
}

void fPerson::XX_NeuanlageBlanko()
{
    newAddress(NewKind::Blank);
}

void fPerson::XX_NeuanlageVorbelegungen()
{
    newAddress(NewKind::Defaults);
}

void fPerson::XX_NeuanlageKopie()
{
    newAddress(NewKind::Copy);
}

void fPerson::newAddress(NewKind kind)
{
    if (!m_list || (kind == NewKind::Copy && !m_current))
        return;
    fDoppelpruefung check(this);
    platform::ShowModal(check);
    if (check.Cancel())
        return;
    if (check.KZVorhanden()) {
        platform::MsgBox(QStringLiteral("Diese Adresse ist bereits gespeichert."), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        return;
    }
    std::shared_ptr<clsADRESSENItem> address;
    switch (kind) {
    case NewKind::Blank:
    case NewKind::Defaults:
        address = m_list->Add(pattern::StatusNew, 0, kind == NewKind::Defaults);
        break;
    case NewKind::Copy:
        address = m_list->CreateCopyStandard(m_list.get(), m_current->ColIndex());
        break;
    }
    if (!address)
        return;
    m_posBeforeNew = m_pos;
    m_form.setRight(members::RechtAdresseNeu);
    setButtonsDisabled(false);
    if (kind != NewKind::Copy)
        address->setGESCHLECHT(QStringLiteral("M"));
    address->setVORNAME(check.Vorname());
    address->setNAME1(check.Nachname());
    if (conv::IsDate(check.Geburtsdatum()))
        address->setGEBTAG(conv::dateTime(conv::CDate(check.Geburtsdatum()).date()));
    if (check.NichtMitglied())
        address->setMITGL_NR(0);
    m_pos = address->ColIndex();
    setScrollMaximum(m_list->CountAll());
    {
        const QSignalBlocker quiet(m_scroll);
        m_scroll->setValue(m_pos);
    }
    XX_DataToForm();
    m_tabs->setCurrentIndex(TabAdr1);
    XX_SetFocus(TabAdr1);
}

void fPerson::XX_Reaktivieren()
{
    if (!m_current || !members::mayChange(members::RechtAdresseAendern))
        return;
    if (platform::MsgBox(QStringLiteral("Achtung! Sie reaktivieren jetzt dieses Mitglied und verschieben es "
                                        "automatisch wieder in den aktuellen Datenbestand. Möchten Sie fortfahren?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    m_reactivate = true;
    m_form.setRight(members::RechtAdresseAendern);
    m_form.save();
}

void fPerson::showHistory()
{
    if (!m_current || m_current->Status() == pattern::StatusNew)
        return;
    fHistory window(this);
    window.setParentObj(m_current->History());
    window.setWindowTitle(QStringLiteral("Änderungsprotokoll für ") + m_current->FullName() + QStringLiteral(" [") +
                          QString::number(m_current->MITGL_NR()) + QLatin1Char(']'));
    platform::ShowModal(window);
}

void fPerson::printRecordCard()
{
    const std::optional<reports::ReportClub> club = members::openClubForReports();
    if (!m_current || !club)
        return;
    club->Drucker.Clear();
    reports::Karteiblatt(*club, *m_current);
    club->Drucker.Preview();
}

void fPerson::printAddressLabel()
{
    const std::optional<reports::ReportClub> club = members::openClubForReports();
    if (!m_current || !club)
        return;
    // The first stored format, filled with this address alone.
    const std::shared_ptr<clsETIKETTENItem> format = club->Application.Etiketten()->Item(1);
    if (!format)
        return;
    format->Datasource()->Clear();
    format->LoadDataSource(m_current.get());
    reports::EtikettenDrucken(*club, format);
}
