#pragma once
// One account of a fiscal year's chart (table KONTEN). Bookings, tax keys and fixed accounts name an account by
// its number NR, never by its record ID; a sub-account points at the account above it by that account's ID.

#include "pattern/ItemBase.h"
#include "platform/Amount.h"

#include <memory>

class clsDbLayer;
class clsFIBUBUCHUNGEN;
class clsFIBUKONTEN;

#define CLSFIBUKONTEN_COLUMNS(X)                                                                                       \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_ID, "ID_ID", Int32, Std)                                                                                      \
    X(ID_KONTENGRUPPE, "ID_KONTENGRUPPE", Int32, Std)                                                                  \
    X(KEY_KONTENGRUPPE, "KEY_KONTENGRUPPE", Text, Std)                                                                 \
    X(ID_KATEGORIE, "ID_KATEGORIE", Int32, Std)                                                                        \
    X(ID_BWA, "ID_BWA", Int32, Std)                                                                                    \
    X(ID_GUV, "ID_GUV", Int32, Std)                                                                                    \
    X(NR_STEUER, "NR_STEUER", Int32, Std)                                                                              \
    X(nr_kostenstelle, "nr_kostenstelle", Int32, Std)                                                                  \
    X(nr_kostentraeger, "nr_kostentraeger", Int32, Std)                                                                \
    X(NR, "NR", Int32, Std)                                                                                            \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(KTO_ART, "KTO_ART", Int32, Std)                                                                                  \
    X(BIL_GUV, "BIL_GUV", Int32, Std)                                                                                  \
    X(SOLL, "SOLL", Double, Std)                                                                                       \
    X(HABEN, "HABEN", Double, Std)                                                                                     \
    X(NOTIZ, "NOTIZ", Text, Std)                                                                                       \
    X(ETATLFTJAHR, "ETATLFTJAHR", Double, Std)                                                                         \
    X(ETATKOMJAHR, "ETATKOMJAHR", Double, Std)                                                                         \
    X(KZBASIS, "KZBASIS", Bool, Std)                                                                                   \
    X(KZGESPERRT, "KZGESPERRT", Bool, Std)                                                                             \
    X(KZSTANDARD, "KZSTANDARD", Bool, Std)                                                                             \
    X(KZKOSTENSTELLE, "KZKOSTENSTELLE", Bool, Std)                                                                     \
    X(KZKOSTENTRAEGER, "KZKOSTENTRAEGER", Bool, Std)                                                                   \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(GEBUCHT_AM, "GEBUCHT_AM", Date, Std)                                                                             \
    X(KZSTEUERKONTO, "KZSTEUERKONTO", Bool, Std)                                                                       \
    X(ID_HAUSHALT, "ID_HAUSHALT", Int32, Std)                                                                          \
    X(ID_PLANIST, "ID_PLANIST", Int32, Std)                                                                            \
    X(SEITEN_KONTOBLATT, "SEITEN_KONTOBLATT", Int32, Std)                                                              \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsFIBUKONTENItem : public pattern::ItemBase
{
public:
    enum Column { CLSFIBUKONTEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUKONTEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFIBUKONTENItem();
    ~clsFIBUKONTENItem() override;

    CLSFIBUKONTEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // Raises the last-posted date (GEBUCHT_AM) of the account whose column `by` ("NR" or "ID") holds `key` in the
    // year's database to `date`; a later date stays. A raised row is stamped as a save of it would be, so that an
    // account dialog holding it as it was is refused on its save. False when the statement failed (reported).
    static bool RaiseLastPosted(clsDbLayer &year, const QString &by, const QVariant &key, const QVariant &date,
                                const QString &Objekt, const QString &Routine);

    // Sets the accounts' link to a rubric (`link`: ID_GUV, ID_BWA, ID_HAUSHALT or ID_PLANIST) to none where it names
    // one of `rubrics` (an SQL list or statement with plain places for `values`), each account stamped as a save
    // of it would be. False when the statement failed (reported).
    static bool UnlinkRubrics(clsDbLayer &year, const QString &link, const QString &rubrics, const QVariantList &values,
                              const QString &Objekt, const QString &Routine);

    // The sub-accounts of this account by number, read anew on every call.
    std::shared_ptr<clsFIBUKONTEN> Kontenrahmen();
    // Whether any booking of the year names the account, as account, contra account or tax account, posted or not.
    bool IsUsed() const;
    // The bookings that name the account, by date and voucher: posted ones only with KZGebucht; or the rows of SQL.
    // Buchungen reads anew on every call; BuchungenNeu reads on its first call and keeps them (SQL then unused).
    std::shared_ptr<clsFIBUBUCHUNGEN> Buchungen(const QString &SQL = QString(), bool KZGebucht = false);
    std::shared_ptr<clsFIBUBUCHUNGEN> BuchungenNeu(const QString &SQL = QString());

    // The figures an account sheet carries forward from the posted bookings of earlier batches, by the one balance
    // rule; amounts credit positive. Bookings on the year's opening-balance account make the opening value.
    struct Eingangszeile
    {
        QDateTime latest; // the latest document date; invalid when no booking was read
        money::Amount opening;
        money::Amount debit;
        money::Amount credit;
        money::Amount balance; // credit - debit + opening
    };
    // StapelIDs: the batches' IDs joined by ",".
    Eingangszeile GenerateEingangszeilenWerte(const QString &StapelIDs) const;

    // "Billanz" for a balance-sheet account (BIL_GUV 1), else "Gewinn und Verlust".
    QString BillanzGuVText() const;
    // Names for the chart screens; "" when there is none. Account kinds and categories are catalogue entries of
    // the master database (ART 'KTO' and 'KA'); a Key of 0 is taken as kind 1, and the caller's Key holds 1.
    QString KontoartText(qint16 &Key) const;
    QString KategorieText() const;
    QString KostenstellenText() const;
    QString KostentraegerText() const;
    // TYP "nr" (any case): the default tax key's number, "bezeichnung": its name.
    QString SteuerschluesselText(const QString &TYP) const;
    QString AuswertungsrubrikText(qint32 myID) const;
    // The name of the account group with that ID, and of the parent group of the group whose key is Key.
    QString KontotypName(qint32 Key) const;
    QString KategorieName(const QString &Key) const;
    // The name of the parent of the group whose ID is KatName: "0" when that group is stored without a parent,
    // "" when there is no such group, it sits at the top (parent 0), or KatName is no group number.
    QString KategorieID(const QString &KatName) const;
    // The path of the account's group from the top: names joined by " - ".
    QString KontengruppenText() const;

protected:
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;
    void validateRules(ValCollection &messages) const override;
    // An account that bookings name (tax accounts too, named as STEUERKONTO) is not deleted: they would lose it.
    void XX_Delete(pattern::HistoryWriter *HisObject) override;

private:
    // The first column of the first row of the statement on the year's (or the master) database; "" for none.
    QString firstText(clsDbLayer *layer, const QString &sql, const QVariantList &values, const QString &routine) const;

    std::shared_ptr<clsFIBUBUCHUNGEN> m_buchungenNeu;
};
