#pragma once
// The one-line header of the member pages: whose record the page shows (member number, name and town, and the short
// code "M" member, "Z" pays for itself).

#include <QWidget>

class QLabel;
class clsADRESSENItem;

class bapiMitgliedskopf : public QWidget
{
    Q_OBJECT
public:
    explicit bapiMitgliedskopf(QWidget *parent = nullptr);

    // The address the page's object belongs to; nullptr empties the header.
    void setParentObj(const clsADRESSENItem *address);

private:
    void XX_ClearForm();

    QLabel *m_lblHeader;
    QLabel *m_lblMITGL_NR;
    QLabel *m_lblMitglied;
    QLabel *m_lblKuerzel;
};
