#pragma once
// A label or card format (table ETIKETTEN): rows and labels per row of a sheet, the label's size, the sheet's
// margins, the gaps between labels and a label's inner margins in centimetres; for cards the validity date and
// whether the birth date is printed. The inner margins read as fixed values whatever was stored or set.

#include "pattern/ItemBase.h"

#include <memory>

class clsTXDOKUMENTE_DATASOURCE;

// In the order of the insert statement.
#define CLSETIKETTEN_COLUMNS(X)                                                                                        \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(CAPTION, "CAPTION", Text, Std)                                                                                   \
    X(KEY, "KEY", Text, Std)                                                                                           \
    X(ANZBAHNEN, "ANZBAHNEN", Double, Std)                                                                             \
    X(ANZETIKETTENPROBAHN, "ANZETIKETTENPROBAHN", Double, Std)                                                         \
    X(ETIKETTENHOEHE, "ETIKETTENHOEHE", Double, Std)                                                                   \
    X(ETIKETTENBREITE, "ETIKETTENBREITE", Double, Std)                                                                 \
    X(RANDLINKS, "RANDLINKS", Double, Std)                                                                             \
    X(RANDOBEN, "RANDOBEN", Double, Std)                                                                               \
    X(RANDRECHTS, "RANDRECHTS", Double, Std)                                                                           \
    X(RANDUNTEN, "RANDUNTEN", Double, Std)                                                                             \
    X(ABSTANDVERTIKAL, "ABSTANDVERTIKAL", Double, Std)                                                                 \
    X(ABSTANDHORIZONTAL, "ABSTANDHORIZONTAL", Double, Std)                                                             \
    X(INNENRANDLINKS, "INNENRANDLINKS", Double, Own)                                                                   \
    X(INNENRANDRECHTS, "INNENRANDRECHTS", Double, Own)                                                                 \
    X(INNENRANDOBEN, "INNENRANDOBEN", Double, Own)                                                                     \
    X(INNENRANDUNTEN, "INNENRANDUNTEN", Double, Own)                                                                   \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(Typ, "TYP", Int32, Std)                                                                                          \
    X(KZGEBURTSTAG, "KZGEBURTSTAG", Bool, Std)                                                                         \
    X(GUELTIGBIS, "GUELTIGBIS", Date, Std)                                                                             \
    X(SCHRIFTGRAD, "SCHRIFTGRAD", Int32, Std)

class clsETIKETTENItem : public pattern::ItemBase
{
public:
    enum Column { CLSETIKETTEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSETIKETTEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsETIKETTENItem();
    ~clsETIKETTENItem() override;

    // What one print run takes besides the stored format; none of it is stored.
    QString Verein;              // the club's name that begins every sender line
    QString Absender;            // the sender text after it
    bool KZDruckMitglNr = false; // print the member number

    // The merge rows of the run's addresses, kept in memory only; empty until LoadDataSource fills it.
    std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> Datasource();
    // Appends one row per address (Data: an address item or a collection of them) with its name and address:
    // with AdressArt 1 the alternative address when its name, street, postcode and town are entered.
    void LoadDataSource(QObject *Data, qint16 AdressArt = 0);

    CLSETIKETTEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The inner margins every format prints with; the stored values are not read.
    double INNENRANDLINKS() const { return 0.4; }
    double INNENRANDRECHTS() const { return 0.5; }
    double INNENRANDOBEN() const { return 0.5; }
    double INNENRANDUNTEN() const { return 0.5; }

protected:
    // Reads of the margins by position give the fixed ones too, and so does the stored row: a save writes the
    // getter's values.
    const QVariant &getterValue(int column, QVariant &computed) const override;

private:
    std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> m_datasource;
};
