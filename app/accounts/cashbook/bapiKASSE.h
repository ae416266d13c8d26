#pragma once
// The list of the club's cash boxes with the commands that create, edit and delete a cash box and open its bookings.

#include <memory>
#include <QPointer>
#include <QWidget>

class clsKASSE_EINSTELLUNGEN;
class clsKASSE_EINSTELLUNGENItem;
class QMenu;

namespace platform {
class DataGrid;
}

namespace accounts::cashbook {

class bapiKASSE : public QWidget
{
    Q_OBJECT
public:
    explicit bapiKASSE(QWidget *parent = nullptr);
    ~bapiKASSE() override;

    std::shared_ptr<clsKASSE_EINSTELLUNGEN> ParentObj() const { return m_boxes; }
    void setParentObj(const std::shared_ptr<clsKASSE_EINSTELLUNGEN> &boxes);
    int CurrentColIndex() const;
    platform::DataGrid *Grid() const { return m_grid; }
    QMenu *PopUp() const { return m_popUp; }

    void cmdNeu_Click();
    void cmdBearbeiten_Click();
    void cmdLoeschen_Click();
    void cmdUebersicht_Click();

private:
    void XX_DataToForm();
    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> currentBox() const;

    std::shared_ptr<clsKASSE_EINSTELLUNGEN> m_boxes;
    platform::DataGrid *m_grid;
    QPointer<QObject> m_storedRows;
    QMenu *m_popUp;
    QPoint m_lastMouseDown;
};

} // namespace accounts::cashbook
