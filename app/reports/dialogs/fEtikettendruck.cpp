#include "reports/dialogs/fEtikettendruck.h"

#include "platform/PlainText.h"
#include "reports/dialogs/bapiETIKETTENDETAILS.h"

#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "platform/BasicConversions.h"
#include "platform/Dialogs.h"
#include "spooler/clsDruckspooler.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/texts/clsETIKETTENItem.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reports {

namespace {

constexpr int kEtikettendruckDateInput = 3;
// The inputs of the print page stand behind its longest caption, "Ausdruck mit Geburtsdatum".
constexpr int kEtikettendruckIndentation = 2700;

QString etikettendruckEntry(const clsTXDOKUMENTE_DATASOURCEItem &row)
{
    return QLatin1Char('[') + row.MITGL_NR() + QStringLiteral("] - ") + row.NAME1() + QStringLiteral(", ") +
           row.VORNAME() + QStringLiteral(" - ") + row.STRASSE() + QStringLiteral(", ") +
           placeLine(row.LAND(), row.PLZ(), row.Ort(), QStringLiteral("-"));
}

} // namespace

fEtikettendruck::fEtikettendruck(const ReportClub &club, std::shared_ptr<clsETIKETTENItem> format, QWidget *parent)
    : EditDialog(QStringLiteral("fEtikettendruck"), parent), m_club(club), m_format(std::move(format))
{
    const bool labels = m_format->Typ() == 0;
    setWindowTitle(labels ? QStringLiteral("Etikettendruck") : QStringLiteral("Ausweisdruck"));
    auto *tabs = m_tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("C1Tab"));

    auto *printPage = new QWidget(tabs);
    printPage->setObjectName(QStringLiteral("bapiETIKETENDRUCK"));
    auto *printLayout = new QVBoxLayout(printPage);
    printLayout->addWidget(new platform::PlainLabel(labels ? QStringLiteral("Gewählte Adressen für den Etikettendruck")
                                                           : QStringLiteral("Gewählte Adressen für den Ausweisdruck"),
                                                    printPage));
    m_lstAdressen = new QListWidget(printPage);
    m_lstAdressen->setObjectName(QStringLiteral("lstAdressen"));
    const std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> rows = m_format->Datasource();
    for (qint32 i = 1; i <= rows->CountAll(); ++i)
        m_lstAdressen->addItem(etikettendruckEntry(*rows->Item(i)));
    printLayout->addWidget(m_lstAdressen, 1);
    m_chkDruckMitglNr = new basisCheckbox(printPage);
    m_chkDruckMitglNr->setObjectName(QStringLiteral("chkDruckMitglNr"));
    m_chkDruckMitglNr->setCaption(QStringLiteral("Ausdruck der Mitgliedsnr."));
    m_chkDruckMitglNr->setIndentation(kEtikettendruckIndentation);
    m_txtVerein = new basisTextbox(printPage);
    m_txtVerein->setObjectName(QStringLiteral("txtVEREIN"));
    m_txtVerein->setCaption(QStringLiteral("Vereinsname"));
    m_txtVerein->setIndentation(kEtikettendruckIndentation);
    m_txtAbsender = new basisTextbox(printPage);
    m_txtAbsender->setObjectName(QStringLiteral("txtABSENDERVEREIN"));
    m_txtAbsender->setCaption(QStringLiteral("Absender ihres Vereins"));
    m_txtAbsender->setIndentation(kEtikettendruckIndentation);
    m_chkGeburtsdatum = new basisCheckbox(printPage);
    m_chkGeburtsdatum->setObjectName(QStringLiteral("chkGeburtsdatum"));
    m_chkGeburtsdatum->setCaption(QStringLiteral("Ausdruck mit Geburtsdatum"));
    m_chkGeburtsdatum->setIndentation(kEtikettendruckIndentation);
    m_txtGueltigBis = new basisTextbox(printPage);
    m_txtGueltigBis->setObjectName(QStringLiteral("txtGueltigBis"));
    m_txtGueltigBis->setCaption(QStringLiteral("Gueltig bis"));
    m_txtGueltigBis->setIndentation(kEtikettendruckIndentation);
    m_txtGueltigBis->setInputFormat(kEtikettendruckDateInput);
    for (QWidget *control : std::initializer_list<QWidget *>{m_chkDruckMitglNr, m_txtVerein, m_txtAbsender,
                                                             m_chkGeburtsdatum, m_txtGueltigBis})
        printLayout->addWidget(control);
    m_txtAbsender->setVisible(labels);
    m_chkGeburtsdatum->setVisible(m_format->Typ() == 1);
    m_txtGueltigBis->setVisible(m_format->Typ() == 1);
    tabs->addTab(printPage, QStringLiteral("Druck"));

    m_details = new bapiETIKETTENDETAILS(tabs);
    tabs->addTab(m_details, QStringLiteral("Format"));

    auto *cmdDrucken = new QPushButton(QStringLiteral("Drucken"), this);
    cmdDrucken->setObjectName(QStringLiteral("cmdDrucken"));
    auto *cmdSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    cmdSpeichern->setObjectName(QStringLiteral("cmdSpeichern"));
    auto *cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {cmdDrucken, cmdSpeichern, cmdAbbrechen})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    resize(760, 460);
    connect(cmdDrucken, &QPushButton::clicked, this, &fEtikettendruck::XX_Drucken);
    connect(cmdSpeichern, &QPushButton::clicked, this, &fEtikettendruck::XX_Speichern);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &fEtikettendruck::XX_Abbrechen);

    m_shown = labelFormatOf(*m_format);
    m_details->setFormat(m_shown);
    if (auto settings = m_club.Application.Einstellungen(); settings && settings->CountAll() > 0)
        m_txtVerein->setText(settings->Item(1)->Verein());
    m_chkGeburtsdatum->setValue(m_shown.KZGEBURTSTAG ? QStringLiteral("1") : QStringLiteral("0"));
    m_txtGueltigBis->setText(dateText(m_shown.GUELTIGBIS));

    form().setItem(m_format);
    form().addPage([this] { return writeFormat(); }, [this] { return m_details->IsDirty(m_shown); });
}

