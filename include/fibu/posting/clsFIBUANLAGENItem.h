#pragma once
// One fixed asset of a fiscal year (table ANLAGEN) with its values on 1 January and 31 December, its depreciation
// method ("linear", else declining balance), rate and residual rule, and four lists of movements read on first use:
// additions, disposals, depreciation entries and depreciation of disposals. Additions and disposals are saved with
// the asset; the asset, its row and all four lists are deleted together.

#include "pattern/ItemBase.h"

#include <memory>

class clsFIBUANLAGENZUABGAENGE;

#define CLSFIBUANLAGEN_COLUMNS(X)                                                                                      \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(INVENTARNUMMER, "INVENTARNUMMER", Int32, Std, pattern::CarriedIntoNextYear)                                      \
    X(BEZEICHNUNG, "BEZEICHNUNG", Text, Std, pattern::CarriedIntoNextYear)                                             \
    X(BILANZPOSTEN, "BILANZPOSTEN", Text, Std, pattern::CarriedIntoNextYear)                                           \
    X(BILANZKONTO, "BILANZKONTO", Int32, Std, pattern::CarriedIntoNextYear)                                            \
    X(GUVKONTO, "GUVKONTO", Int32, Std, pattern::CarriedIntoNextYear)                                                  \
    X(ANSCHAFFUNG_AM, "ANSCHAFFUNG_AM", Date, Std, pattern::CarriedIntoNextYear)                                       \
    X(ANSCHAFFUNG_PREIS, "ANSCHAFFUNG_PREIS", Double, Std, pattern::CarriedIntoNextYear)                               \
    X(LETZTER_ABGANG, "LETZTER_ABGANG", Date, Std)                                                                     \
    X(NUTZUNGSDAUER, "NUTZUNGSDAUER", Int32, Std, pattern::CarriedIntoNextYear)                                        \
    X(AFA_METHODE, "AFA_METHODE", Text, Std, pattern::CarriedIntoNextYear)                                             \
    X(AFA_SATZ, "AFA_SATZ", Double, Std, pattern::CarriedIntoNextYear)                                                 \
    X(AFA_EJ_MONATE, "AFA_EJ_MONATE", Int32, Std)                                                                      \
    X(AFA_EJ_BETRAG, "AFA_EJ_BETRAG", Double, Std)                                                                     \
    X(ANSCHAFFUNGSKOSTEN0101, "ANSCHAFFUNGSKOSTEN0101", Double, Std)                                                   \
    X(AFA0101, "AFA0101", Double, Std)                                                                                 \
    X(BUCHWERT0101, "BUCHWERT0101", Double, Std)                                                                       \
    X(ANSCHAFFUNGSKOSTEN3112, "ANSCHAFFUNGSKOSTEN3112", Double, Std)                                                   \
    X(AFA3112, "AFA3112", Double, Std)                                                                                 \
    X(BUCHWERT3112, "BUCHWERT3112", Double, Std)                                                                       \
    X(AFA_SONDER1_BEZ, "AFA_SONDER1_BEZ", Text, Std)                                                                   \
    X(AFA_SONDER1_BETRAG, "AFA_SONDER1_BETRAG", Double, Std)                                                           \
    X(AFA_SONDER2_BEZ, "AFA_SONDER2_BEZ", Text, Std)                                                                   \
    X(AFA_SONDER2_BETRAG, "AFA_SONDER2_BETRAG", Double, Std)                                                           \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(KZSCHONGEBUCHT, "KZSCHONGEBUCHT", Bool, Std)                                                                     \
    X(KZFORTSCHREIBUNG, "KZFORTSCHREIBUNG", Bool, Std)                                                                 \
    X(ABSCHREIBUNGSART, "ABSCHREIBUNGSART", Int32, Std, pattern::CarriedIntoNextYear)                                  \
    X(KZUMGESTELLT, "KZUMGESTELLT", Bool, Std, pattern::CarriedIntoNextYear)                                           \
    X(KZUEBERTRAGEN, "KZUEBERTRAGEN", Bool, Std)                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsFIBUANLAGENItem : public pattern::ItemBase
{
public:
    enum Column { CLSFIBUANLAGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUANLAGEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFIBUANLAGENItem();
    ~clsFIBUANLAGENItem() override;

    CLSFIBUANLAGEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The movements of each kind, read on first use and kept; empty for an asset not saved yet, never none.
    std::shared_ptr<clsFIBUANLAGENZUABGAENGE> Zugaenge();
    std::shared_ptr<clsFIBUANLAGENZUABGAENGE> Abgaenge();
    std::shared_ptr<clsFIBUANLAGENZUABGAENGE> ZugaengeAFA();
    std::shared_ptr<clsFIBUANLAGENZUABGAENGE> AbgaengeAFA();

    using ItemBase::Apply;
    // A delete is refused, with a notice, while the accounting's books hold what the asset stands for: the
    // depreciation the run booked for it this year, or its book value at the year's start, which the year's opening
    // balances carry. An asset that leaves the club leaves the register by a disposal.
    void Apply(pattern::HistoryWriter *HisObject = nullptr) override;

protected:
    void validateRules(ValCollection &messages) const override;
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;

private:
    // Why the books keep the asset as stored: its depreciation booked this year, or, for an asset the register
    // carried into the year, the value the year's posted opening bookings opened its balance-sheet account with;
    // "" when nothing of it stands in them.
    QString keptByTheBooks() const;
    std::shared_ptr<clsFIBUANLAGENZUABGAENGE> movements(std::shared_ptr<clsFIBUANLAGENZUABGAENGE> &held, qint32 art);

    std::shared_ptr<clsFIBUANLAGENZUABGAENGE> m_zugaenge;
    std::shared_ptr<clsFIBUANLAGENZUABGAENGE> m_abgaenge;
    std::shared_ptr<clsFIBUANLAGENZUABGAENGE> m_zugaengeAFA;
    std::shared_ptr<clsFIBUANLAGENZUABGAENGE> m_abgaengeAFA;
};
