#pragma once
// The merge rows of one letter or of one print run of labels, one per addressee, in the order they were added.
// Parent is the letter (clsTXDOKUMENTEItem), whose save stores them, or the label format (clsETIKETTENItem), which
// keeps them in memory only.

#include "pattern/CollectionBase.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCEItem.h"

#include <memory>

class clsFELDER;

class clsTXDOKUMENTE_DATASOURCE : public pattern::Collection<clsTXDOKUMENTE_DATASOURCEItem>
{
public:
    clsTXDOKUMENTE_DATASOURCE();
    ~clsTXDOKUMENTE_DATASOURCE() override;

    // 1: the merge shows each field's mask instead of the row's value (the screens that make a letter set it);
    // any other value shows the values.
    qint16 FieldView() const { return m_fieldView; }
    void setFieldView(qint16 value) { m_fieldView = value; }

    // The fields of the field dictionary offered for letters, by caption; read on first use and kept.
    std::shared_ptr<clsFELDER> Felder();

    // Drops every row at once; nothing is written.
    void Clear() { clearItems(); }

protected:
    QString searchCondition(const QString &SearchFor, QVariantList &values) const override;

private:
    qint16 m_fieldView = 0;
    std::shared_ptr<clsFELDER> m_felder;
};
