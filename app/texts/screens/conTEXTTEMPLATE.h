#pragma once
// The programs of the letter templates and of the list templates: the template grid filling the window. New and
// open hand the template to the letter editor; delete removes a template nobody's letter rests on.

#include "shell/ContentControl.h"
#include <memory>

class clsTXDOKUMENTE;

namespace textscreens {

class bapiTEXTVORLAGEN;

class conTEXTTEMPLATE : public shell::ContentControl
{
    Q_OBJECT
public:
    // art: 2 letter templates, 3 list templates.
    explicit conTEXTTEMPLATE(qint32 art = 2, QWidget *parent = nullptr);

    void SetParentObj() override;
    const std::shared_ptr<clsTXDOKUMENTE> &ParentObj() const { return m_parentObj; }
    void setParentObj(std::shared_ptr<clsTXDOKUMENTE> templates);
    bool ReadOnly() const override { return m_readOnly; }
    void setReadOnly(bool value) override;
    void AddNew(bool Buchungsjahr = false) override;
    void ShowProperties() override;
    void Delete() override;
    void Reload() override;
    void ApplyMenu(qint16 ProgKey) override;
    void ApplyStatusbar() override;

    bapiTEXTVORLAGEN *grid() const { return m_grid; }

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    std::shared_ptr<clsTXDOKUMENTE> freshList() const;

    qint32 m_art;
    std::shared_ptr<clsTXDOKUMENTE> m_parentObj;
    bool m_readOnly = true;
    bapiTEXTVORLAGEN *m_grid;
};

} // namespace textscreens
