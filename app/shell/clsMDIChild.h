#pragma once
// The wrapper of one program window in the open club's window list. It outlives its window: a closed program
// keeps its wrapper with Status 3, so positions never change. On activation it switches the frame's menus,
// toolbars and header to its program.

#include <memory>
#include <QObject>
#include <QPointer>
#include <QString>

class clsMDIChilds;
class clsPROGRAMMEItem;
class clsToolbars;
class fMDIChild;

class clsMDIChild : public QObject
{
public:
    static constexpr qint16 StatusOpen = 0;
    static constexpr qint16 StatusClosed = 3;

    explicit clsMDIChild(clsMDIChilds *list);
    ~clsMDIChild() override;

    qint16 Colindex = 0;
    std::shared_ptr<clsPROGRAMMEItem> Programm;
    QString HeaderCaption;

    fMDIChild *Window() const { return m_window; }
    void setWindow(fMDIChild *window);
    qint16 Status() const { return m_status; }
    // Status 3 releases the window.
    void setStatus(qint16 value);
    bool Visible() const { return m_visible; }
    void setVisible(bool value);
    // The window's place and size in twips.
    qint32 X() const;
    qint32 Y() const;
    qint32 Width() const;
    qint32 Height() const;
    void setX(qint32 value);
    void setY(qint32 value);
    void setWidth(qint32 value);
    void setHeight(qint32 value);

    // The toolbars of this program, created on first use.
    clsToolbars *Toolbars();

    // Gives the window the focus and runs the activation steps.
    void Activate();
    // Runs the activation steps again, whether or not the window counts as active: the frame shows this program's
    // menus, tool bar, status bar and header.
    void ApplyBars();
    void UpdateHeader();
    void SetHeaderCaption(const QString &text);

private:
    void windowActivated();
    void windowDeactivated();

    clsMDIChilds *m_list;
    QPointer<fMDIChild> m_window;
    qint16 m_status = StatusOpen;
    bool m_visible = false;
    bool m_active = false;
    std::unique_ptr<clsToolbars> m_toolbars;
};
