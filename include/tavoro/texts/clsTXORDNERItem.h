#pragma once
// One folder of letters or templates (table TXORDNER). The standard folders are the roots of the tree, shared by
// the club and every address; below them each owner (the club: 0, else an address key) has folders of its own.

#include "pattern/ItemBase.h"

#include <memory>

class clsTXDOKUMENTE;
class clsTXORDNER;

#define CLSTXORDNER_COLUMNS(X)                                                                                         \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_ID, "ID_ID", Int32, Std)                                                                                      \
    X(ADR_INR, "ADR_INR", Int32, Std)                                                                                  \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(KEY, "KEY", Text, Std)                                                                                           \
    X(KEYZAEHLER, "KEYZAEHLER", Int32, Std)                                                                            \
    X(KZERLAUBEEDIT, "KZERLAUBEEDIT", Bool, Std)                                                                       \
    X(KZSTANDARD, "KZSTANDARD", Bool, Std)                                                                             \
    X(KZVORLAGENORDNER, "KZVORLAGENORDNER", Bool, Std)                                                                 \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std, pattern::AlwaysUpdated)

class clsTXORDNERItem : public pattern::ItemBase
{
public:
    enum Column { CLSTXORDNER_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSTXORDNER_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();
    // Why a folder that holds a folder or a document is not deleted.
    static QString notEmptyNotice();

    clsTXORDNERItem();
    ~clsTXORDNERItem() override;

    CLSTXORDNER_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The sub-folders of the owner of this folder's list, by name; read on first use and kept.
    std::shared_ptr<clsTXORDNER> TXOrdner();
    // The documents filed in this folder for the owner of this folder's list (the club: the rows without
    // recipient), by ID; read anew on every call.
    std::shared_ptr<clsTXDOKUMENTE> TXDokumente();

    // The key of a new child of the folder IDParent: KeyParent, "." and the folder's next child number, which is
    // stored at once, so that no number is issued twice (a deleted child leaves a gap). KeyParent unchanged when
    // the number could not be stored, the empty text when it could not be read.
    QString GetNextKey(const QString &KeyParent, qint32 IDParent);
    // Renames the folder and saves it at once.
    void TXOrdnerNameSetzen(const QString &Text);

private:
    std::shared_ptr<clsTXORDNER> m_txOrdner;
    std::shared_ptr<clsTXDOKUMENTE> m_txDokumente; // the last list handed out
};
