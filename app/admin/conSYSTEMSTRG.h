#pragma once
// The system control panel: the club's administration applets as a list of icons; a double-click opens the screen
// behind the applet. The applets are the rows of SYSTEMSTEUERUNG that come with the club database; the panel only
// reads them. It tests no right itself: who may see the panel is decided by its program entry, and the screens it
// opens test the rights their own actions need.

// The event log is complete here, so that the inline getter of the panel's log compiles wherever the panel does.
#include "admin/fEreignisprotokoll.h"
#include "platform/IconList.h"
#include "shell/ContentControl.h"

#include <memory>
#include <QPointer>

class sysSYSTEMSTEUERUNG;
class sysSYSTEMSTEUERUNGItem;

class conSYSTEMSTRG : public shell::ContentControl
{
    Q_OBJECT
public:
    explicit conSYSTEMSTRG(QWidget *parent = nullptr);
    ~conSYSTEMSTRG() override;

    void SetParentObj() override;
    std::shared_ptr<sysSYSTEMSTEUERUNG> ParentObj() const { return m_applets; }
    // Fills the list from the applets, or empties it for nullptr.
    void setParentObj(const std::shared_ptr<sysSYSTEMSTEUERUNG> &applets);
    // Reads the applets again from the table and fills the list anew.
    void Reload() override;
    void ApplyMenu(qint16 ProgKey) override;
    void ApplyStatusbar() override;

    QListWidget *ListView() const { return m_listView; }
    // The applet a list entry shows; nullptr for a row outside the list.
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

    std::shared_ptr<sysSYSTEMSTEUERUNG> m_applets;
    // Its pictures are the large icons the applets' LARGEICON numbers refer to.
    platform::IconList *m_listView;
    QPointer<fEreignisprotokoll> m_eventLog;
};
