#pragma once
// One entry of the backup or restore catalogue: who made which backup or restore, when, why, and where it lies.
// The catalogue keeps its entries in a file of the club folder, so an entry has no key and is saved with its
// catalogue (clsDASIBACKUP::Apply).

#include "tavoro/core/BackupCatalogEntry.h"

#include "pattern/ItemBase.h"

#define CLSDASIBACKUP_COLUMNS(X)                                                                                       \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(Typ, "TYP", Int32, Std)                                                                                          \
    X(BENUTZER, "BENUTZER", Text, Std)                                                                                 \
    X(DATUM, "DATUM", Date, Std)                                                                                       \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(GRUND, "GRUND", Text, Std)                                                                                       \
    X(SPEICHERORT, "SPEICHERORT", Text, Std)

// The generated accessors of SPEICHERORT are the ones the catalogue entry asks for, and a generated accessor cannot be
// marked as overriding.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
class clsDASIBACKUPItem : public pattern::ItemBase, public BackupCatalogEntry
{
public:
    enum Column { CLSDASIBACKUP_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSDASIBACKUP_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsDASIBACKUPItem();

    CLSDASIBACKUP_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    qint32 ColIndex() const override { return ItemBase::ColIndex(); }
    void removeFromCatalog() override;
    // An entry is saved with its catalogue; a delete only marks it (Status 3) for the catalogue's next Apply.
    void Apply(pattern::HistoryWriter *HisObject = nullptr) override;

    // The entry as its catalogue file last held it ("" for an entry the file does not hold yet): the catalogue's
    // Apply finds the entry's line by it.
    QString fileText() const { return m_fileText; }
    void setFileText(const QString &text) { m_fileText = text; }

private:
    QString m_fileText;
};
#ifdef __clang__
#pragma clang diagnostic pop
#endif
