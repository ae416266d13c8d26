#pragma once
// The system control panel: the club's administration applets as a list of icons; a double-click opens the screen
// behind the applet. The applets are the rows of SYSTEMSTEUERUNG that come with the club database; the panel only
// reads them. It tests no right itself: who may see the panel is decided by its program entry, and the screens it
// opens test the rights their own actions need.

#include <memory>
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <vector>

class QListWidget;
class fEreignisprotokoll;
class sysSYSTEMSTEUERUNG;
class sysSYSTEMSTEUERUNGItem;

class conSYSTEMSTRG : public QWidget
{
    Q_OBJECT
public:
    explicit conSYSTEMSTRG(QWidget *parent = nullptr);
    ~conSYSTEMSTRG() override;

    // The commands every content control answers.
    void SetParentObj();
    std::shared_ptr<sysSYSTEMSTEUERUNG> ParentObj() const { return m_applets; }
    // Fills the list from the applets, or empties it for nullptr.
    void setParentObj(const std::shared_ptr<sysSYSTEMSTEUERUNG> &applets);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }
    // Reads the applets again from the table and fills the list anew.
    void Reload();
    void Apply() {}
    void DoPrint() {}
    void UnloadCON(bool & /*Cancel*/) {}
    void ShowProperties() {}
    void Init() {}
    void AddNew() {}
    void MoveNext() {}
    void MoveLast() {}
    void MovePrevious() {}
    void MoveFirst() {}
    void ExtendedSearch() {}
    void Delete() {}
    void LoadRes() {}
    void RefreshContent() {}

    QListWidget *ListView() const { return m_listView; }
    // The applet kept with a list entry; nullptr for a row outside the list.
    std::shared_ptr<sysSYSTEMSTEUERUNGItem> AppletAt(int row) const;
    // Opens the applet of the selected entry; without a selected entry nothing happens.
    void ListView_DblClick();
    // The event log the panel opened last, while it is open.
    fEreignisprotokoll *Ereignisprotokoll() const { return m_eventLog; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void XX_DataToForm();
    void XX_ClearForm();
    // Opens the screen behind the applet key; false when that screen is not part of this version.
    bool openApplet(const QString &key, const QString &title);
    QIcon largeIcon(qint32 number) const;

    std::shared_ptr<sysSYSTEMSTEUERUNG> m_applets;
    // The applet of each list entry, by row; the entry's tag.
    std::vector<std::shared_ptr<sysSYSTEMSTEUERUNGItem>> m_entries;
    bool m_readOnly = false;
    QListWidget *m_listView;
    // The large icons the applets' LARGEICON numbers refer to, from 1.
    std::vector<QIcon> m_imageList;
    QPointer<fEreignisprotokoll> m_eventLog;
};
