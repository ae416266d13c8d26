#pragma once
// One printout of a print job: page format, margins, a header and a footer that every page repeats, and the pages
// that fill up as lines are added. The document keeps a running fill level in twips and opens the next page itself
// when a line no longer fits; it prints itself page by page and opens the preview on its job.

#include "spooler/SpoolerTypes.h"

#include <functional>
#include <memory>

class clsDokumente;
class clsInhalte;
class clsSeite;
class clsSeiten;

namespace spooler {
struct SpoolerContext;
}

class clsDokument : public std::enable_shared_from_this<clsDokument>
{
public:
    clsDokument(std::shared_ptr<spooler::SpoolerContext> context, prnSeitenformat Seitenformat);
    ~clsDokument();

    std::shared_ptr<clsDokumente> Parent() const { return m_parent.lock(); }
    void setParent(const std::shared_ptr<clsDokumente> &value) { m_parent = value; }
    qint32 ColIndex() const { return m_colIndex; }
    void setColIndex(qint32 value) { m_colIndex = value; }

    // The page list; created on first use, taking Startseite as it is at that moment.
    std::shared_ptr<clsSeiten> Seiten();
    // Header and footer lists of the document (kinds 1 and 2); filled before the first page exists.
    std::shared_ptr<clsInhalte> Header();
    std::shared_ptr<clsInhalte> Footer();
    qint32 Startseite() const { return m_startseite; }
    void setStartseite(qint32 value) { m_startseite = value; }
    QString Name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    prnSeitenformat Seitenformat() const { return m_seitenformat; }
    void setSeitenformat(prnSeitenformat value) { m_seitenformat = value; }

    // Margins in cm. The top and bottom margins count towards the fill level the moment they are set.
    float RandOben() const { return m_randOben; }
    void setRandOben(float value);
    float RandLinks() const { return m_randLinks; }
    void setRandLinks(float value) { m_randLinks = value; }
    float RandUnten() const { return m_randUnten; }
    void setRandUnten(float value);
    float RandRechts() const { return m_randRechts; }
    void setRandRechts(float value) { m_randRechts = value; }

    // Puts a text line on a page. Seitenzahl 0 or less: the last page (page 1 made when there is none). PosX, PosY
    // in cm, -1 for none. Align 2 centres on PosX, 3 ends at PosX, anything else starts there. NochPlatz receives
    // the room left on the page in twips; it is left alone when the line was refused (the error is recorded).
    void AddTextzeile(const QString &Text, qint16 Seitenzahl, const QString &FontName, qint16 FontSize, bool Bold,
                      bool Italic, bool Underline, bool LineFeed, float PosX, float PosY, qint16 Align,
                      qint32 *NochPlatz = nullptr);
    // Whether `Zeilen` more lines of that size, each ended by a line feed, all stand on the current page: a block that
    // must not be parted (a total's caption above its figure) is begun on the next page when they do not.
    bool HatPlatzFuer(int Zeilen, qint16 FontSize);
    // A rule from (X1, Y1) to (X2, Y2) in cm, -1 for the drawing position when the page is drawn. It takes no room
    // and never breaks a page.
    void AddGrafik(float X1, float Y1, float X2, float Y2, bool Doppelt, qint16 Seitenzahl);

    // The sheet of the document's format, in cm or twips; 0 for any other unit.
    double Height(int Einheit) const;
    double Width(int Einheit) const;

    // Prints every page on the current printer as one job, each page on its own sheet; nothing when the user
    // cancelled the job's printer choice.
    void DoPrint();
    // Called each time the whole document went to the printer (not for a preview, nor for a range of its pages):
    // what a printout records of itself (page counts, printed marks) is stored only once it is on paper.
    void setAfterPrint(std::function<void()> handler) { m_afterPrint = std::move(handler); }
    // Opens the preview on the whole job (document 1, page 1 first); nothing when the user cancelled the job's
    // printer choice.
    void Preview();

    qint32 AktuelleSeite() const { return m_aktuelleSeite; }
    // Recomputes the fill level of the current page: both margins, the page's header and footer.
    void InitializeKoordinaten();
    // The fill level of the current page in twips.
    float Y() const { return m_y; }

    // Index of the page the last line or rule went to (0 before the first page); set by the page list.
    qint32 currentPage() const { return m_currentPage; }
    void setCurrentPage(qint32 value) { m_currentPage = value; }
    const std::shared_ptr<spooler::SpoolerContext> &context() const { return m_context; }
    // The fill level at which a page is full: the printable height and top offset of the current printer in the
    // document's orientation (twips).
    double Seitenlimit() const;

private:
    // Whether the job this document belongs to was cancelled at its printer choice.
    bool abgebrochen() const;
    std::shared_ptr<clsSeite> XX_Seite(qint16 Seitenzahl, const QString &routine);

    std::shared_ptr<spooler::SpoolerContext> m_context;
    std::weak_ptr<clsDokumente> m_parent;
    qint32 m_colIndex = 0;
    std::shared_ptr<clsSeiten> m_seiten;
    std::shared_ptr<clsInhalte> m_footer;
    std::shared_ptr<clsInhalte> m_header;
    qint32 m_currentPage = 0;
    prnSeitenformat m_seitenformat;
    float m_randOben = 0;
    float m_randUnten = 0;
    float m_randRechts = 0;
    float m_randLinks = 0;
    QString m_name;
    qint32 m_startseite = 0;
    qint32 m_aktuelleSeite = 0;
    float m_x = 0;
    float m_y = 0;
    bool m_koordinatenGesetzt = false;
    std::function<void()> m_afterPrint;
};
