#include "spooler/clsDokument.h"

#include "basAllgemein.h"
#include "Masse.h"
#include "platform/MessageBoxes.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsInhalte.h"
#include "spooler/clsSeite.h"
#include "spooler/clsSeiten.h"
#include "spooler/PrinterProvider.h"
#include "spooler/SpoolerWindows.h"

#include "SpoolerContext.h"
#include <algorithm>

#include <cmath>

namespace {
const QString objekt = QStringLiteral("clsDokument");

// Basic's CLng: half to even.
qint32 clng(double value)
{
    return qint32(std::nearbyint(value));
}
} // namespace

clsDokument::clsDokument(std::shared_ptr<spooler::SpoolerContext> context, prnSeitenformat Seitenformat)
    : m_context(std::move(context)), m_seitenformat(Seitenformat)
{}

clsDokument::~clsDokument() = default;

std::shared_ptr<clsSeiten> clsDokument::Seiten()
{
    if (!m_seiten) {
        m_seiten = std::make_shared<clsSeiten>();
        m_seiten->setParent(shared_from_this());
        m_seiten->setStartseite(m_startseite);
    }
    return m_seiten;
}

std::shared_ptr<clsInhalte> clsDokument::Header()
{
    if (!m_header) {
        m_header = std::make_shared<clsInhalte>();
        m_header->setParent(shared_from_this());
        m_header->setTyp(clsInhalte::Kopf);
    }
    return m_header;
}

std::shared_ptr<clsInhalte> clsDokument::Footer()
{
    if (!m_footer) {
        m_footer = std::make_shared<clsInhalte>();
        m_footer->setParent(shared_from_this());
        m_footer->setTyp(clsInhalte::Fuss);
    }
    return m_footer;
}

void clsDokument::setRandOben(float value)
{
    m_randOben = value;
    m_y += value * spooler::TwipsPerCm;
}

void clsDokument::setRandUnten(float value)
{
    m_randUnten = value;
    m_y += value * spooler::TwipsPerCm;
}

void clsDokument::InitializeKoordinaten()
{
    m_x = 0;
    m_y = 0;
    setRandLinks(m_randLinks);
    setRandOben(m_randOben);
    setRandUnten(m_randUnten);
    m_koordinatenGesetzt = true;

    spooler::SpoolerError error;
    auto seite = Seiten()->Item(m_currentPage, &error);
    if (!seite) {
        spooler::ErrorHandling(m_context.get(), error, objekt, QStringLiteral("InitializeKoordinaten"));
        return;
    }
    m_y += seite->Header()->Height() + seite->Footer()->Height();
}

double clsDokument::Seitenlimit() const
{
    // The document's own orientation counts, not the one the printer was last left in by a preview or a print:
    // the long side of the printable area for portrait pages, the short side for landscape pages.
    if (!m_context->printer)
        return 0;
    const spooler::PrinterGeometry portrait = m_context->printer->geometry(spooler::PrinterProvider::Portrait);
    if (m_seitenformat == prnDINA4Quer)
        return clng(portrait.PrintableWidth) + clng(portrait.OffsetLeft);
    return clng(portrait.PrintableHeight) + clng(portrait.OffsetTop);
}

std::shared_ptr<clsSeite> clsDokument::XX_Seite(qint16 Seitenzahl, const QString &routine)
{
    auto seiten = Seiten();
    std::shared_ptr<clsSeite> seite;
    if (Seitenzahl <= 0) {
        if (seiten->Count() == 0)
            seiten->Add();
        seite = seiten->Item(seiten->Count());
    } else {
        spooler::SpoolerError error;
        seite = seiten->Item(Seitenzahl, &error);
        if (!seite) {
            spooler::ErrorHandling(m_context.get(), error, objekt, routine);
            return nullptr;
        }
    }
    m_currentPage = seite->ColIndex();
    return seite;
}

