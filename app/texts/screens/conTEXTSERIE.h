#pragma once
// The serial letter program's window: an empty surface that answers the frame's commands. Its data object is the
// accounting's client list, which only saving and reloading touch; serial letters are written from the address
// list and the correspondence list.

#include "shell/ContentControl.h"
#include <memory>

class clsFIBUMANDANTEN;

namespace textscreens {

class conTEXTSERIE : public shell::ContentControl
{
    Q_OBJECT
public:
    explicit conTEXTSERIE(QWidget *parent = nullptr);

    void SetParentObj() override;
    const std::shared_ptr<clsFIBUMANDANTEN> &ParentObj() const { return m_parentObj; }
    void setParentObj(std::shared_ptr<clsFIBUMANDANTEN> clients) { m_parentObj = std::move(clients); }
    void Apply() override;
    void Reload() override;
    void ApplyMenu(qint16 ProgKey) override;
    void ApplyStatusbar() override;

private:
    std::shared_ptr<clsFIBUMANDANTEN> m_parentObj;
};

} // namespace textscreens
