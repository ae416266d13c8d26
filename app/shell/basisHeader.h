#pragma once
// The header of the main window below the toolbars: the active program's picture and title, and on the right a
// short sub-text in capitals (the current selection or search, or the client and fiscal year).

#include <QIcon>
#include <QWidget>

class QLabel;
class basisBorder;

class basisHeader : public QWidget
{
public:
    explicit basisHeader(QWidget *parent = nullptr);

    QIcon Picture() const { return m_picture; }
    void setPicture(const QIcon &New_Picture);
    QString Caption() const;
    void setCaption(const QString &value);
    // Shown in capitals, right-aligned; SubText answers the text as shown.
    void setSubText(const QString &value);
    QString SubText() const;

    // The fixed height of the header in pixels.
    static int fixedHeight();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void XX_Resize();
    void placeSubText();

    basisBorder *m_border;
    QWidget *picBack;
    QLabel *ProgImage;
    QLabel *Label1;
    QLabel *lblSubText;
    QIcon m_picture;
};
