/*
 * Asks for a printer in a modal dialog and on OK makes it the provider's current one. XX_Laden
 * fills the list and preselects the printer in use. The choice is kept in m_drucker as the
 * printer's position in the provider's list, counted from 1, with 0 for none. The combo box shows
 * the entries sorted, so its own index says nothing about that position. Cancelling leaves the
 * provider's choice as it was.
 */
#include "spooler/ui/fDruckerAuswahl.h"

#include "basAllgemein.h"
#include "Bilder.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "spooler/PrinterProvider.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

fDruckerAuswahl::fDruckerAuswahl(std::shared_ptr<spooler::PrinterProvider> printer, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_printer(std::move(printer))
{
    setObjectName(QStringLiteral("fDruckerAuswahl"));
    setWindowTitle(QStringLiteral("Druckerauswahl"));
    setModal(true);

    auto *bild = new platform::PlainLabel(this);
    bild->setObjectName(QStringLiteral("picDrucker"));
    bild->setPixmap(spooler::druckerBild(48));
    auto *hinweis = new platform::PlainLabel(
        QStringLiteral("Bitte wählen Sie den Drucker aus der Liste aus, auf den Sie diese Liste ausdrucken möchten."),
        this);
    hinweis->setWordWrap(true);

    auto *rahmen = new QGroupBox(QStringLiteral("Drucker"), this);
    m_cboPrinter = new QComboBox(rahmen);
    m_cboPrinter->setObjectName(QStringLiteral("cboPrinter"));
    m_cboPrinter->setEditable(false);
    m_cboPrinter->setMinimumContentsLength(30);
    auto *rahmenLayout = new QHBoxLayout(rahmen);
    rahmenLayout->addWidget(new platform::PlainLabel(QStringLiteral("Name:"), rahmen));
    rahmenLayout->addWidget(m_cboPrinter, 1);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // Lets the Enter key confirm the preselected printer.
    ok->setDefault(true);
    // The job must never hang on this question: leaving it cancels the job, which then shows and prints nothing.
    auto *abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("cmdCancel"));

    auto *oben = new QHBoxLayout;
    oben->addWidget(bild, 0, Qt::AlignTop);
    oben->addWidget(hinweis, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(rahmen);
    layout->addLayout(knoepfe);
    // The dialog takes the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &fDruckerAuswahl::cmdOK_Click);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // Takes the printer's number from the entry's data. Changes while the list is being filled and
    // a cleared selection (-1) must not overwrite m_drucker.
    connect(m_cboPrinter, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_laden || index < 0)
            return;
        m_drucker = qint16(m_cboPrinter->itemData(index).toInt());
    });

    // Runs when the box is already connected, which is why XX_Laden has to mute the handler
    // through m_laden.
    XX_Laden();
}

fDruckerAuswahl::~fDruckerAuswahl() = default;

QString fDruckerAuswahl::eintrag(const QString &deviceName, const QString &port)
{
    // Printer "Laser" at port "LPT1:" reads "Laser an LPT1"; a port of just ":" counts as none.
    QString anschluss = port;
    if (anschluss.endsWith(QLatin1Char(':')))
        anschluss.chop(1);
    // Print systems without ports (as on Linux) leave it empty; the name alone then says it all.
    if (anschluss.isEmpty())
        return deviceName;
    return deviceName + QStringLiteral(" an ") + anschluss;
}

void fDruckerAuswahl::XX_Laden()
{
    m_laden = true;
    platform::ShowStandardZeiger();
    m_cboPrinter->clear();
    // Stays 0 if the current printer is not in the list, and cmdOK_Click then asks for a choice.
    m_drucker = 0;
    if (m_printer) {
        const QList<spooler::PrinterInfo> drucker = m_printer->printers();
        const QString aktuell = m_printer->currentPrinter();
        for (int i = 0; i < drucker.size(); ++i)
            m_cboPrinter->addItem(eintrag(drucker[i].DeviceName, drucker[i].Port), i + 1);
        // Sorted by the text; the stored number, not the position, identifies the printer.
        m_cboPrinter->model()->sort(0);
        // A combo box selects an entry by itself when it is filled. Clearing that keeps it from
        // showing a printer that m_drucker does not hold.
        m_cboPrinter->setCurrentIndex(-1);
        for (int i = 0; i < drucker.size(); ++i) {
            if (drucker[i].DeviceName == aktuell) {
                // The entry is looked up by its number because sorting has moved it. If the
                // provider lists B and then A, B is number 1 but stands at index 1, and A is
                // number 2 at index 0.
                m_cboPrinter->setCurrentIndex(m_cboPrinter->findData(i + 1));
                // Set directly, since the change handler does nothing during loading.
                m_drucker = qint16(i + 1);
                break;
            }
        }
    }
    m_laden = false;
}

void fDruckerAuswahl::cmdOK_Click()
{
    // Without a provider the list is empty and the number stays 0, so m_printer is not null past
    // this check.
    if (m_drucker == 0) {
        platform::MsgBox(QStringLiteral("Bitte wählen Sie einen gültigen Drucker aus der Liste."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    // The provider is asked again and its list may have become shorter since the dialog was
    // filled; the comparison below keeps the index within it.
    const QList<spooler::PrinterInfo> drucker = m_printer->printers();
    if (m_drucker <= drucker.size())
        m_printer->setCurrentPrinter(drucker[m_drucker - 1].DeviceName);
    accept();
}
