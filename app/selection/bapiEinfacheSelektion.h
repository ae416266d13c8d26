#pragma once
// The simple page of the selection editor: up to four conditions, each a field of the dictionary with a from and a
// to value (a yes/no box for yes/no fields). They are kept in the selection's FELDn columns so that the page shows
// them again, and whenever it writes back with a field chosen they become the one level "einfache Selektion" that
// the selection runs.

#include "forms/RecordPage.h"

#include <array>

class basisCheckbox;
class basisTextbox;
class clsSELEKTIONENItem;
class QLabel;

namespace selectionscreens {

class bapiEinfacheSelektion : public forms::RecordPage
{
    Q_OBJECT
public:
    static constexpr int Conditions = 4;

    explicit bapiEinfacheSelektion(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<QObject> &object) override;
    bool DataToBapi() override;
    // The page stays editable for a standard selection: its editor cannot save it anyway.
    void setReadOnly(bool) override {}
    void clear();

private:
    struct Condition
    {
        basisTextbox *feld = nullptr;
        basisTextbox *von = nullptr;
        basisTextbox *bis = nullptr;
        basisCheckbox *janein = nullptr;
        QLabel *lblVon = nullptr;
        QLabel *lblBis = nullptr;
    };
    void XX_DataToForm();
    void showField(int row, bool keepValues);
    // The conditions written back become the level "einfache Selektion", in place of every earlier level.
    void convertToLevel();

    std::shared_ptr<clsSELEKTIONENItem> m_item;
    std::array<Condition, Conditions> m_rows;
    bool m_showing = false;
};

} // namespace selectionscreens
