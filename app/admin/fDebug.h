#pragma once
// The console window: the coloured trace above, the command line below. The user cannot close it; it goes when
// the program unloads it.

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextEdit;
class clsDebug;

class fDebug : public QWidget
{
    Q_OBJECT
public:
    explicit fDebug(QWidget *parent = nullptr);

    clsDebug *ParentObj() const { return m_parent; }
    void setParentObj(clsDebug *value) { m_parent = value; }

    // The trace starts with the program's version.
    void Form_Load();
    // Closes the window on the program's behalf (the close box is refused).
    void Unload();

    QTextEdit *Text1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtEingabe = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void txtEingabe_KeyDown();

    QPointer<clsDebug> m_parent;
    bool m_unloading = false;
};
