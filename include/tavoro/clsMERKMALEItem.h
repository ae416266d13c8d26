#pragma once
// One characteristic attached to a member: an entry of the catalogue of characteristics (STAMM2, kind "ME") by
// its number. The row always belongs to the member record that owns its collection.

#include "tavoro/ItemBase.h"

#define CLSMERKMALE_COLUMNS(X)                                                                                         \
    X(ID, "ID", Int32, Std, tavoro::NotAudited)                                                                        \
    X(ADR_INR, "ADR_INR", Int32, Own, tavoro::NotAudited)                                                              \
    X(NR, "NR", Int32, Std)                                                                                            \
    X(Datum, "DATUM", Date, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std, tavoro::NotAudited)

class clsMERKMALEItem : public tavoro::ItemBase
{
    Q_OBJECT
public:
    enum Column { CLSMERKMALE_COLUMNS(TAVORO_COLUMN_ENUM) ColumnCount };
    static const tavoro::TableLayout &tableLayout();

    clsMERKMALEItem();

    CLSMERKMALE_COLUMNS(TAVORO_COLUMN_ACCESSORS)
    // The owning member's key; the stored value only tells whether the row moved to another member.
    qint32 ADR_INR() const;

    QVariant get(int column) const override;

    // The name of the characteristic, read from the catalogue once per number the row holds.
    QString MerkmalText() const;

protected:
    void validateRules(ValCollection &messages) const override;
    bool beforeWrite(bool inserting) override;
    void XX_Delete(tavoro::HistoryWriter *HisObject) override;
    double historyAdrInr() const override { return ADR_INR(); }

private:
    // The name is held together with the number it was read for, so that a changed NR is looked up anew.
    mutable qint32 m_textNr = 0;
    mutable QString m_text;
};
