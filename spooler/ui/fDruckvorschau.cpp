#include "spooler/ui/fDruckvorschau.h"

#include "basAllgemein.h"
#include "Bilder.h"
#include "platform/BasicConversions.h"
#include "platform/Dialogs.h"
#include "platform/PlainText.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsSeite.h"
#include "spooler/clsSeiten.h"
#include "spooler/PrinterProvider.h"
#include "spooler/ui/basisDockable.h"
#include "spooler/ui/basisPage.h"
#include "spooler/ui/fPrinterAuswahl.h"
#include "SpoolerContext.h"
#include "Twips.h"

#include <cmath>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>

namespace {
const QString objekt = QStringLiteral("fDruckvorschau");
// Measures of the window in twips.
constexpr int ObenHoehe = 1560;
constexpr int Abstand = 60;
constexpr int ListeLinks = 3420;
constexpr int Schritt = 12;

QString dreistellig(qint32 zahl)
{
    return QStringLiteral("%1").arg(zahl, 3, 10, QLatin1Char('0'));
}
} // namespace

fDruckvorschau::fDruckvorschau(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fDruckvorschau"));
    setWindowTitle(QStringLiteral("Druckvorschau"));
    setModal(true);

    m_oben = new basisDockable(this);
    m_oben->setObjectName(QStringLiteral("dckEinstellungen"));
    m_oben->setShowClose(false);
    m_oben->setCaption(QStringLiteral("Einstellungen"));
    QWidget *container = m_oben->MyContainer();

    m_toolbar = new QToolBar(container);
    m_toolbar->setObjectName(QStringLiteral("tbarMain"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolbar->setIconSize(QSize(20, 20));
    QStyle *style = QApplication::style();
    const struct
    {
        const char *key;
        const char *text;
        QIcon icon;
    } knoepfe[] = {
        {"FIRST", "Erste Seite", style->standardIcon(QStyle::SP_MediaSkipBackward)},
        {"PREV", "Seite zurückblättern", style->standardIcon(QStyle::SP_ArrowLeft)},
        {"NEXT", "Seite vorblättern", style->standardIcon(QStyle::SP_ArrowRight)},
        {"LAST", "Letzte Seite", style->standardIcon(QStyle::SP_MediaSkipForward)},
        {"PRINT", "Drucken", QIcon(spooler::druckerBild(32))},
        {"CLOSE", "Druckvorschau schliessen", style->standardIcon(QStyle::SP_DialogCloseButton)},
    };
    for (const auto &knopf : knoepfe) {
        QAction *action = m_toolbar->addAction(knopf.icon, QString::fromUtf8(knopf.text));
        const QString key = QString::fromLatin1(knopf.key);
        action->setObjectName(key);
        action->setToolTip(platform::plainToolTip(QString::fromUtf8(knopf.text)));
        connect(action, &QAction::triggered, this, [this, key] { tbarMain_ButtonClick(key); });
    }

    m_seitenzahlen = new platform::PlainLabel(QStringLiteral("Seite 001 von 001"), container);
    m_seitenzahlen->setObjectName(QStringLiteral("lblSeitenzahlen"));
    QFont fett = m_seitenzahlen->font();
    fett.setBold(true);
    m_seitenzahlen->setFont(fett);

    m_zoom = new QComboBox(container);
    m_zoom->setObjectName(QStringLiteral("cboZoom"));
    m_zoom->setEditable(true);
    m_zoom->lineEdit()->setReadOnly(true);
    m_zoom->setInsertPolicy(QComboBox::NoInsert);
    m_zoom->addItems({QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                      QStringLiteral("125%"), QStringLiteral("150%"), QStringLiteral("175%"), QStringLiteral("200%")});
    // The box shows zooms the list does not have (225%), so it has an edit field; that field never takes the focus,
    // or leaving it would count as choosing its text again.
    m_zoom->setFocusPolicy(Qt::NoFocus);
    m_zoom->lineEdit()->setFocusPolicy(Qt::NoFocus);
    m_zoom->installEventFilter(this);
    m_zoom->lineEdit()->installEventFilter(this);
    connect(m_zoom, &QComboBox::activated, this, [this] {
        m_vscroll->setValue(0);
        m_hscroll->setValue(0);
        XX_Zoom(-1, -1);
    });

    m_liste = new QListWidget(container);
    m_liste->setObjectName(QStringLiteral("lviewDokumente"));
    m_liste->setViewMode(QListView::IconMode);
    m_liste->setFlow(QListView::LeftToRight);
    m_liste->setWrapping(false);
    m_liste->setIconSize(QSize(32, 32));
    m_liste->setMovement(QListView::Static);
    connect(m_liste, &QListWidget::itemClicked, this, &fDruckvorschau::lviewDokumente_Click);

    m_seite = new basisPage(this);
    m_seite->move(spooler::pxX(this, Abstand), spooler::pxY(this, ObenHoehe + Abstand));

    m_vscroll = new QScrollBar(Qt::Vertical, this);
    m_vscroll->setObjectName(QStringLiteral("VScroll"));
    m_hscroll = new QScrollBar(Qt::Horizontal, this);
    m_hscroll->setObjectName(QStringLiteral("HScroll"));
    connect(m_vscroll, &QScrollBar::valueChanged, this, [this] { XX_Scroll(Qt::Vertical); });
    connect(m_hscroll, &QScrollBar::valueChanged, this, [this] { XX_Scroll(Qt::Horizontal); });

    // Takes the focus after every action and receives the keys that scroll and zoom.
    m_tabStopp = new QLineEdit(this);
    m_tabStopp->setObjectName(QStringLiteral("txtTabStopp"));
    m_tabStopp->setGeometry(-20, -20, 10, 10);
    m_tabStopp->installEventFilter(this);

    m_oben->raise();
    m_vscroll->raise();
    m_hscroll->raise();

    m_seite->setZoom(100);
    m_zoom->setEditText(QStringLiteral("100%"));
    XX_Layout();
}

fDruckvorschau::~fDruckvorschau() = default;

void fDruckvorschau::setParentObj(const std::shared_ptr<clsDokumente> &value)
{
    if (!value)
        return;
    m_dokumente = value;
    m_oben->setCaption(QStringLiteral("Einstellungen"));
    if (!(windowState() & Qt::WindowMaximized))
        resize(spooler::pxX(this, 11907 + 80 + 460) + (frameGeometry().width() - geometry().width()),
               spooler::pxY(this, 9000));

    m_liste->clear();
    const qint32 anzahl = m_dokumente->Count();
    for (qint32 i = 1; i <= anzahl; ++i) {
        auto dokument = m_dokumente->Item(qint16(i));
        auto *item = new QListWidgetItem(spooler::dokumentSymbol(), dokument->Name(), m_liste);
        item->setData(Qt::UserRole, dokument->ColIndex());
    }
    m_aktuellesDokument = 1;
    if (anzahl > 0)
        ZeigeSeite(1, 1);
}

void fDruckvorschau::ZeigeSeite(qint16 dokumentIndex, qint32 seitenIndex)
{
    if (!m_dokumente)
        return;
    auto dokument = m_dokumente->Item(dokumentIndex);
    if (!dokument)
        return;
    auto seiten = dokument->Seiten();
    if (seiten->Count() == 0)
        return;
    auto seite = seiten->Item(seitenIndex);
    if (!seite)
        return;

    const bool hoch = dokument->Seitenformat() == prnDINA4Hoch;
    m_seite->Page().Clear();
    m_seite->setZoom(100);
    m_seite->setPageSize(0);
    m_seite->setOrientation(qint16(dokument->Seitenformat()));
    const auto &printer = m_dokumente->context()->printer;
    QSizeF blatt(dokument->Width(prnTWIPS), dokument->Height(prnTWIPS));
    if (printer) {
        printer->setOrientation(hoch ? spooler::PrinterProvider::Portrait : spooler::PrinterProvider::Landscape);
        const spooler::PrinterGeometry geometrie = printer->geometry();
        if (geometrie.PageWidth > 0 && geometrie.PageHeight > 0)
            blatt = QSizeF(geometrie.PageWidth, geometrie.PageHeight);
    }
    m_seite->setPageExtent(blatt);

    m_aktuelleSeite = seitenIndex;
    m_seitenzahl = seiten->Count();
    m_seitenzahlen->setText(QStringLiteral("Seite ") + dreistellig(m_aktuelleSeite) + QStringLiteral(" von ") +
                            dreistellig(m_seitenzahl));

    seite->DoPrint(m_seite->Page());
    m_seite->Resize();
    // A page of the other orientation needs other scroll bars.
    XX_Layout();
}

void fDruckvorschau::tbarMain_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    if (k == QLatin1String("first")) {
        ZeigeSeite(m_aktuellesDokument, 1);
    } else if (k == QLatin1String("prev")) {
        if (m_aktuelleSeite > 1)
            ZeigeSeite(m_aktuellesDokument, m_aktuelleSeite - 1);
    } else if (k == QLatin1String("next")) {
        if (m_aktuelleSeite < m_seitenzahl) {
            m_zoom->setEditText(QStringLiteral("100%"));
            ZeigeSeite(m_aktuellesDokument, m_aktuelleSeite + 1);
        }
    } else if (k == QLatin1String("last")) {
        if (m_dokumente) {
            if (auto dokument = m_dokumente->Item(m_aktuellesDokument))
                ZeigeSeite(m_aktuellesDokument, dokument->Seiten()->Count());
        }
    } else if (k == QLatin1String("print")) {
        XX_Drucken();
    } else if (k == QLatin1String("close")) {
        reject();
    }
}

void fDruckvorschau::lviewDokumente_Click(QListWidgetItem *item)
{
    m_zoom->setEditText(QStringLiteral("100%"));
    XX_Zoom(-1, -1);
    if (item) {
        bool zahl = false;
        const int index = item->data(Qt::UserRole).toInt(&zahl);
        if (zahl) {
            m_aktuellesDokument = qint16(index);
            ZeigeSeite(m_aktuellesDokument, 1);
        }
    }
    m_tabStopp->setFocus();
}

void fDruckvorschau::XX_Zoom(int zunahme, int abnahme)
{
    const QString text = m_zoom->currentText();
    int zoom = text.endsWith(QLatin1Char('%')) ? conv::CInt(conv::Val(text.chopped(1))) : 0;
    if (zunahme != -1)
        zoom += zunahme;
    if (abnahme != -1)
        zoom -= abnahme;
    m_seite->setZoom(qint16(zoom));
    m_seite->Resize();
    XX_Layout();
    m_zoom->setEditText(QString::number(zoom) + QLatin1Char('%'));
    m_tabStopp->setFocus();
}

void fDruckvorschau::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    XX_Layout();
}

