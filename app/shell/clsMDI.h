#pragma once
// The frame of an open club as the club sees it: the frame window and its list of program windows.

#include <memory>
#include <QPointer>

class clsDatenbank;
class clsMDIChilds;
class fMDI;

class clsMDI
{
public:
    explicit clsMDI(clsDatenbank *parent);
    ~clsMDI();

    clsDatenbank *Parent() const { return m_parent; }
    fMDI *Form() const;
    void setForm(fMDI *form);

    // The program windows, created on first use.
    clsMDIChilds *MDIChilds();

    // The frame's place and size in twips.
    qint32 X() const;
    qint32 Y() const;
    qint32 Width() const;
    qint32 Height() const;
    void setX(qint32 value);
    void setY(qint32 value);
    void setWidth(qint32 value);
    void setHeight(qint32 value);
    bool Visible() const;
    void setVisible(bool value);
    void Show();

private:
    clsDatenbank *m_parent;
    QPointer<fMDI> m_form;
    std::unique_ptr<clsMDIChilds> m_childs;
};
