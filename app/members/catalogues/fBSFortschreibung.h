#pragma once
// The dialog of the dues-key progression rules: the list of rules, saved together by "Speichern"; closing with
// unsaved rules asks whether to save them first.

#include <memory>
#include <QDialog>

class clsBSFORTSCHREIBUNG;

namespace members::catalogues {

class bapiBSFORTSCHREIBUNG;

class fBSFortschreibung : public QDialog
{
    Q_OBJECT
public:
    explicit fBSFortschreibung(QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<clsBSFORTSCHREIBUNG> &rules);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const;
    bapiBSFORTSCHREIBUNG *page() const { return m_page; }

    // Writes the added and changed rules; closes the dialog when that went through.
    bool XX_Speichern();
    // "Abbrechen" and the window's frame: asks first when there is something unsaved.
    void XX_Schliessen();
    void reject() override { XX_Schliessen(); }

private:
    void discard();

    std::shared_ptr<clsBSFORTSCHREIBUNG> m_rules;
    bapiBSFORTSCHREIBUNG *m_page = nullptr;
    bool m_readOnly = false;
};

} // namespace members::catalogues
