#pragma once
// One entry of a simple catalogue: its number and name, written at once by "Speichern" (with right 104). The name of
// a kind of contribution is fixed.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

#include <memory>

class basisTextbox;
class clsSTAMM2Item;

namespace members::catalogues {

class fSTAMM2Details : public forms::EditDialog
{
    Q_OBJECT
public:
    // The input fields, made once by the constructor; their object names are their member names.
    struct Fields
    {
        basisTextbox *txtNR, *txtNAME;
    };

    explicit fSTAMM2Details(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsSTAMM2Item> &entry);
    void setReadOnly(bool value) override;
    // The window's frame and Escape leave the dialog as "Abbrechen" does.
    void reject() override { XX_Abbrechen(); }

    // The caption the dialog takes for an entry of that kind, new or not.
    static QString captionFor(const QString &art, bool isNew);

    const Fields &fields() const { return m_fields; }

private:
    void lockContributionKind();

    forms::Binder m_binder;
    Fields m_fields{};
    std::shared_ptr<clsSTAMM2Item> m_entry;
};

} // namespace members::catalogues
