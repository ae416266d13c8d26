#pragma once
// The club's settings row on four tab pages: every field stands for one property of the settings item. The panel
// fills the fields from the item, takes them back into it on request and looks up bank names and places in the
// club's own addresses; saving and cancelling belong to the dialog that hosts it.

#include <memory>
#include <QVariant>
#include <QWidget>
#include <utility>
#include <vector>

class basisCheckbox;
class basisTextbox;
class clsDbLayer;
class clsEINSTELLUNGENItem;
class QButtonGroup;
class QGroupBox;
class QRadioButton;
class QTabWidget;

class bapiEINSTELLUNGEN : public QWidget
{
public:
    explicit bapiEINSTELLUNGEN(QWidget *parent = nullptr);

    std::shared_ptr<clsEINSTELLUNGENItem> ParentObj() const { return m_item; }
    // An item fills the fields, nullptr empties them.
    void setParentObj(const std::shared_ptr<clsEINSTELLUNGENItem> &item);

    // Takes every field into the item. False when a value did not fit its property: that is reported, and the
    // values after it are not taken.
    bool DataToBapi();
    // True when the fields or the item hold anything the database does not.
    bool IsDirty() const;
    // Kept for the host; no field is locked by it.
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }

    // The field by its control name ("txtBLZ", "txtVORLAGEMAHNSTUFE1", ...); nullptr for an unknown name.
    basisTextbox *field(const QString &name) const;
    basisCheckbox *chkKZPOLITISCH() const { return m_chkKZPOLITISCH; }
    QRadioButton *optFreistellung(int index) const { return index == 0 ? m_optVorlaeufig : m_optDauerhaft; }
    QGroupBox *fraVorlaeufig() const { return m_fraVorlaeufig; }
    QGroupBox *fraDauerhaft() const { return m_fraDauerhaft; }
    QTabWidget *MyTab() const { return m_tab; }

    // The look-ups in the club's addresses, as leaving the bank code and the postcode runs them.
    void txtBLZ_LostFocus();
    void txtVEREINPLZ_LostFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Values = std::vector<std::pair<int, QVariant>>;
    // What saving would store, column by column in the order of taking them back; stops at a value that does not
    // fit its property and then reports it when asked to.
    bool formValues(Values &values, bool report) const;
    // A property's value as the fields would store it again unedited.
    QVariant shownValue(int column) const;
    void XX_DataToForm();
    void XX_ClearForm();
    void buildExtras(QWidget *page);
    void buildVereinsdaten(QWidget *page);
    void buildTextverarbeitung(QWidget *page);
    void buildFinanzamt(QWidget *page);
    basisTextbox *addField(QWidget *parent, const QString &name, const QString &caption, int maxLength = 0,
                           int inputFormat = 0);
    void connectLookups();
    void padBLZ();
    // The first value of a column in the addresses whose key column equals the value; empty when none.
    QString firstAddressValue(const QString &column, const QString &keyColumn, const QString &value,
                              const QString &routine) const;
    void selectFreistellung(bool vorlaeufig);
    void reportError(qint32 number, const QString &description, const QString &routine) const;

    std::shared_ptr<clsEINSTELLUNGENItem> m_item;
    bool m_readOnly = false;
    QTabWidget *m_tab;
    std::vector<basisTextbox *> m_fields;
    basisCheckbox *m_chkKZPOLITISCH = nullptr;
    QButtonGroup *m_freistellung = nullptr;
    QRadioButton *m_optVorlaeufig = nullptr;
    QRadioButton *m_optDauerhaft = nullptr;
    QGroupBox *m_fraVorlaeufig = nullptr;
    QGroupBox *m_fraDauerhaft = nullptr;
};
