#pragma once
// The cash book program: the content of its program window, which answers the frame's commands and hands the
// club's cash boxes to their list. All work is done with the list's own buttons and menu.

#include "shell/ContentControl.h"

class clsApplication;

namespace accounts::cashbook {

class bapiKASSE;

class conKASSE : public shell::ContentControl
{
    Q_OBJECT
public:
    explicit conKASSE(QWidget *parent = nullptr);
    ~conKASSE() override;

    void SetParentObj() override;
    clsApplication *ParentObj() const { return m_root; }
    void setParentObj(clsApplication *root);
    void Reload() override;
    void ApplyMenu(qint16 ProgKey) override;
    void ApplyStatusbar() override;

    bapiKASSE *List() const { return m_list; }

private:
    clsApplication *m_root = nullptr;
    bapiKASSE *m_list;
};

// Registers the cash book program with the frame and the accounting of the open club with the letter screens.
void registerScreens();

} // namespace accounts::cashbook
