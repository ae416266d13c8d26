#pragma once
// One client of the accounting: address, VAT return and tax office, fiscal year, posting switches and DATEV
// numbers. A new client is saved with its folder and first fiscal year, and the user then chooses where its chart of
// accounts comes from; every save restarts the accounting window.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

class basisCheckbox;
class basisTextbox;
class clsFIBUMANDANTENItem;

namespace accounting::window {

class fFIBUMandant : public forms::EditDialog
{
    Q_OBJECT
public:
    struct Fields
    {
        basisTextbox *txtVereinsname, *txtMandant, *txtSTRASSE, *txtPLZ, *txtOrt, *txtANSPRECHPARTNER;
        basisTextbox *txtUSTVORINTERVALL, *txtFinanzamt, *txtSteuernummer, *txtWirtschaftsjahrVom;
        basisTextbox *txtWirtschaftsjahrBis, *txtErstesBuchungsjahr, *txtWKZ, *txtDATEV_BERATERNR;
        basisTextbox *txtDATEV_MANDANTENNR, *txtDATEV_KONTROLLZAHL, *txtDATEV_BERATERNAME;
        basisCheckbox *chkKZUSTVOR, *chkUmsatzsteuer, *chkOffenePosten, *chkKostenstellen;
    };

    explicit fFIBUMandant(QWidget *parent = nullptr);
    // A new client (status new) takes the defaults of a new client before it is shown.
    void setParentObj(const std::shared_ptr<clsFIBUMANDANTENItem> &client);
    std::shared_ptr<clsFIBUMANDANTENItem> ParentObj() const;
    void setReadOnly(bool value) override;
    const Fields &fields() const { return m_fields; }

    // Whether consultant number minus client number is the control number, each a whole number.
    static bool DatevdatenOK(const QString &beraterNr, const QString &mandantenNr, const QString &kontrollzahl);
    // The name of a client's first fiscal year: the year of the first day, and the next one after "/" when the
    // fiscal year does not begin on 01.01.
    static QString firstYearName(const QString &wjVon, const QString &wjBis, const QDate &erstesBj);

private:
    std::shared_ptr<clsFIBUMANDANTENItem> client() const;
    // What the design locks whatever the read-only state: the club's name; fiscal year, first year and currency of
    // a client that exists; the interval while no VAT return is made.
    void applyLocks();
    void chkKZUSTVOR_Click();
    bool checkDatev();
    void write();
    // After a new client was saved: the base of its chart of accounts.
    void takeOverChart(clsFIBUMANDANTENItem &client);

    forms::Binder m_binder;
    Fields m_fields{};
    bool m_wasNew = false;
};

} // namespace accounting::window