void clsDokument::AddTextzeile(const QString &Text, qint16 Seitenzahl, const QString &FontName, qint16 FontSize,
                               bool Bold, bool Italic, bool Underline, bool LineFeed, float PosX, float PosY,
                               qint16 Align, qint32 *NochPlatz)
{
    auto seite = XX_Seite(Seitenzahl, QStringLiteral("AddTextzeile"));
    if (!seite)
        return;
    if (!m_koordinatenGesetzt)
        InitializeKoordinaten();

    // The measuring pass: the position follows the fixed widths; a line with its own height sets the fill level.
    if (!Text.isEmpty()) {
        const int breite = spooler::messbreite(FontSize);
        for (qsizetype i = 0; i < Text.size(); ++i) {
            if (PosY > -1)
                m_y = PosY * spooler::TwipsPerCm;
            m_x += float(breite);
        }
        if (LineFeed)
            m_x = m_randLinks * spooler::TwipsPerCm;
    }

    const double limit = Seitenlimit();
    if (double(m_y) > limit) {
        // Spacing at the foot of a full page is no content: a blank text opens no page (a printout would end with
        // a page of nothing but its header). The next text that shows opens it.
        if (Text.trimmed().isEmpty() && !Underline) {
            if (NochPlatz)
                *NochPlatz = clng(limit - double(m_y));
            return;
        }
        if (seite->ColIndex() != Seiten()->Count()) {
            spooler::ErrorHandling(m_context.get(), spooler::SeitenendeErreicht,
                                   spooler::fehlerText(spooler::SeitenendeErreicht), objekt,
                                   QStringLiteral("AddTextzeile"));
            return;
        }
        Seiten()->Add();
        seite = Seiten()->Item(Seiten()->Count());
        InitializeKoordinaten();
    } else {
        seite->setCurrentX(clng(m_x));
        seite->setCurrentY(clng(m_y));
    }

    seite->Inhalte()->Add(prnTextzeile, Text, FontName, FontSize, Bold, Italic, Underline, LineFeed, PosX, PosY, Align,
                          -1, -1, -1, -1, false);
    m_aktuelleSeite = m_startseite > 0 ? m_startseite + seite->ColIndex() : seite->ColIndex();
    if (LineFeed)
        m_y += float(spooler::zeilenhoehe(FontSize));
    if (NochPlatz)
        *NochPlatz = clng(limit - double(m_y));
}

bool clsDokument::HatPlatzFuer(int Zeilen, qint16 FontSize)
{
    // Nothing written yet: the lines begin the first page.
    if (!m_koordinatenGesetzt)
        return true;
    // A text goes on the page while the fill level before it has not passed the limit: the last of the lines stands
    // there when the lines before it leave the level at the limit at most.
    const double vorDerLetzten = double(m_y) + double(std::max(Zeilen - 1, 0)) * spooler::zeilenhoehe(FontSize);
    return vorDerLetzten <= Seitenlimit();
}

void clsDokument::AddGrafik(float X1, float Y1, float X2, float Y2, bool Doppelt, qint16 Seitenzahl)
{
    auto seite = XX_Seite(Seitenzahl, QStringLiteral("AddGrafik"));
    if (!seite)
        return;
    seite->Inhalte()->Add(prnGrafik, QString(), QStringLiteral("Courier New"), 10, false, false, false, true, -1, -1, 1,
                          X1, Y1, X2, Y2, Doppelt);
}

double clsDokument::Height(int Einheit) const
{
    if (m_seitenformat != prnDINA4Hoch && m_seitenformat != prnDINA4Quer)
        return 0;
    const double cm = spooler::blattgroesse(m_seitenformat).hoehe;
    return Einheit == prnCM ? cm : Einheit == prnTWIPS ? cm * spooler::TwipsPerCm : 0;
}

double clsDokument::Width(int Einheit) const
{
    if (m_seitenformat != prnDINA4Hoch && m_seitenformat != prnDINA4Quer)
        return 0;
    const double cm = spooler::blattgroesse(m_seitenformat).breite;
    return Einheit == prnCM ? cm : Einheit == prnTWIPS ? cm * spooler::TwipsPerCm : 0;
}

bool clsDokument::abgebrochen() const
{
    const std::shared_ptr<clsDokumente> job = Parent();
    return job && job->Abgebrochen();
}

void clsDokument::DoPrint()
{
    const auto &printer = m_context->printer;
    auto seiten = Seiten();
    if (!printer || seiten->Count() == 0 || abgebrochen())
        return;
    const int orientation =
        m_seitenformat == prnDINA4Hoch ? spooler::PrinterProvider::Portrait : spooler::PrinterProvider::Landscape;
    printer->setOrientation(orientation);
    auto job = printer->beginJob(m_name);
    if (!job)
        return;
    for (qint32 i = 1; i <= seiten->Count(); ++i) {
        // Each page on its own sheet, and no empty sheet after the last.
        if (i > 1)
            job->newPage();
        seiten->Item(i)->DoPrint(job->target());
    }
    if (!job->end()) {
        spooler::ErrorHandling(m_context.get(), 482, QStringLiteral("Der Druckauftrag konnte nicht beendet werden."),
                               objekt, QStringLiteral("DoPrint"));
        return;
    }
    if (m_afterPrint)
        m_afterPrint();
}

void clsDokument::Preview()
{
    const auto &printer = m_context->printer;
    if (!printer || printer->printers().isEmpty()) {
        platform::MsgBox(QStringLiteral("Auf Ihrem Computer sind keine Drucker installiert. Der Ausdruck kann nicht "
                                        "gestartet werden."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    // The user cancelled the printer choice: the job ends there.
    if (abgebrochen())
        return;
    spooler::showPreview(Parent());
}
