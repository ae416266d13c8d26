/*
 * Draws one page onto a print target, a printer or another surface. DoPrint turns margins and
 * printer offsets into the drawing position m_x and m_y, then runs header, contents and footer
 * through the same element loop. Text lines move that position on, so a line without coordinates
 * of its own continues where the one before it stopped, even across the three lists. Bold and
 * italic markup is carried in members from line to line in the same way.
 */
#include "spooler/clsSeite.h"

#include "basAllgemein.h"
#include "Masse.h"
#include "spooler/clsDokument.h"
#include "spooler/clsGrafik.h"
#include "spooler/clsInhalte.h"
#include "spooler/clsSeiten.h"
#include "spooler/clsTextzeile.h"
#include "spooler/PrinterProvider.h"
#include "spooler/PrintTarget.h"
#include "SpoolerContext.h"

#include <cmath>

clsSeite::~clsSeite() = default;

std::shared_ptr<clsInhalte> clsSeite::Inhalte()
{
    // Made on first access, not in a constructor, because shared_from_this needs a shared pointer
    // that already owns the page. Header and Footer follow the same pattern.
    if (!m_inhalte) {
        m_inhalte = std::make_shared<clsInhalte>();
        m_inhalte->setParent(shared_from_this());
        m_inhalte->setTyp(clsInhalte::Inhalt);
    }
    return m_inhalte;
}

std::shared_ptr<clsInhalte> clsSeite::Header()
{
    if (!m_header) {
        m_header = std::make_shared<clsInhalte>();
        m_header->setParent(shared_from_this());
        m_header->setTyp(clsInhalte::Kopf);
    }
    return m_header;
}

std::shared_ptr<clsInhalte> clsSeite::Footer()
{
    if (!m_footer) {
        m_footer = std::make_shared<clsInhalte>();
        m_footer->setParent(shared_from_this());
        m_footer->setTyp(clsInhalte::Fuss);
    }
    return m_footer;
}

qint32 clsSeite::GedruckteSeitenzahl() const
{
    return m_startseite > 0 ? m_startseite + m_colIndex : m_colIndex;
}

std::shared_ptr<clsDokument> clsSeite::dokument() const
{
    // Null once the page's collection or its document is gone; DoPrint then draws nothing.
    auto seiten = m_parent.lock();
    return seiten ? seiten->Parent() : nullptr;
}

void clsSeite::InitializeKoordinaten(spooler::PrintTarget &Target)
{
    auto doc = dokument();
    if (!doc)
        return;
    // The offsets come from the printer as it stands, whatever the target.
    const auto &printer = doc->context()->printer;
    const spooler::PrinterGeometry geometrie = printer ? printer->geometry() : spooler::PrinterGeometry{};
    m_offsetLeft = qint32(std::nearbyint(geometrie.OffsetLeft));
    m_offsetTop = qint32(std::nearbyint(geometrie.OffsetTop));
    m_x = doc->RandLinks() * spooler::TwipsPerCm;
    m_y = doc->RandOben() * spooler::TwipsPerCm;
    // A printer counts from the corner of its printable area, not of the sheet, so the unprintable
    // edge comes off the margin: a margin of 1134 twips with an offset of 240 starts at 894.
    if (Target.isPrinter()) {
        m_x -= float(m_offsetLeft);
        m_y -= float(m_offsetTop);
    }
}

void clsSeite::DoPrint(spooler::PrintTarget &Target)
{
    auto doc = dokument();
    if (!doc)
        return;
    InitializeKoordinaten(Target);
    Target.setCurrentY(m_y);
    // Markup open at the end of the last drawing must not change this one: the preview and the print of a page
    // show the same.
    m_boldMarkup = false;
    m_italicMarkup = false;

    // Asking the page for its header makes an empty list if there is none; its Count() of 0 then
    // selects the document's header. The footer is chosen likewise.
    auto header = Header()->Count() > 0 ? Header() : doc->Header();
    XX_PrintInhalte(*header, Target);
    if (m_inhalte)
        XX_PrintInhalte(*m_inhalte, Target);
    auto footer = Footer()->Count() > 0 ? Footer() : doc->Footer();
    XX_PrintInhalte(*footer, Target);
}

bool clsSeite::XX_PrintInhalte(clsInhalte &liste, spooler::PrintTarget &Target)
{
    for (const auto &element : liste.items()) {
        // Typ() alone decides the static cast, so the type an element reports must match its
        // class. Whatever is not prnTextzeile is treated as a clsGrafik.
        if (element->Typ() == prnTextzeile)
            XX_PrintTextzeile(static_cast<const clsTextzeile &>(*element), Target);
        else
            XX_PrintGrafik(static_cast<const clsGrafik &>(*element), Target);
    }
    return true;
}

