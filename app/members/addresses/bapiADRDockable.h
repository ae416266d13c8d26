#pragma once
// The side panel of the address list: the correspondence of the one address selected in the grid. The list of
// filed documents belongs to the text screens, which register it; without them the panel names the address and
// says that its correspondence is shown later.

#include <memory>
#include <QWidget>

class QLabel;
class clsADRESSENItem;

namespace forms {
class RecordPage;
}

namespace members::addresses {

class bapiADRDockable : public QWidget
{
    Q_OBJECT
public:
    explicit bapiADRDockable(QWidget *parent = nullptr);

    std::shared_ptr<clsADRESSENItem> ParentObj() const { return m_address; }
    // nullptr empties the panel.
    void setParentObj(const std::shared_ptr<clsADRESSENItem> &address);
    void RefreshListViewContent();

private:
    std::shared_ptr<clsADRESSENItem> m_address;
    QLabel *m_lblAdresse;
    forms::RecordPage *m_correspondence = nullptr;
};

} // namespace members::addresses
