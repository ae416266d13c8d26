#pragma once
// One page: its body and, when it has its own, header and footer. A page draws itself onto any target with one
// routine; every character is placed on its own at the fixed pitch of its size.

#include "spooler/SpoolerTypes.h"

#include <memory>

class clsDokument;
class clsGrafik;
class clsInhalte;
class clsSeiten;
class clsTextzeile;

namespace spooler {
class PrintTarget;
}

class clsSeite : public std::enable_shared_from_this<clsSeite>
{
public:
    clsSeite() = default;
    ~clsSeite();

    std::shared_ptr<clsSeiten> Parent() const { return m_parent.lock(); }
    void setParent(const std::shared_ptr<clsSeiten> &value) { m_parent = value; }
    qint32 ColIndex() const { return m_colIndex; }
    void setColIndex(qint32 value) { m_colIndex = value; }
    // Where the last line that fitted left the fill level; written by the document, read by nothing here.
    qint32 CurrentX() const { return m_currentX; }
    void setCurrentX(qint32 value) { m_currentX = value; }
    qint32 CurrentY() const { return m_currentY; }
    void setCurrentY(qint32 value) { m_currentY = value; }
    qint32 Startseite() const { return m_startseite; }
    void setStartseite(qint32 value) { m_startseite = value; }

    std::shared_ptr<clsInhalte> Inhalte();
    std::shared_ptr<clsInhalte> Header();
    std::shared_ptr<clsInhalte> Footer();
    // The page's index.
    qint32 Seitenzahl() const { return m_colIndex; }
    // The number printed for "[PAGE]": Startseite + index when Startseite is above 0, else the index.
    qint32 GedruckteSeitenzahl() const;

    // Draws header (the page's own, else the document's), body and footer (likewise) onto the target.
    void DoPrint(spooler::PrintTarget &Target);
    // The drawing position at the top left margin; on the printer less its unprintable offsets.
    void InitializeKoordinaten(spooler::PrintTarget &Target);

    bool boldMarkup() const { return m_boldMarkup; }
    bool italicMarkup() const { return m_italicMarkup; }

private:
    std::shared_ptr<clsDokument> dokument() const;
    bool XX_PrintInhalte(clsInhalte &liste, spooler::PrintTarget &Target);
    void XX_PrintTextzeile(const clsTextzeile &zeile, spooler::PrintTarget &Target);
    void XX_PrintGrafik(const clsGrafik &grafik, spooler::PrintTarget &Target);

    std::weak_ptr<clsSeiten> m_parent;
    qint32 m_colIndex = 0;
    qint32 m_currentX = 0;
    qint32 m_currentY = 0;
    std::shared_ptr<clsInhalte> m_inhalte;
    std::shared_ptr<clsInhalte> m_header;
    std::shared_ptr<clsInhalte> m_footer;
    qint32 m_startseite = 0;
    // Markup switches bold and italic for the rest of the page, across lines, while the page is drawn.
    bool m_italicMarkup = false;
    bool m_boldMarkup = false;
    float m_x = 0;
    float m_y = 0;
    qint32 m_offsetTop = 0;
    qint32 m_offsetLeft = 0;
};