bool fEtikettendruck::dialogFormat(LabelFormat &format) const
{
    format = m_shown;
    const bool complete = m_details->readInto(format);
    format.KZDruckMitglNr = m_chkDruckMitglNr->Value() == QLatin1String("1");
    format.Verein = m_txtVerein->Text();
    format.Absender = m_txtAbsender->Text();
    format.KZGEBURTSTAG = m_chkGeburtsdatum->Value() == QLatin1String("1");
    // A text that is no date is no date.
    bool isDate = false;
    const QDateTime validUntil = conv::CDate(m_txtGueltigBis->Text(), &isDate);
    format.GUELTIGBIS = isDate ? validUntil : conv::fromJetDate(0);
    return complete;
}

// A format that places no whole label of a size on a sheet is completed before anything is printed.
void fEtikettendruck::XX_Drucken()
{
    LabelFormat format;
    dialogFormat(format);
    if (!bapiETIKETTENDETAILS::hasSizes(format)) {
        m_tabs->setCurrentWidget(m_details);
        m_details->askForSizes(format);
        return;
    }
    // The run's options stay with the format item for the next run; its stored values stay as they are.
    m_format->Verein = format.Verein;
    m_format->Absender = format.Absender;
    m_format->KZDruckMitglNr = format.KZDruckMitglNr;
    m_club.Drucker.Clear();
    if (format.Typ == 0)
        Etiketten(m_club, format, *m_format->Datasource());
    else
        Ausweise(m_club, format, *m_format->Datasource());
    m_club.Drucker.Preview();
}

// A number field that is no number has been recorded; the save goes on with what the format then holds.
bool fEtikettendruck::writeFormat()
{
    LabelFormat format;
    dialogFormat(format);
    m_format->setCAPTION(format.CAPTION);
    m_format->setANZBAHNEN(format.ANZBAHNEN);
    m_format->setANZETIKETTENPROBAHN(format.ANZETIKETTENPROBAHN);
    m_format->setETIKETTENHOEHE(format.ETIKETTENHOEHE);
    m_format->setETIKETTENBREITE(format.ETIKETTENBREITE);
    m_format->setRANDLINKS(format.RANDLINKS);
    m_format->setRANDOBEN(format.RANDOBEN);
    m_format->setRANDRECHTS(format.RANDRECHTS);
    m_format->setRANDUNTEN(format.RANDUNTEN);
    m_format->setABSTANDVERTIKAL(format.ABSTANDVERTIKAL);
    m_format->setABSTANDHORIZONTAL(format.ABSTANDHORIZONTAL);
    m_format->setINNENRANDLINKS(format.INNENRANDLINKS);
    m_format->setINNENRANDRECHTS(format.INNENRANDRECHTS);
    m_format->setINNENRANDOBEN(format.INNENRANDOBEN);
    m_format->setINNENRANDUNTEN(format.INNENRANDUNTEN);
    m_format->setKZGEBURTSTAG(format.KZGEBURTSTAG);
    m_format->setGUELTIGBIS(format.GUELTIGBIS);
    return true;
}

void EtikettenDrucken(const ReportClub &club, std::shared_ptr<clsETIKETTENItem> format)
{
    if (!format)
        return;
    fEtikettendruck dialog(club, std::move(format));
    platform::ShowModal(dialog);
}

} // namespace reports
