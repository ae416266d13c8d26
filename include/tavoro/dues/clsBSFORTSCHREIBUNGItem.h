#pragma once
// One dues key progression rule: a member's assignment of dues key BSNR_VON may be replaced by one of BSNR_BIS,
// as the debit-position run does when a member has grown past the key's age limit.

#include "pattern/ItemBase.h"

#define CLSBSFORTSCHREIBUNG_COLUMNS(X)                                                                                 \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(BSNR_VON, "BSNR_VON", Int32, Std)                                                                                \
    X(BSNR_BIS, "BSNR_BIS", Int32, Std)                                                                                \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsBSFORTSCHREIBUNGItem : public pattern::ItemBase
{
public:
    enum Column { CLSBSFORTSCHREIBUNG_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSBSFORTSCHREIBUNG_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsBSFORTSCHREIBUNGItem();

    CLSBSFORTSCHREIBUNG_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The catalogue names of the two dues keys, read once and kept until the number is set again; a number
    // without catalogue row gives "" and is looked up again at the next read.
    QString BSVon() const { return keyName(m_bsVon, BSNR_VON(), QStringLiteral("BSVon (Get)")); }
    QString BSBis() const { return keyName(m_bsBis, BSNR_BIS(), QStringLiteral("BSBis (Get)")); }

    void let(int column, const QVariant &value) override;

private:
    QString keyName(QString &kept, qint32 nr, const QString &routine) const;

    mutable QString m_bsVon;
    mutable QString m_bsBis;
};
