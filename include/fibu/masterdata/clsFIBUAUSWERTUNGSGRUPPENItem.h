#pragma once
// One rubric of a fiscal year's evaluation trees (table AUSWERTUNGSGRUPPEN): ART 1 profit and loss ("guv"), 2
// business evaluation ("bwa"), 3 budget plan ("hh"), 4 plan/actual ("pi"). A child has its parent's kind and a
// dotted key that starts with the kind digit; an account stands on at most one rubric per kind (ID_GUV, ID_BWA,
// ID_HAUSHALT, ID_PLANIST of KONTEN). The rubric's balances follow the accounting's one balance rule.

#include "pattern/ItemBase.h"
#include "platform/Amount.h"

#include <memory>
#include <QDate>

class clsFIBUAUSWERTUNGSGRUPPEN;
class clsFIBUKONTEN;
class clsFIBUPLANBETRAEGE;
class clsFIBUPLANBETRAEGEItem;

#define CLSFIBUAUSWERTUNGSGRUPPEN_COLUMNS(X)                                                                           \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_ID, "ID_ID", Int32, Std)                                                                                      \
    X(ART, "ART", Int32, Std)                                                                                          \
    X(Key, "KEY", Text, Std)                                                                                           \
    X(KEYZAEHLER, "KEYZAEHLER", Int32, Std)                                                                            \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(KZSTANDARD, "KZSTANDARD", Bool, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(TYP, "TYP", Int32, Std)

class clsFIBUAUSWERTUNGSGRUPPENItem : public pattern::ItemBase
{
public:
    enum Column { CLSFIBUAUSWERTUNGSGRUPPEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUAUSWERTUNGSGRUPPEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFIBUAUSWERTUNGSGRUPPENItem();
    ~clsFIBUAUSWERTUNGSGRUPPENItem() override;

    CLSFIBUAUSWERTUNGSGRUPPEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The children of this rubric in one kind by name, read on first use and kept. Rubrics added to them become
    // children of this rubric; a rubric of kind 3 or 4 saves its list of its own kind with itself.
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> AuswertungsrubrikenGUV();
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> AuswertungsrubrikenBWA();
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> AuswertungsrubrikenHH();
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> AuswertungsrubrikenPI();
    // The children of this rubric's kind by name, read anew; Gefiltert: only those with a counterpart of the same
    // key (after the kind digit) and name in kinds 1, 3 and 4.
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> Auswertungsgruppen(bool Gefiltert = false);
    // The accounts on this rubric for the kind text "guv", "bwa", "hh" or "pi" (any case) by number; every account
    // of the year for any other text. Read anew.
    std::shared_ptr<clsFIBUKONTEN> Konten(const QString &ART);
    // The rubric's planned amounts by year, read anew; the amount of one year, none when there is none.
    std::shared_ptr<clsFIBUPLANBETRAEGE> Planbetraege();
    std::shared_ptr<clsFIBUPLANBETRAEGEItem> PlanbetragItem(qint32 MyJAHR);
    // The key for a new child of the rubric IDParent with the key KeyParent (clsDbLayer::NextChildKey).
    QString GetNextKey(const QString &KeyParent, qint32 IDParent);
    // The rename after editing a tree label: saved at once, without history.
    void KontenGruppenNameSetzen(const QString &Text);

    // The balance of the rubric's accounts for the kind text, credit positive, by the root's GetSaldo over the
    // current fiscal year: bookings from VON to BIS when both are given, Gebucht as GetSaldo takes it. 0, with an
    // error entry, without a current fiscal year.
    money::Amount MySaldo(const QString &ART, const QDate &VON, const QDate &BIS, qint16 Gebucht);
    // Adds to Summe the MySaldo of every rubric below Punkt (not Punkt's own), depth first.
    void MyGlobalSaldo(clsFIBUAUSWERTUNGSGRUPPENItem &Punkt, money::Amount &Summe, const QString &ART, const QDate &VON,
                       const QDate &BIS, qint16 Gebucht);
    // Adds to Summe the planned amount for JAHR of every rubric below Punkt (not Punkt's own).
    void MyPlanjahrSaldo(clsFIBUAUSWERTUNGSGRUPPENItem &Punkt, money::Amount &Summe, const QString &ART, qint32 JAHR);

protected:
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;
    bool beforeWrite(bool inserting) override;
    // The rubric goes with its whole subtree, and the accounts' links to any of them are reset with it.
    void XX_Delete(pattern::HistoryWriter *HisObject) override;

private:
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> &kindSlot(qint32 kind);
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> kindChildren(qint32 kind);

    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> m_guv;
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> m_bwa;
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> m_hh;
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> m_pi;
};
