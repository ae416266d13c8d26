#include "spooler/ui/fPrinterAuswahl.h"

#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "Twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Two groups of three sheets, numbered 3, 2, 1 from the back; each further sheet lies a little left and lower.
QPixmap kopienBild(const QWidget *widget)
{
    const int breite = spooler::pxX(widget, 1400 + 300 + 20);
    const int hoehe = spooler::pxY(widget, 420 + 2 * 210 + 20);
    QPixmap bild(breite, hoehe);
    bild.fill(Qt::transparent);
    QPainter painter(&bild);
    QFont schrift(QStringLiteral("Tahoma"));
    schrift.setPointSizeF(6);
    painter.setFont(schrift);
    for (const int start : {1400, 550}) {
        for (int blatt = 0; blatt < 3; ++blatt) {
            const QRect rechteck(spooler::pxX(widget, start - 150 * blatt), spooler::pxY(widget, 210 * blatt),
                                 spooler::pxX(widget, 300), spooler::pxY(widget, 420));
            painter.setPen(Qt::black);
            painter.setBrush(Qt::white);
            painter.drawRect(rechteck);
            painter.drawText(rechteck.adjusted(0, 0, -2, -1), Qt::AlignRight | Qt::AlignBottom,
                             QString::number(3 - blatt));
        }
    }
    return bild;
}

qint32 zahlAmAnfang(const QString &text)
{
    return conv::CLng(conv::Val(text));
}
} // namespace

fPrinterAuswahl::fPrinterAuswahl(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fPrinterAuswahl"));
    setWindowTitle(QStringLiteral("Druckoptionen"));
    setModal(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    QWidget::setFont(tahoma);

    auto *details = new QGroupBox(QStringLiteral("Seitendetails"), this);
    m_alle = new QRadioButton(QStringLiteral("Alle Dokumente"), details);
    m_alle->setObjectName(QStringLiteral("optAlleDokumente"));
    m_aktuell = new QRadioButton(QStringLiteral("Aktuelles Dokument"), details);
    m_aktuell->setObjectName(QStringLiteral("optAktuellesDokument"));
    m_seiten = new QRadioButton(QStringLiteral("Seiten"), details);
    m_seiten->setObjectName(QStringLiteral("optSeiten"));
    m_start = new QLineEdit(details);
    m_start->setObjectName(QStringLiteral("txtStart"));
    m_ende = new QLineEdit(details);
    m_ende->setObjectName(QStringLiteral("txtEnd"));
    m_start->installEventFilter(this);
    m_ende->installEventFilter(this);
    auto *detailsLayout = new QGridLayout(details);
    detailsLayout->addWidget(m_alle, 0, 0, 1, 4);
    detailsLayout->addWidget(m_aktuell, 1, 0, 1, 4);
    detailsLayout->addWidget(m_seiten, 2, 0, 1, 4);
    detailsLayout->addWidget(new platform::PlainLabel(QStringLiteral("Start:"), details), 3, 0);
    detailsLayout->addWidget(m_start, 3, 1);
    detailsLayout->addWidget(new platform::PlainLabel(QStringLiteral("Ende:"), details), 3, 2);
    detailsLayout->addWidget(m_ende, 3, 3);

    auto *kopien = new QGroupBox(QStringLiteral("Kopien"), this);
    kopien->setObjectName(QStringLiteral("fraKopien"));
    auto *bild = new platform::PlainLabel(kopien);
    bild->setObjectName(QStringLiteral("picCopies"));
    bild->setPixmap(kopienBild(this));
    m_kopien = new QLineEdit(QStringLiteral("1"), kopien);
    m_kopien->setObjectName(QStringLiteral("txtCopies"));
    auto *kopienLayout = new QHBoxLayout(kopien);
    kopienLayout->addWidget(m_kopien);
    kopienLayout->addWidget(bild);

    auto *drucken = new QPushButton(QStringLiteral("&Drucken"), this);
    drucken->setObjectName(QStringLiteral("cmdPrint"));
    drucken->setDefault(true);
    auto *abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("cmdCancel"));

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(drucken);
    knoepfe->addWidget(abbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(details);
    layout->addWidget(kopien);
    layout->addLayout(knoepfe);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(drucken, &QPushButton::clicked, this, &fPrinterAuswahl::cmdPrint_Click);
    connect(abbrechen, &QPushButton::clicked, this, [this] {
        m_drucken = false;
        reject();
    });

    m_aktuell->setChecked(true);
    kopien->setVisible(true);
    // The cursor starts on the choice, not in "Start:", where it would choose "Seiten" without a page given.
    m_aktuell->setFocus();
}

fPrinterAuswahl::~fPrinterAuswahl() = default;

qint16 fPrinterAuswahl::ArtAuswahl() const
{
    if (m_seiten->isChecked())
        return 3;
    if (m_aktuell->isChecked())
        return 2;
    if (m_alle->isChecked())
        return 1;
    return 0;
}

qint16 fPrinterAuswahl::SeiteVon() const
{
    return qint16(zahlAmAnfang(m_start->text()));
}

qint16 fPrinterAuswahl::SeiteBis() const
{
    return qint16(zahlAmAnfang(m_ende->text()));
}

qint32 fPrinterAuswahl::Kopien() const
{
    return zahlAmAnfang(m_kopien->text());
}

fPrinterAuswahl::Seitenbereich fPrinterAuswahl::Seiten() const
{
    Seitenbereich seiten{SeiteVon(), SeiteBis()};
    if (seiten.bis < seiten.von)
        seiten.von = 1;
    if (m_seitenzahl > 0 && seiten.bis > m_seitenzahl)
        seiten.bis = m_seitenzahl;
    // A start left empty means the first page rather than a page that does not exist.
    if (seiten.von < 1)
        seiten.von = 1;
    return seiten;
}

void fPrinterAuswahl::cmdPrint_Click()
{
    if (m_seiten->isChecked() && Seiten().leer()) {
        // The verb agrees with the pages named: one page "soll" be printed, more "sollen".
        const QString welche =
            m_seitenzahl == 1  ? QStringLiteral("die Seite 1 an, die gedruckt werden soll")
            : m_seitenzahl > 1 ? QStringLiteral("Seiten von 1 bis %1 an, die gedruckt werden sollen").arg(m_seitenzahl)
                               : QStringLiteral("die Seiten an, die gedruckt werden sollen");
        platform::MsgBox(this,
                         QStringLiteral("In diesem Bereich liegt keine Seite des aktuellen Dokuments. Bitte geben Sie "
                                        "bei \"Start:\" und \"Ende:\" %1.")
                             .arg(welche),
                         platform::vbInformation, platform::noticeTitle);
        m_start->setFocus();
        m_start->selectAll();
        return;
    }
    m_drucken = true;
    accept();
}

bool fPrinterAuswahl::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_start || watched == m_ende) && event->type() == QEvent::FocusIn)
        m_seiten->setChecked(true);
    return QDialog::eventFilter(watched, event);
}