void fDruckvorschau::XX_Layout()
{
    const int innenBreite = width();
    const int innenHoehe = height();
    const int obenHoehe = spooler::pxY(this, ObenHoehe);
    m_oben->setGeometry(0, 0, innenBreite, obenHoehe);
    m_oben->Resize();

    QWidget *container = m_oben->MyContainer();
    const int listeLinks = spooler::pxX(this, ListeLinks) - container->x();
    m_liste->setGeometry(listeLinks, 0, std::max(0, innenBreite - spooler::pxX(this, ListeLinks)), container->height());
    const QSize leiste = m_toolbar->sizeHint();
    m_toolbar->setGeometry(0, 0, std::min(leiste.width(), std::max(0, listeLinks - 4)), leiste.height());
    const int zeile = leiste.height() + 4;
    const QSize zoom = m_zoom->sizeHint();
    m_zoom->setGeometry(std::max(0, listeLinks - zoom.width() - 8), zeile, zoom.width(), zoom.height());
    m_seitenzahlen->setGeometry(4, zeile, std::max(0, m_zoom->x() - 8), zoom.height());

    m_seite->move(m_seite->x(), obenHoehe + spooler::pxY(this, Abstand));

    const bool senkrecht = innenHoehe - obenHoehe - spooler::pxY(this, Abstand) < m_seite->height();
    const bool waagerecht = innenBreite < m_seite->width() + spooler::pxX(this, 240);
    const int vBreite = m_vscroll->sizeHint().width();
    const int hHoehe = m_hscroll->sizeHint().height();
    if (senkrecht) {
        m_vscroll->setGeometry(innenBreite - vBreite - spooler::pxX(this, 5), obenHoehe, vBreite,
                               innenHoehe - obenHoehe - (waagerecht ? hHoehe : 0));
        m_vscroll->setRange(0, int(std::nearbyint((m_seite->DruckHoehe() - 3000) / 3.0)));
        m_vscroll->setPageStep(833);
        m_vscroll->setSingleStep(208);
        m_vscroll->show();
    } else {
        m_vscroll->hide();
    }
    if (waagerecht) {
        m_hscroll->setGeometry(0, innenHoehe - hHoehe - spooler::pxY(this, 5), innenBreite - (senkrecht ? vBreite : 0),
                               hHoehe);
        m_hscroll->setRange(0, int(std::nearbyint((m_seite->DruckBreite() - 3000) / 3.0)));
        m_hscroll->setPageStep(833);
        m_hscroll->setSingleStep(208);
        m_hscroll->show();
    } else {
        m_hscroll->hide();
    }
}