void clsSeite::XX_PrintTextzeile(const clsTextzeile &zeile, spooler::PrintTarget &Target)
{
    spooler::DoEvents();
    auto doc = dokument();
    const bool drucker = Target.isPrinter();

    QString text = zeile.Text();
    static const QString platzhalter = QStringLiteral("[PAGE]");
    // The number is padded to three digits, so page 7 prints as 007. It is put in before the
    // characters are counted, so alignment reckons with the number and not with the placeholder.
    if (text.contains(platzhalter))
        text.replace(platzhalter, QStringLiteral("%1").arg(GedruckteSeitenzahl(), 3, 10, QLatin1Char('0')));
    // A "{" of the text itself stands doubled: it counts as the one character it prints.
    const auto isEscape = [&text](qsizetype at) {
        return text.at(at) == QLatin1Char('{') && at + 1 < text.size() && text.at(at + 1) == QLatin1Char('{');
    };
    qsizetype escapes = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (isEscape(i)) {
            ++escapes;
            i += 2;
        } else {
            // Steps over a token as a whole, like the drawing loop below, so that both find the
            // same escapes. In "{ b}A{{" there are 7 characters and one escape, so n is 6.
            i += text.at(i) == QLatin1Char('{') ? 4 : 1;
        }
    }
    const qsizetype n = text.size() - escapes;

    // -1 stands for a coordinate that is not set; the position left by the previous line then
    // stays in force.
    if (zeile.PosX() != -1)
        m_x = zeile.PosX() * spooler::TwipsPerCm - (drucker ? float(m_offsetLeft) : 0.0f);
    if (zeile.PosY() != -1)
        m_y = zeile.PosY() * spooler::TwipsPerCm - (drucker ? float(m_offsetTop) : 0.0f);

    // Every printed character advances by the same step, so the width is n times abstand. With n =
    // 10 and a step of 120, alignment 2 moves the start 600 to the left, making m_x the centre,
    // and alignment 3 moves it 1200, making m_x the right edge.
    const int abstand = spooler::zeichenabstand(zeile.FontSize());
    // The markup counts towards the width of an aligned line, although it prints nothing.
    if (zeile.Align() == 2)
        m_x -= float(n) * float(abstand) / 2.0f;
    else if (zeile.Align() == 3)
        m_x -= float(n) * float(abstand);

    spooler::CharStyle style;
    style.FontName = zeile.FontName();
    style.FontSize = zeile.FontSize();
    style.Underline = zeile.Underline();
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) == QLatin1Char('{') && !isEscape(i)) {
            // Four characters from a "{" are a markup token, whatever they are; they print nothing.
            const QStringView token = QStringView(text).mid(i, 4);
            if (token == u"{ b}")
                m_boldMarkup = true;
            else if (token == u"{/b}")
                m_boldMarkup = false;
            else if (token == u"{ i}")
                m_italicMarkup = true;
            else if (token == u"{/i}")
                m_italicMarkup = false;
            i += 4;
            continue;
        }
        // A doubled "{" prints one.
        const qsizetype gelesen = isEscape(i) ? 2 : text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // gelesen is how much text is consumed, laenge how much is printed. "{{" reads 2 and
        // prints 1; a surrogate pair reads and prints 2, so that its halves are not drawn apart.
        const qsizetype laenge = isEscape(i) ? 1 : gelesen;
        // Markup can only add to the style of the line: "{/b}" does not make a line thin that is
        // set bold as a whole.
        style.Bold = m_boldMarkup || zeile.Bold();
        style.Italic = m_italicMarkup || zeile.Italic();
        Target.setCurrentX(m_x);
        Target.setCurrentY(m_y);
        Target.printChar(QStringView(text).mid(i, laenge), style);
        m_x += float(abstand);
        i += gelesen;
    }

    // Without a line feed the position stays behind the last character and the next text joins on.
    // With one, X goes back to the left margin, whatever PosX the line had.
    if (zeile.LineFeed()) {
        m_y += float(spooler::zeilenhoehe(zeile.FontSize()));
        m_x = (doc ? doc->RandLinks() : 0.0f) * spooler::TwipsPerCm - (drucker ? float(m_offsetLeft) : 0.0f);
    }
}

void clsSeite::XX_PrintGrafik(const clsGrafik &grafik, spooler::PrintTarget &Target)
{
    // Unset coordinates come from the target's position, not from m_x and m_y. Neither is changed
    // in the end, so text after a graphic flows as if the graphic were not there.
    const double altX = Target.CurrentX();
    const double altY = Target.CurrentY();
    const bool drucker = Target.isPrinter();
    // Given coordinates are corrected by the printer's offsets like every text, so that a rule stands on paper
    // where the preview shows it; an unset one is the drawing position, which already is in the printer's terms.
    auto koordinate = [&](float wert, double aktuell, qint32 offset) {
        if (wert == -1)
            return aktuell;
        return double(wert * spooler::TwipsPerCm) - (drucker ? double(offset) : 0.0);
    };
    const double x1 = koordinate(grafik.X1(), altX, m_offsetLeft);
    const double y1 = koordinate(grafik.Y1(), altY, m_offsetTop);
    const double x2 = koordinate(grafik.X2(), altX, m_offsetLeft);
    const double y2 = koordinate(grafik.Y2(), altY, m_offsetTop);
    Target.drawLine(x1, y1, x2, y2);
    // The second line is the same one moved down by 50 twips.
    if (grafik.Doppelt())
        Target.drawLine(x1, y1 + 50, x2, y2 + 50);
    Target.setCurrentX(altX);
    Target.setCurrentY(altY);
}
