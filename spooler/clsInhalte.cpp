/*
 * Keeps an ordered list of text lines and graphics that belongs either to a document, as its
 * header or footer, or to a page. Add builds an element from one flat parameter list, numbers it
 * and links it back to the list; Item hands elements out by that number. Height sums the line
 * feeds of the text lines and keeps the sum until the next Add. The owner has to be set first,
 * since the lock on a document's lists, the error context and the fallback to the document's
 * height are found through it.
 */
#include "spooler/clsInhalte.h"

#include "basAllgemein.h"
#include "Masse.h"
#include "spooler/clsDokument.h"
#include "spooler/clsGrafik.h"
#include "spooler/clsSeite.h"
#include "spooler/clsSeiten.h"
#include "spooler/clsTextzeile.h"

clsInhalte::~clsInhalte() = default;

void clsInhalte::setParent(const std::shared_ptr<clsDokument> &value)
{
    // The two owners exclude each other, so setting one clears the other. Both links are weak: a
    // page holds its lists by shared pointer, and a strong link back would keep the two alive for
    // good.
    m_dokument = value;
    m_seite.reset();
}

void clsInhalte::setParent(const std::shared_ptr<clsSeite> &value)
{
    m_seite = value;
    m_dokument.reset();
}

namespace {
const spooler::SpoolerContext *contextOf(const std::shared_ptr<clsDokument> &dokument,
                                         const std::shared_ptr<clsSeite> &seite)
{
    // A page's list reaches the context by way of page, page collection and document. A break in
    // that chain gives a null context, and the error is raised with that.
    std::shared_ptr<clsDokument> owner = dokument;
    if (!owner && seite) {
        if (auto seiten = seite->Parent())
            owner = seiten->Parent();
    }
    return owner ? owner->context().get() : nullptr;
}
} // namespace

std::shared_ptr<InhaltsElement> clsInhalte::Item(qint32 Index, spooler::SpoolerError *error) const
{
    // Valid indexes run from 1 to Count(): with three elements, 3 reads m_items[2], while 0 and 4
    // raise the error and return null.
    if (Index < 1 || Index > Count()) {
        spooler::raise(contextOf(m_dokument.lock(), m_seite.lock()), error, spooler::ElementNichtGefunden,
                       QStringLiteral("clsInhalte"), QStringLiteral("Item"));
        return nullptr;
    }
    return m_items[size_t(Index - 1)];
}

std::shared_ptr<InhaltsElement> clsInhalte::Add(Inhaltstyp Typ, const QString &Text, const QString &FontName,
                                                qint16 FontSize, bool Bold, bool Italic, bool Underline, bool LineFeed,
                                                float PosX, float PosY, qint16 Align, float X1, float Y1, float X2,
                                                float Y2, bool Doppelt, spooler::SpoolerError *error)
{
    spooler::DoEvents();
    // A document's header and footer are part of every page's fill level, which pages already made have counted.
    if (auto dokument = m_dokument.lock(); dokument && dokument->Seiten()->Count() > 0) {
        spooler::raise(dokument->context().get(), error, spooler::HeaderFooterGesperrt, QStringLiteral("clsInhalte"),
                       QStringLiteral("Add"));
        return nullptr;
    }
    std::shared_ptr<InhaltsElement> element;
    // A type other than prnTextzeile becomes a graphic. Text, font and position are ignored for
    // it, as X1 to Y2 are for a text line.
    if (Typ == prnTextzeile) {
        auto zeile = std::make_shared<clsTextzeile>();
        zeile->setText(Text);
        zeile->setFontName(FontName);
        zeile->setFontSize(FontSize);
        zeile->setBold(Bold);
        zeile->setItalic(Italic);
        zeile->setUnderline(Underline);
        zeile->setLineFeed(LineFeed);
        zeile->setPosX(PosX);
        zeile->setPosY(PosY);
        zeile->setAlign(Align);
        element = zeile;
    } else {
        auto grafik = std::make_shared<clsGrafik>();
        grafik->setX1(X1);
        grafik->setY1(Y1);
        grafik->setX2(X2);
        grafik->setY2(Y2);
        grafik->setDoppelt(Doppelt);
        element = grafik;
    }
    m_items.push_back(element);
    // The element is already in the list, so Count() is its own 1-based number, the one Item
    // expects.
    element->setColIndex(qint16(Count()));
    element->setParent(shared_from_this());
    // 0 marks the kept height as stale, so that Height sums again on its next call.
    m_height = 0;
    return element;
}

float clsInhalte::Height()
{
    if (m_items.empty()) {
        // A page without its own header or footer prints its document's, and so counts its height.
        auto seite = m_seite.lock();
        if (!seite || (m_typ != Kopf && m_typ != Fuss))
            return 0;
        auto seiten = seite->Parent();
        auto dokument = seiten ? seiten->Parent() : nullptr;
        if (!dokument)
            return 0;
        return m_typ == Kopf ? dokument->Header()->Height() : dokument->Footer()->Height();
    }
    if (m_height == 0) {
        float hoehe = 0;
        for (const auto &element : m_items) {
            if (element->Typ() != prnTextzeile)
                continue;
            const auto &zeile = static_cast<const clsTextzeile &>(*element);
            if (zeile.LineFeed())
                hoehe += float(spooler::zeilenhoehe(zeile.FontSize()));
        }
        m_height = hoehe;
    }
    return m_height;
}
