#pragma once
// What the member record's pages on the address have in common: the address they show, their table of bindings
// (taken back, asked for edits and searched for a message's field through the binder), the member header where the
// page has one, and how their fields are made.

#include "forms/Binder.h"
#include "forms/FieldTable.h"
#include "forms/RecordPage.h"

#include <memory>

class QPushButton;
class basisTextbox;
class bapiMitgliedskopf;
class clsADRESSENItem;

namespace members::record {

class AddressPage : public forms::RecordPage
{
    Q_OBJECT
public:
    AddressPage(const QString &objectName, QWidget *parent);

    void setParentObj(const std::shared_ptr<QObject> &object) override;
    bool DataToBapi() override;
    void setReadOnly(bool value) override;
    bool IsDirty() const override;
    bool GoToField(const QString &field) override;
    void UpdateHeader() override;

    std::shared_ptr<clsADRESSENItem> address() const { return m_address; }

protected:
    // After the binder filled the fields from the address, or emptied them (no address).
    virtual void XX_DataToForm() {}
    virtual void XX_ClearForm() {}
    // After the binder locked or unlocked the fields.
    virtual void readOnlyChanged(bool value) { Q_UNUSED(value); }

    // Makes the table's fields into their members.
    template <class Fields, std::size_t N> void addFields(Fields &fields, const forms::FieldRow<Fields> (&table)[N])
    {
        forms::makeFields(fields, table,
                          [this](const char *name, const forms::FieldLook &look) { return addField(name, look); });
    }
    // A list of a simple catalogue's names (ART of STAMM2) with its "Bearbeiten" button.
    void setCatalogueList(basisTextbox *box, const char *art, int catalogue);
    // Country, postal code and place with their pick lists over the stored addresses; leaving the postal code, and
    // a choice in the postal code's or the place's list, completes the place.
    void connectAddressLookups(basisTextbox *country, basisTextbox *postalCode, basisTextbox *place);
    QPushButton *addButton(const char *name, const QString &caption);
    bapiMitgliedskopf *addHeader();
    bool readOnly() const { return m_readOnly; }

    forms::Binder m_binder;

private:
    basisTextbox *addField(const char *name, const forms::FieldLook &look);

    std::shared_ptr<clsADRESSENItem> m_address;
    bapiMitgliedskopf *m_header = nullptr;
    bool m_readOnly = true;
};

} // namespace members::record
