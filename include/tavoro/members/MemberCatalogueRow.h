#pragma once
// A member's child row that names an entry of a simple catalogue by its number (honours, functions): it belongs to
// the member record that owns its collection, an entry must be chosen, and a delete leaves one history row that
// names the entry.

#include "pattern/ItemBase.h"

namespace tavoro {

class MemberCatalogueRow : public pattern::ItemBase
{
public:
    struct Catalogue
    {
        const char *art;          // the catalogue's kind in STAMM2
        const char *numberColumn; // the row's column holding the entry's number
        const char *label;        // how the history of a delete names the entry ("Ehrung 5")
        const char *missing;      // the message when no entry is chosen
        bool keepsName;           // the name is read once per number the row holds, else on every call
    };

    MemberCatalogueRow(const pattern::TableLayout &layout, const Catalogue &catalogue);

    // The owning member's key; the stored value only tells whether the row moved to another member.
    qint32 ADR_INR() const;

protected:
    const QVariant &getterValue(int column, QVariant &computed) const override;
    // The entry's name from the catalogue.
    QString entryName() const;
    qint32 entryNumber() const { return intValue(m_numberColumn); }

    void validateRules(ValCollection &messages) const override;
    bool beforeWrite(bool inserting) override;
    void XX_Delete(pattern::HistoryWriter *HisObject) override;
    qint32 historyAdrInr() const override { return ADR_INR(); }

private:
    const Catalogue &m_catalogue;
    int m_numberColumn;
    int m_adrColumn;
    // A kept name is held together with the number it was read for, so that a changed number is looked up anew.
    mutable qint32 m_nameNr = 0;
    mutable QString m_name;
};

} // namespace tavoro
