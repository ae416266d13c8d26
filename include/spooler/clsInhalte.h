#pragma once
// A list of text lines and rules: a page's body, or the header or footer of a page or of a document.

#include "spooler/InhaltsElement.h"

#include <memory>
#include <QString>
#include <vector>

class clsDokument;
class clsSeite;

class clsInhalte : public std::enable_shared_from_this<clsInhalte>
{
public:
    enum Art { Inhalt = 0, Kopf = 1, Fuss = 2 }; // the values of Typ

    clsInhalte() = default;
    ~clsInhalte();

    // The list belongs to a document (its header or footer) or to a page; one of the two is set.
    std::shared_ptr<clsDokument> ParentDokument() const { return m_dokument.lock(); }
    std::shared_ptr<clsSeite> ParentSeite() const { return m_seite.lock(); }
    void setParent(const std::shared_ptr<clsDokument> &value);
    void setParent(const std::shared_ptr<clsSeite> &value);

    // The item at a 1-based position; nullptr and error 7003 for any other index (see SpoolerError).
    std::shared_ptr<InhaltsElement> Item(qint32 Index, spooler::SpoolerError *error = nullptr) const;
    // Appends a text line (prnTextzeile: the text arguments count) or a rule (prnGrafik: X1 to Doppelt count). On a
    // document's header or footer once the document has pages nothing is added: error 7005 (see SpoolerError).
    std::shared_ptr<InhaltsElement> Add(Inhaltstyp Typ, const QString &Text, const QString &FontName, qint16 FontSize,
                                        bool Bold, bool Italic, bool Underline, bool LineFeed, float PosX, float PosY,
                                        qint16 Align, float X1, float Y1, float X2, float Y2, bool Doppelt,
                                        spooler::SpoolerError *error = nullptr);
    qint32 Count() const { return qint32(m_items.size()); }
    // Twips: the line heights of its text lines with line feed. An empty header or footer of a page answers its
    // document's.
    float Height();
    qint16 Typ() const { return m_typ; }
    void setTyp(qint16 value) { m_typ = value; }

    const std::vector<std::shared_ptr<InhaltsElement>> &items() const { return m_items; }

private:
    std::weak_ptr<clsDokument> m_dokument;
    std::weak_ptr<clsSeite> m_seite;
    std::vector<std::shared_ptr<InhaltsElement>> m_items;
    float m_height = 0;
    qint16 m_typ = Inhalt;
};
