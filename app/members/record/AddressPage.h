#pragma once
// What the member record's pages on the address have in common: the address they show, their table of bindings
// (taken back, asked for edits and searched for a message's field through the binder), the member header where the
// page has one, and how their fields are made.

#include "forms/Binder.h"
#include "forms/RecordPage.h"

#include <memory>

class QPushButton;
class basisTextbox;
class bapiMitgliedskopf;
class clsADRESSENItem;

namespace members::record {

// One input field of a page: its name, caption, length, format, indentation and fixed choices.
struct PageField
{
    const char *name;
    const char *caption;
    int maxLength = 0;
    int input = 0;              // the input field's format (controls::fmtText, ...)
    int indentation = 0;        // twips; 0 keeps the field's default
    const char *list = nullptr; // fixed entries "A;B" of a choice list
};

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

    basisTextbox *addField(const PageField &entry);
    // A list of a simple catalogue's names (ART of STAMM2) with its "Bearbeiten" button.
    void setCatalogueList(const char *name, const char *art, int catalogue);
    // Country, postal code and place with their pick lists over the stored addresses; leaving the postal code, and
    // a choice in the postal code's or the place's list, completes the place.
    void connectAddressLookups(const char *country, const char *postalCode, const char *place);
    basisTextbox *field(const char *name) const;
    QPushButton *addButton(const char *name, const QString &caption);
    bapiMitgliedskopf *addHeader();
    bool readOnly() const { return m_readOnly; }

    forms::Binder m_binder;

private:
    std::shared_ptr<clsADRESSENItem> m_address;
    bapiMitgliedskopf *m_header = nullptr;
    bool m_readOnly = true;
};

} // namespace members::record