void fDruckvorschau::XX_Scroll(Qt::Orientation richtung)
{
    QScrollBar *leiste = richtung == Qt::Horizontal ? m_hscroll : m_vscroll;
    if (leiste->isHidden())
        return;
    const int wert = leiste->value();
    if (richtung == Qt::Horizontal) {
        if (wert > 0)
            m_seite->move(spooler::pxX(this, -3.0 * wert), m_seite->y());
        else if (wert == leiste->minimum())
            m_seite->move(spooler::pxX(this, Abstand), m_seite->y());
    } else {
        if (wert > 0)
            m_seite->move(m_seite->x(), spooler::pxY(this, -3.0 * wert));
        else if (wert == leiste->minimum())
            m_seite->move(m_seite->x(), spooler::pxY(this, ObenHoehe + Abstand));
    }
    m_tabStopp->setFocus();
}

bool fDruckvorschau::eventFilter(QObject *watched, QEvent *event)
{
    const bool taste = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
                       event->type() == QEvent::ShortcutOverride;
    if ((watched == m_zoom || watched == m_zoom->lineEdit()) && taste)
        return true; // only the list's entries choose a zoom
    if (watched == m_tabStopp && taste) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            switch (key->key()) {
            // Escape closes the preview as its button does.
            case Qt::Key_Escape:
                tbarMain_ButtonClick(QStringLiteral("CLOSE"));
                break;
            case Qt::Key_Left:
                m_hscroll->setValue(m_hscroll->value() - Schritt);
                XX_Scroll(Qt::Horizontal);
                break;
            case Qt::Key_Up:
                m_vscroll->setValue(m_vscroll->value() - Schritt);
                XX_Scroll(Qt::Vertical);
                break;
            case Qt::Key_Right:
                m_hscroll->setValue(m_hscroll->value() + Schritt);
                XX_Scroll(Qt::Horizontal);
                break;
            case Qt::Key_Down:
                m_vscroll->setValue(m_vscroll->value() + Schritt);
                XX_Scroll(Qt::Vertical);
                break;
            case Qt::Key_Plus:
                if (key->modifiers() & Qt::KeypadModifier)
                    XX_Zoom(25, -1);
                break;
            case Qt::Key_Minus:
                XX_Zoom(-1, 25);
                break;
            default:
                break;
            }
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void fDruckvorschau::XX_Drucken()
{
    if (!m_dokumente)
        return;
    fPrinterAuswahl optionen(this);
    optionen.setDokStart(1);
    optionen.setDokEnde(qint16(m_dokumente->Count()));
    if (m_aktuellesDokument >= 1 && m_aktuellesDokument <= m_dokumente->Count())
        optionen.setSeitenzahl(m_dokumente->Item(m_aktuellesDokument)->Seiten()->Count());
    platform::ShowModal(optionen);
    if (optionen.Drucken()) {
        const qint32 kopien = optionen.Kopien();
        const auto &printer = m_dokumente->context()->printer;
        const auto unfinished = [this] {
            spooler::ErrorHandling(m_dokumente->context().get(), 482,
                                   QStringLiteral("Der Druckauftrag konnte nicht beendet werden."), objekt,
                                   QStringLiteral("tbarMain_ButtonClick"));
        };
        // Every document, or the copies of one, is one printout: the PDF printer asks once and writes one file.
        switch (optionen.ArtAuswahl()) {
        case 1:
            m_dokumente->DoPrint(kopien, QStringLiteral("tbarMain_ButtonClick"));
            break;
        case 2: {
            auto dokument = m_dokumente->Item(m_aktuellesDokument);
            if (!dokument)
                break;
            spooler::PrintBatch batch(printer, dokument->Name());
            for (qint32 kopie = 1; kopie <= kopien; ++kopie)
                dokument->DoPrint();
            if (!batch.end())
                unfinished();
            break;
        }
        case 3: {
            auto dokument = m_dokumente->Item(m_aktuellesDokument);
            if (!dokument)
                break;
            auto seiten = dokument->Seiten();
            const fPrinterAuswahl::Seitenbereich bereich = optionen.Seiten();
            const qint32 von = bereich.von;
            const qint32 bis = bereich.bis;
            if (!printer || bereich.leer())
                break;
            spooler::PrintBatch batch(printer, dokument->Name());
            for (qint32 kopie = 1; kopie <= kopien; ++kopie) {
                auto job = printer->beginJob(dokument->Name());
                if (!job)
                    break;
                for (qint32 i = von; i <= bis; ++i) {
                    if (i > von)
                        job->newPage();
                    seiten->Item(i)->DoPrint(job->target());
                }
                if (!job->end())
                    unfinished();
            }
            if (!batch.end())
                unfinished();
            break;
        }
        default:
            break;
        }
    }
    m_tabStopp->setFocus();
}
