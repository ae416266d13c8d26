#pragma once
// The club settings dialog ("Grundeinstellungen"): hosts the settings panel and owns saving and cancelling.
// The panel writes the fields into the cached settings item only when saving, so that item holds unsaved values
// only while the dialog is open; "Abbrechen" and every other way of closing without saving restore it.

#include <memory>
#include <QDialog>

class bapiEINSTELLUNGEN;
class clsEINSTELLUNGENItem;
class QPushButton;

class fEinstellungen : public QDialog
{
    Q_OBJECT
public:
    explicit fEinstellungen(QWidget *parent = nullptr);

    std::shared_ptr<clsEINSTELLUNGENItem> ParentObj() const;
    // An item fills the fields, nullptr empties them.
    void setParentObj(const std::shared_ptr<clsEINSTELLUNGENItem> &item);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    bool IsDirty() const;

    // Members of the standard screen set; nothing here needs them.
    void Apply() {}
    void DoPrint() {}
    void GoToField(const QString &field);
    // True when the last save or close was stopped (validation message, cancelled question, failed save).
    bool Cancel() const { return m_cancel; }

    bapiEINSTELLUNGEN *bapi() const { return m_bapi; }
    QPushButton *cmdSpeichern() const { return m_cmdSpeichern; }
    QPushButton *cmdAbbrechen() const { return m_cmdAbbrechen; }

    void cmdSpeichern_Click();
    void cmdAbbrechen_Click();
    void XX_Speichern();
    void XX_Schliessen();

Q_SIGNALS:
    // After a successful save: the frame takes the new club caption and refills what depends on the settings.
    void Saved(const QString &frameCaption);

protected:
    void reject() override;

private:
    // False when the dialog must stay open.
    bool save();
    void XX_Abbrechen();
    void reportError(const QString &description, const QString &routine);

    bapiEINSTELLUNGEN *m_bapi;
    QPushButton *m_cmdSpeichern;
    QPushButton *m_cmdAbbrechen;
    bool m_readOnly = false;
    bool m_cancel = false;
};
