#pragma once
// The batch chooser of the accounting's cash-book transfer: the open batches the caller hands over, or a new batch
// "Kassenbuchungen" for a period the user enters. The caller sets MyBJ and ParentObj, shows it through
// platform::ShowModal and, unless Cancel, reads GetStapel. A new batch is reported only once it is saved.

#include <memory>
#include <QDialog>

class basisTextbox;
class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUSTAPEL;
class clsFIBUSTAPELItem;

namespace platform {
class DataGrid;
}

namespace accounts::cashbook {

class fKasseStapelauswahl : public QDialog
{
    Q_OBJECT
public:
    explicit fKasseStapelauswahl(QWidget *parent = nullptr);

    // The fiscal year whose JAHR a new batch takes as its year.
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> MyBJ;

    // None empties the list; either way both date fields are emptied.
    void setParentObj(const std::shared_ptr<clsFIBUSTAPEL> &batches);
    std::shared_ptr<clsFIBUSTAPEL> ParentObj() const { return m_batches; }
    // The chosen open batch or the new one; none before a choice.
    std::shared_ptr<clsFIBUSTAPELItem> GetStapel() const { return m_chosen; }
    bool Cancel() const { return m_cancel; }
    // The position of the current row's batch in ParentObj; 0 when no row is current.
    int CurrentColIndex() const;
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }
    platform::DataGrid *grid() const { return m_grid; }

    void cmdOK_Click();
    // Escape and the close box count as "Abbrechen".
    void reject() override;

protected:
    // A new batch "Kassenbuchungen" for the two dates among all batches of the current fiscal year, saved; none,
    // with the errors shown, when the save failed. A chooser of batches for another purpose makes its own kind.
    virtual std::shared_ptr<clsFIBUSTAPELItem> newBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                        const QDateTime &bis);

private:
    platform::DataGrid *m_grid;
    basisTextbox *m_von;
    basisTextbox *m_bis;
    std::shared_ptr<clsFIBUSTAPEL> m_batches;
    std::shared_ptr<clsFIBUSTAPELItem> m_chosen;
    bool m_cancel = true;
    bool m_readOnly = false;
};

} // namespace accounts::cashbook
