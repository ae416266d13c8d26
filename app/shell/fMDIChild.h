#pragma once
// A program window: an MDI child of the frame holding one container, which holds the program's content. It
// passes the frame's commands on by name and decides whether it may close.

#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVariant>

class basisContainer;

class fMDIChild : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit fMDIChild(QWidget *parent = nullptr);
    ~fMDIChild() override;

    // The position of this window's wrapper in the open club's window list.
    qint16 Colindex = 0;

    basisContainer *Container() const { return m_container; }
    // A command of the frame or an opener, passed to the content by its name.
    QVariant Call(const QString &member, QVariantList args = {});
    QObject *ParentObj();
    void setParentObj(QObject *value);
    void SetHeaderCaption(const QString &text);

    // Closes the window as the program does (not the user): the last window may close too. The content is still
    // asked about unsaved changes and may refuse. True when the window closed. No window closes while a question of
    // the program is open (a dialog, a message box: platform::questionsOpen), however its close is asked for.
    bool closeByProgram();
    // The window has accepted its close and is going: it is no window to show the bars of any more.
    bool isClosing() const { return m_closing; }

    // The windows this one was opened from: the window active when it opened, then the ones that window was opened
    // from. Closed while active, the first of them still open becomes the active window again.
    QList<QPointer<QMdiSubWindow>> Openers() const { return m_openers; }
    void setOpeners(const QList<QPointer<QMdiSubWindow>> &openers) { m_openers = openers; }

Q_SIGNALS:
    // The window has finished closing; its wrapper takes Status 3.
    void Closed(qint16 colindex);
    // The content asks for another header caption; the wrapper keeps it and shows it.
    void HeaderCaptionRequested(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Unsaved changes: asks to save; false when the user chose Cancel or the save did not go through.
    bool XX_Schliessen();

    basisContainer *m_container;
    bool m_closingByProgram = false;
    bool m_closing = false;
    QList<QPointer<QMdiSubWindow>> m_openers;
};
