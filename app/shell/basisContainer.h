#pragma once
// The inside of a program window: the search bar above and the host area in which the program's content control
// lives. Every command of the frame reaches the content through Call, by the member's name; a member the content
// lacks is reported once and has no other effect.

#include <memory>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class basisSuchen;
class clsPROGRAMMEItem;
class fMDIChild;

class basisContainer : public QWidget
{
public:
    explicit basisContainer(QWidget *parent = nullptr);
    ~basisContainer() override;

    // Loads the program's content unless it is loaded already (identifiers compared without regard to case).
    // Returns the content, or nullptr when the identifier has no content; then the container stays empty.
    QWidget *LoadPrg(const std::shared_ptr<clsPROGRAMMEItem> &Programm);
    QWidget *CurObject() const { return m_content; }
    // The class name of the loaded content ("conTODAY"); empty without content.
    QString CurName() const;

    // Passes a command to the content by its name. Without content nothing happens and the result is empty.
    QVariant Call(const QString &member, QVariantList args = {});
    // The same, handing back in args what the content wrote into arguments it takes by reference.
    QVariant CallWith(const QString &member, QVariantList &args);
    // Like Call for a command that may set Cancel (UnloadCON); returns the Cancel the content left.
    bool UnloadCON(bool Cancel = false);
    // Lets the search bar and then the content set their captions.
    void LoadRes();
    bool IsDirty();
    bool ReadOnly();
    void setReadOnly(bool value);
    qint16 CurrentColIndex();
    QObject *ParentObj();
    void setParentObj(QObject *value);

    // What a content reaches its window through.
    fMDIChild *MDIForm() const { return m_window; }
    void setMDIForm(fMDIChild *window) { m_window = window; }
    void SetCaption(const QString &text);
    void SetHeaderCaption(const QString &text);
    qint16 Colindex() const;
    void CloseWindow();

    basisSuchen *Suchen() const { return m_search; }
    QWidget *MyContainer() const { return m_host; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void XX_Resize();
    void report(const QString &message, const QString &routine, qint32 number = 438);
    void basisSuchen_Search(QString &SearchFor);
    void basisSuchen_ShowAll();
    void basisSuchen_ExtendedSearch();

    QPointer<fMDIChild> m_window;
    basisSuchen *m_search;
    QWidget *m_host;
    QPointer<QWidget> m_content;
    QString m_loadedProgId;
};
