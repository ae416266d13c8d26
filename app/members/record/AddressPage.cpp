/*
 * Carries one address between its object and the fields of a page. setParentObj gives the address
 * to the binder and the header and then runs one of the XX_ hooks, so that a derived page can fill
 * or empty what the binder does not cover; DataToBapi, IsDirty and GoToField go back to the same
 * binder. Derived pages make their fields, lists and buttons with the helpers below.
 */
#include "members/record/AddressPage.h"

#include "controls/basisTextbox.h"
#include "forms/AddressLookups.h"
#include "members/record/bapiMitgliedskopf.h"
#include "members/record/LaterVersion.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <QPushButton>

namespace {

const forms::PickList addressPageCountries{
    "SELECT DISTINCT LAND FROM ADRESSEN WHERE LAND IS NOT NULL AND LAND <> '' ORDER BY LAND ASC", "LAND", "LAND",
    "LAND;Land", "LAND"};
// DISTINCT works on the pair: a postal code stored with two places gives two rows, and both return
// the same PLZ.
const forms::PickList addressPagePostalCodes{
    "SELECT DISTINCT PLZ, ORT FROM ADRESSEN WHERE PLZ IS NOT NULL AND PLZ <> '' ORDER BY PLZ ASC", "PLZ", "PLZ",
    "PLZ;PLZ|ORT;ORT", "PLZ"};
// The place list returns the postal code: the place then becomes the first one recorded for it.
const forms::PickList addressPagePlaces{
    "SELECT DISTINCT PLZ, ORT FROM ADRESSEN WHERE ORT IS NOT NULL AND ORT <> '' ORDER BY ORT ASC", "PLZ", "PLZ",
    "PLZ;PLZ|ORT;ORT", "ORT"};

} // namespace

namespace members::record {

AddressPage::AddressPage(const QString &objectName, QWidget *parent) : RecordPage(parent), m_binder(*this, objectName)
{
    setObjectName(objectName);
}

void AddressPage::setParentObj(const std::shared_ptr<QObject> &object)
{
    // Null, or an object of another class, leaves m_address null, and the page is then emptied.
    m_address = std::dynamic_pointer_cast<clsADRESSENItem>(object);
    m_binder.setItem(m_address);
    if (m_header)
        m_header->setParentObj(m_address.get());
    if (m_address)
        XX_DataToForm();
    else
        XX_ClearForm();
}

bool AddressPage::DataToBapi()
{
    // Without an address there is nothing to write, which counts as success.
    return !m_address || m_binder.write();
}

void AddressPage::setReadOnly(bool value)
{
    // Set before the hook runs, so that readOnly() already gives the new value inside
    // readOnlyChanged.
    m_readOnly = value;
    m_binder.setReadOnly(value);
    readOnlyChanged(value);
}

bool AddressPage::IsDirty() const
{
    return m_address && m_binder.isDirty();
}

bool AddressPage::GoToField(const QString &field)
{
    return m_binder.goToField(field);
}

void AddressPage::UpdateHeader()
{
    if (m_header)
        m_header->setParentObj(m_address.get());
}

basisTextbox *AddressPage::addField(const char *name, const forms::FieldLook &look)
{
    return forms::newField(this, name, look);
}

void AddressPage::setCatalogueList(basisTextbox *box, const char *art, int catalogue)
{
    box->setTyp(1);
    box->setAuswahlSQL(
        QStringLiteral("SELECT NAME FROM STAMM2 WHERE ART='%1' ORDER BY NAME ASC").arg(QLatin1String(art)));
    box->setAuswahlReturnField(QStringLiteral("NAME"));
    connectCatalogueButton(box, Catalogue(catalogue));
}

void AddressPage::connectAddressLookups(basisTextbox *country, basisTextbox *postalCode, basisTextbox *place)
{
    forms::setPickList(*country, addressPageCountries);
    forms::setPickList(*postalCode, addressPagePostalCodes);
    forms::setPickList(*place, addressPagePlaces);
    // Captures by value, because the connections below keep using it after this function has
    // returned. A postal code without a known place leaves the typed place alone.
    const auto complete = [this, postalCode, place] {
        const QString found = forms::placeOfPostalCode(postalCode->Text(), objectName());
        if (!found.isEmpty())
            place->setText(found);
    };
    connect(postalCode, &basisTextbox::MyValidate, this, [complete](bool &) { complete(); });
    for (basisTextbox *box : {postalCode, place})
        forms::onPicked(*box, [postalCode, complete](const QString &picked) {
            // The code must be in its box first: complete() reads it from there, also when the
            // choice was made in the place list.
            postalCode->setText(picked);
            complete();
        });
}

QPushButton *AddressPage::addButton(const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    // In a dialog, Qt would otherwise let Enter in a field press this button.
    button->setAutoDefault(false);
    return button;
}

bapiMitgliedskopf *AddressPage::addHeader()
{
    m_header = new bapiMitgliedskopf(this);
    return m_header;
}

} // namespace members::record
