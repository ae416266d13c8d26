#pragma once
// The error window: shows the errors of the shared collection (or one error) and empties the collection when the
// user leaves it, by "Programm fortsetzen" as by the close box. "Programm beenden" ends the program.

#include "platform/clsErrors.h"

#include <memory>
#include <QDialog>
#include <QPointer>

class bapiERROR;
class QPushButton;

class fError : public QDialog
{
    Q_OBJECT
public:
    explicit fError(QWidget *parent = nullptr);

    // The collection to show, or one error of it; the panel receives it. Leaving the window empties that
    // collection (the error's own for one error).
    void setParentObj(clsErrors *errors);
    void setParentObj(const std::shared_ptr<clsError> &error);
    // One more error of the collection shown, added while the window is open.
    void AddError(const std::shared_ptr<clsError> &error);

    bool Printed() const { return m_printed; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }
    void LoadRes() {}
    bapiERROR *panel() const { return m_bapiERROR; }

    void done(int result) override;

private:
    void cmdOK_Click();
    void cmdEnde_Click();
    void cmdAusdruck_Click();
    void offerReport();
    void printReport();
    void clearCollection();

    bapiERROR *m_bapiERROR;
    QPointer<clsErrors> m_errors;
    bool m_printed = false;
    bool m_readOnly = false;
};
